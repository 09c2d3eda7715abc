// The sort's work files in a folder that someone else prepared: a planted link is removed
// and never written or read through, and a work file that is read-only or another user's
// ends the sort with its message, the Document as it was and the editor going on.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "../documents/document_run.h"
#include "sorting/line_sort.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::StartWith;
using testing::TempFolder;

const std::string kSecret = "private\r\nlines\r\n";

struct SortRun : EditorRun {
  SortRun() : EditorRun({}, {{"PATH", SCVSORT_FOLDER}}) {}
};

bool IsLink(const std::string& path) {
  struct stat facts;
  return lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode);
}

std::vector<std::string> Lines(EditorState& state, int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n <= to; ++n) lines.push_back(state.line(n).str());
  return lines;
}

// Before, the document was written into the file a planted "scvtemp.srt" pointed to (and
// then the link was erased), and a planted "scvsort.srt" was read back as the sorted text.
TEST(SortWorkFiles, PlantedLinksAreRemovedNeverWrittenNorRead) {
  for (const char* workFile : {"scvtemp.srt", "scvsort.srt"}) {
    SCOPED_TRACE(workFile);
    SortRun run;
    TempFolder elsewhere;
    elsewhere.Write("victim.txt", kSecret);
    ASSERT_EQ(symlink(elsewhere.File("victim.txt").c_str(), run.folder.File(workFile).c_str()), 0);
    StartWith(run, {"pear", "apple"}, 2, "MINE.SCV");
    EXPECT_NO_THROW(run.Continue(KeyScript().Key(scan::kAltA)));
    EXPECT_EQ(elsewhere.Read("victim.txt"), kSecret);
    EXPECT_EQ(Lines(run.state, 1, 2), (std::vector<std::string>{"apple", "pear"}));
    EXPECT_FALSE(IsLink(run.folder.File(workFile)));
    EXPECT_FALSE(run.folder.Holds("scvtemp.srt"));
    EXPECT_FALSE(run.folder.Holds("scvsort.srt"));
  }
}

// Before, a read-only "scvsort.srt" ended the editor with run-time error 5; a read-only
// "scvtemp.srt" was refused, and then sorted and read back all the same; root wrote over
// another user's.
TEST(SortWorkFiles, AWorkFileThatIsNotFreeEndsTheSortWithItsMessage) {
  struct Case {
    const char* workFile;
    std::function<bool(const std::string&)> prepare;  // false: cannot be made here
    const char* message;
  } cases[] = {
      {"scvsort.srt", [](const std::string& path) { return chmod(path.c_str(), 0444) == 0; },
       "     >>scvsort.srt<< IS A READ ONLY FILE!"},
      {"scvtemp.srt", [](const std::string& path) { return chmod(path.c_str(), 0444) == 0; },
       "     >>scvtemp.srt<< IS A READ ONLY FILE!"},
      {"scvtemp.srt",
       [](const std::string& path) { return geteuid() == 0 && chown(path.c_str(), 65534, 65534) == 0; },
       "     >>scvtemp.srt<< SAVE FAILED, DOS ERROR 5!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SortRun shown, goesOn;
    bool prepared = true;
    for (SortRun* run : {&shown, &goesOn}) {
      run->folder.Write(c.workFile, kSecret);
      prepared = prepared && c.prepare(run->folder.File(c.workFile));
      StartWith(*run, {"pear", "apple"}, 2, "MINE.SCV");
    }
    if (!prepared) {
      std::cout << "skipped (needs root): " << c.message << "\n";
      continue;
    }
    EXPECT_NO_THROW(shown.Continue(KeyScript().Key(scan::kAltA)));
    const std::string message(c.message);
    EXPECT_EQ(shown.Text(12, 11, static_cast<int>(message.size())), message);
    EXPECT_GE(shown.machine.BeepCount(), 1);

    EXPECT_NO_THROW(goesOn.Continue(KeyScript().Key(scan::kAltA).Char(' ')));
    EXPECT_EQ(goesOn.state.toolkit.windowDepth(), 3);
    EXPECT_EQ(Lines(goesOn.state, 1, 2), (std::vector<std::string>{"pear", "apple"}));
    EXPECT_EQ(goesOn.state.currentFileName.str(), "MINE.SCV");
    EXPECT_EQ(goesOn.folder.Read(c.workFile), kSecret);
    EXPECT_FALSE(goesOn.folder.Holds(std::string(c.workFile) == "scvtemp.srt" ? "scvsort.srt"
                                                                              : "scvtemp.srt"));
  }
}

}  // namespace
}  // namespace scrivo
