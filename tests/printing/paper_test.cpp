/*
 * Checks which sheet SystemPaper picks from the PAPERSIZE value and the papersize file, with
 * Letter when neither names a known one, and the sheets' sizes in points.
 */
#include "printer/emulation/paper.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

TEST(Paper, TheSystemsPaperNameChoosesTheSheet) {
  testing::TempFolder folder;
  struct Case {
    const char* variable;
    const char* file;  // nullptr: no file
    const char* expected;
  };
  const Case cases[] = {
      {"", nullptr, "letter"},
      {"", "a4\n", "a4"},
      {"", "# the paper\n\nletter\n", "letter"},
      {"", "  A4  \n", "a4"},
      {"", "tabloid\n", "letter"},  // unknown: the default
      {"a4", "letter\n", "a4"},     // PAPERSIZE comes first
      {"junk", "a4\n", "a4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "/" + (c.file ? c.file : "none"));
    const std::string path = folder / "papersize";
    // The folder is shared by all cases, so a file left by the previous one would spoil a case
    // that expects none.
    std::remove(path.c_str());
    if (c.file != nullptr) folder.Write("papersize", c.file);
    EXPECT_EQ(SystemPaper(c.variable, path).name, c.expected);
  }
  // 210 mm / 25.4 * 72 = 595.28.
  EXPECT_NEAR(A4Paper().widthPoints, 595.28, 0.01);
  EXPECT_NEAR(A4Paper().heightPoints, 841.89, 0.01);
  EXPECT_EQ(LetterPaper().heightPoints, 792);
}

}  // namespace
}  // namespace scrivo
