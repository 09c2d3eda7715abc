// A document that never ends for the reading: a sparse file of terabytes (no disk used). Only
// what the reading rules can take is read, so the question comes at once and the load ends.

#include <unistd.h>

#include <gtest/gtest.h>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::GetNamed;

constexpr off_t kEightTerabytes = off_t{8} << 40;

TEST(EndlessDocuments, ASparseFileOfTerabytesIsReadOnlyAsFarAsADocumentGoes) {
  for (bool atStart : {false, true}) {
    EditorRun run(atStart ? std::vector<std::string>{"BIG.SCV"} : std::vector<std::string>{});
    run.folder.Write("BIG.SCV", "first line\r\nsecond line\r\n");
    ASSERT_EQ(truncate(run.folder.File("BIG.SCV").c_str(), kEightTerabytes), 0);
    run.Run(atStart ? KeyScript() : testing::Join({GetNamed("BIG"), KeyScript().Char('Y')}));
    EXPECT_EQ(run.state.line(1).str(), "first line") << atStart;
    EXPECT_EQ(run.state.line(2).str(), "second line") << atStart;
    // The rest is one line of NUL bytes, cut to the window.
    EXPECT_TRUE(run.state.linesTruncated) << atStart;
  }
}

// Only looked for, never read: the settings file, and a name F2 asks about.
TEST(EndlessDocuments, ASparseSettingsFileOrSaveTargetIsNotReadThrough) {
  EditorRun run;
  run.folder.Write("define.scv", "\r\n\r\n\r\n\r\n");
  ASSERT_EQ(truncate(run.folder.File("define.scv").c_str(), kEightTerabytes), 0);
  run.folder.Write("BIG.SCV", "old\r\n");
  ASSERT_EQ(truncate(run.folder.File("BIG.SCV").c_str(), kEightTerabytes), 0);
  run.Run(KeyScript());
  run.state.document.ReplaceLine(1, "new");
  run.Continue(testing::Join({testing::SaveAs("BIG"), KeyScript().Char('Y')}));
  EXPECT_EQ(run.folder.Read("BIG.SCV"), "new\r\n");
}

}  // namespace
}  // namespace scrivo
