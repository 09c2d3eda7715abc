// Alt/A and Alt/O: the document through the sorter program and back.

#include "speller/spelling_results.h"
#include "sorting/line_sort.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>

#include "../documents/document_run.h"
#include "platform/exit_cleanup.h"
#include "screen/wait_notice.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::FolderNames;
using testing::PopupText;
using testing::StartWith;

// An editor that finds the built sorter along PATH.
struct SortRun : EditorRun {
  SortRun() : EditorRun({}, {{"PATH", SCVSORT_FOLDER}}) {}
};

// A sorter of the test's own in the current folder, which the editor prefers to PATH's.
void InstallSorter(const EditorRun& run, const std::string& script) {
  run.folder.Write("scvsort.com", "#!/bin/sh\n" + script);
  run.folder.SetMode("scvsort.com", 0755);
}

bool ScreenShows(const EditorRun& run, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (run.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> Lines(EditorState& state, int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n <= to; ++n) lines.push_back(state.line(n).str());
  return lines;
}

// Only what the test put there: the sort left no work file.
void ExpectNoWorkFiles(const EditorRun& run, std::set<std::string> expected = {}) {
  expected.insert("lpt1.out");
  std::set<std::string> names = FolderNames(run.folder.path());
  names.erase("lpt1.out");
  expected.erase("lpt1.out");
  EXPECT_EQ(names, expected);
}

TEST(SortCommandTail, NamesBothFilesTheDirectionAndTheColumnWithoutBlanks) {
  struct Case {
    char direction;
    int column;
    const char* tail;
  } cases[] = {
      {'a', 1, " scvtemp.srt scvsort.srt /a/+1/c/q"},
      {'a', 12, " scvtemp.srt scvsort.srt /a/+12/c/q"},
      {'r', 12, " scvtemp.srt scvsort.srt /r/+12/c/q"},
      {'r', 80, " scvtemp.srt scvsort.srt /r/+80/c/q"},
  };
  for (const Case& c : cases) EXPECT_EQ(SortCommandTail(c.direction, c.column), c.tail);
}

TEST(LineSort, AltAAndAltOHandTheSorterTheTailAndTheDocumentsLines) {
  struct Case {
    std::uint8_t key;
    int column;
    const char* arguments;
  } cases[] = {
      {scan::kAltA, 1, "scvtemp.srt|scvsort.srt|/a/+1/c/q"},
      {scan::kAltO, 12, "scvtemp.srt|scvsort.srt|/r/+12/c/q"},
  };
  for (const Case& c : cases) {
    SortRun run;
    // It records what it was given; the copy it leaves comes back as the sorted file.
    InstallSorter(run, "echo \"$1|$2|$3\" >args.txt\ncp \"$1\" input.txt\ncp \"$1\" \"$2\"\n");
    StartWith(run, {"two", "one"}, 3, "MINE.SCV");
    run.state.cursorColumn = c.column;
    run.Continue(KeyScript().Key(c.key));
    EXPECT_EQ(run.folder.Read("args.txt"), std::string(c.arguments) + "\n");
    // Lines 1 to lastLine, the empty line that lastLine keeps after the text too.
    EXPECT_EQ(run.folder.Read("input.txt"), "two\r\none\r\n\r\n");
  }
}

// The reading rules keep a lone LF inside its line; the sorter splits where the editor ends
// lines (CR LF), so such a line is sorted whole and the document takes the sort.
TEST(LineSort, ALineHoldingALoneLfIsSortedAsOneLine) {
  SortRun run;
  StartWith(run, {"b with\na lone LF", "a"}, 2, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA));
  EXPECT_EQ(Lines(run.state, 1, 2), (std::vector<std::string>{"a", "b with\na lone LF"}));
  EXPECT_FALSE(ScreenShows(run, "does not hold"));
  ExpectNoWorkFiles(run);
}

TEST(LineSort, TheSortedLinesComeBackAndEverythingElseIsAsBefore) {
  SortRun run;
  StartWith(run, {"1 charlie", "2 Alpha", "3 bravo", "4 alpha"}, 5, "MINE.SCV");
  Spelling(run.state).spellChecked = true;
  run.state.document.currentLine = 3;
  run.state.cursorColumn = 3;
  run.Continue(KeyScript().Key(scan::kAltA));
  EditorState& s = run.state;
  // The empty fifth line sorts first; equal keys (case-blind) keep their order; the
  // document holds the five lines it handed to the sorter, no more.
  EXPECT_EQ(Lines(s, 1, 6),
            (std::vector<std::string>{"", "2 Alpha", "4 alpha", "3 bravo", "1 charlie", ""}));
  EXPECT_EQ(s.document.lastLine, 5);
  EXPECT_EQ(s.document.currentLine, 1);
  EXPECT_EQ(s.cursorColumn, 1);
  EXPECT_FALSE(Spelling(s).spellChecked);
  EXPECT_EQ(s.currentFileName.str(), "MINE.SCV");
  EXPECT_EQ(run.Text(10, 20, 24), " Current File: MINE.SCV ");
  EXPECT_EQ(run.Text(9, 7, 9), "2 Alpha  ");
  EXPECT_EQ(run.machine.BeepCount(), 0);
  ExpectNoWorkFiles(run);

  run.state.cursorColumn = 3;
  run.Continue(KeyScript().Key(scan::kAltO));
  EXPECT_EQ(Lines(s, 1, 6),
            (std::vector<std::string>{"1 charlie", "3 bravo", "2 Alpha", "4 alpha", "", ""}));
  EXPECT_EQ(s.document.lastLine, 5);
  ExpectNoWorkFiles(run);
}

TEST(LineSort, AnEmptyDocumentIsSortedToo) {
  SortRun run;
  StartWith(run, {}, 1, "");
  run.Continue(KeyScript().Key(scan::kAltA));
  EXPECT_TRUE(run.state.line(1).empty());
  EXPECT_TRUE(run.state.line(2).empty());
  EXPECT_EQ(run.state.currentFileName.str(), "");
  ExpectNoWorkFiles(run);
}

// The lines of 1..count, in any order.
std::multiset<std::string> LineSet(EditorState& state, int count) {
  std::vector<std::string> lines = Lines(state, 1, count);
  return {lines.begin(), lines.end()};
}

TEST(LineSort, AFullDocumentLosesNoLineWhenItsEmptyLinesSortFirst) {
  struct Case {
    int textLines;
    int lastLine;  // one empty line after the text, as editing keeps it, or none
  } cases[] = {{497, 498}, {498, 498}, {496, 498}};
  for (const Case& c : cases) {
    SortRun run;
    std::vector<std::string> lines;
    for (int n = 1; n <= c.textLines; ++n) lines.push_back("line " + RightAligned(n, 3));
    StartWith(run, lines, c.lastLine, "MINE.SCV");
    const std::multiset<std::string> before = LineSet(run.state, c.lastLine);
    run.state.cursorColumn = 6;
    // Typed into line 1 at once: no warning popup took the key.
    run.Continue(KeyScript().Key(scan::kAltO).Text("X"));
    EditorState& s = run.state;
    EXPECT_EQ(s.line(1).str(), "Xine " + RightAligned(c.textLines, 3)) << c.textLines;
    s.document.ReplaceLine(1, "line " + RightAligned(c.textLines, 3));
    EXPECT_EQ(LineSet(s, c.lastLine), before) << c.textLines;
    EXPECT_EQ(s.line(c.textLines).str(), "line   1") << c.textLines;
    ExpectNoWorkFiles(run);

    run.Continue(KeyScript().Key(scan::kAltA));
    EXPECT_EQ(LineSet(s, c.lastLine), before) << c.textLines;
    EXPECT_EQ(s.line(c.lastLine).str(), "line " + RightAligned(c.textLines, 3)) << c.textLines;
  }
}

// The lines after a row of sorts, each Alt/A or Alt/O on column 3.
std::vector<std::string> AfterSorts(std::initializer_list<std::uint8_t> keys) {
  SortRun run;
  StartWith(run, {"1 delta", "2 Bravo", "3 alpha", "4 bravo", "5 charlie"}, 6, "MINE.SCV");
  for (std::uint8_t key : keys) {
    run.state.cursorColumn = 3;
    run.Continue(KeyScript().Key(key));
  }
  std::vector<std::string> lines = Lines(run.state, 1, run.state.document.lastLine);
  lines.push_back("lastLine " + std::to_string(run.state.document.lastLine));
  return lines;
}

TEST(LineSort, ASortAddsNoLineSoThatSortingAgainChangesNothing) {
  struct Case {
    std::initializer_list<std::uint8_t> sorts;
    std::initializer_list<std::uint8_t> same;
  } cases[] = {
      {{scan::kAltA, scan::kAltA}, {scan::kAltA}},
      {{scan::kAltA, scan::kAltA, scan::kAltA}, {scan::kAltA}},
      {{scan::kAltA, scan::kAltO}, {scan::kAltO}},
      {{scan::kAltO, scan::kAltA}, {scan::kAltA}},
      {{scan::kAltO, scan::kAltO}, {scan::kAltO}},
  };
  for (const Case& c : cases) EXPECT_EQ(AfterSorts(c.sorts), AfterSorts(c.same));
  EXPECT_EQ(AfterSorts({scan::kAltA}),
            (std::vector<std::string>{"", "3 alpha", "2 Bravo", "4 bravo", "5 charlie", "1 delta",
                                      "lastLine 6"}));
}

TEST(LineSort, AWorkFileThatCannotBeWrittenStopsTheSortBeforeTheSorterStarts) {
  for (bool dismissed : {false, true}) {
    EditorRun run;
    InstallSorter(run, "touch started\ncp \"$1\" \"$2\"\n");
    run.folder.Write("scvtemp.srt", "someone else's\r\nlines\r\n");
    run.folder.SetMode("scvtemp.srt", 0444);
    StartWith(run, {"b", "a"}, 3, "MINE.SCV");
    KeyScript keys = KeyScript().Key(scan::kAltA);
    if (dismissed) keys.Char(' ');
    run.Continue(keys);
    if (!dismissed) {
      EXPECT_TRUE(ScreenShows(run, ">>scvtemp.srt<< IS A READ ONLY FILE!"));
      continue;
    }
    EXPECT_FALSE(ScreenShows(run, "SORT"));  // the SORT popup is closed too
    EXPECT_FALSE(run.folder.Holds("started"));
    EXPECT_EQ(Lines(run.state, 1, 3), (std::vector<std::string>{"b", "a", ""}));
    EXPECT_EQ(run.state.document.lastLine, 3);
    EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
    // The file is not the sort's: it stays as it was.
    EXPECT_EQ(run.folder.Read("scvtemp.srt"), "someone else's\r\nlines\r\n");
    ExpectNoWorkFiles(run, {"scvsort.com", "scvtemp.srt"});
  }
}

TEST(LineSort, AMissingSorterIsExplainedWithCode2AndNothingChanges) {
  EditorRun run;  // no PATH and no sorter in the folder
  StartWith(run, {"b", "a"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA));
  EXPECT_EQ(run.Text(11, 7, 8), "\xC9\xCD SORT ");
  EXPECT_EQ(run.Attribute(11, 7), 0x4F);
  EXPECT_EQ(run.Attribute(20, 9), 0x74);
  const char* expected[] = {
      "               SORT PROCESS ABORTED!           ",
      "                   Error Code: 2",
      " If the above error code is 8, you do not have",
      " enough memory to sort this document.  If the code",
      " is 2, Scrivo cannot find SCVSORT.COM.  SCVSORT.COM",
      " must be in the current directory or in the path.",
      " If the code is somthing else, SCV is not the problem.",
      // That line fills the row, so the console has already moved on when it ends.
      "",
      " Press any key to return to Scrivo ... ",
  };
  for (int row = 1; row <= 9; ++row) {
    std::string text = expected[row - 1];
    EXPECT_EQ(PopupText(run, 1, row, static_cast<int>(text.size())), text) << row;
  }
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");  // never lent to the work file

  EditorRun after;
  StartWith(after, {"b", "a"}, 3, "MINE.SCV");
  after.Continue(KeyScript().Key(scan::kAltA).Char('x'));
  EXPECT_EQ(after.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(Lines(after.state, 1, 2), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(after.state.currentFileName.str(), "MINE.SCV");
  ExpectNoWorkFiles(after);
}

TEST(LineSort, AnUntrustedSorterInTheFolderIsExplainedNotCalledMissing) {
  EditorRun run;  // no PATH: the folder's own sorter is the only one
  InstallSorter(run, "touch local-sorter-ran\nexit 0\n");
  run.folder.SetMode("scvsort.com", 0777);
  StartWith(run, {"b", "a"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA));
  const char* expected[] = {
      "               SORT PROCESS ABORTED!           ",
      "                   Error Code: 5",
      " SCVSORT.COM in the current directory is not run:",
      " it must be yours (or root's), and nobody else may",
      " write it. Correct that, or put SCVSORT.COM in",
      " the path.",
      " Press any key to return to Scrivo ... ",
  };
  for (int row = 1; row <= 7; ++row) {
    std::string text = expected[row - 1];
    EXPECT_EQ(PopupText(run, 1, row, static_cast<int>(text.size())), text) << row;
  }
  EXPECT_EQ(run.machine.BeepCount(), 1);

  EditorRun after;
  InstallSorter(after, "touch local-sorter-ran\nexit 0\n");
  after.folder.SetMode("scvsort.com", 0777);
  StartWith(after, {"b", "a"}, 3, "MINE.SCV");
  after.Continue(KeyScript().Key(scan::kAltA).Char('x'));
  EXPECT_EQ(Lines(after.state, 1, 2), (std::vector<std::string>{"b", "a"}));
  ExpectNoWorkFiles(after, {"scvsort.com"});
}

TEST(LineSort, AFailingSorterLeavesItsMessageMarkedAsADosError) {
  EditorRun run;
  InstallSorter(run, "echo Invalid switch >&2\nexit 1\n");
  StartWith(run, {"b", "a"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA));
  EXPECT_EQ(PopupText(run, 6, 2, 29), "            Sort in progress.");
  EXPECT_EQ(PopupText(run, 1, 3, 14), "Invalid switch");
  EXPECT_EQ(PopupText(run, 1, 4, 34), " <--- THIS IS A DOS ERROR MESSAGE!");
  EXPECT_EQ(PopupText(run, 1, 5, 5), "     ");
  EXPECT_EQ(PopupText(run, 1, 6, 31), "          SORT PROCESS ABORTED!");
  EXPECT_EQ(PopupText(run, 1, 8, 39), " Press any key to return to Scrivo ... ");
  EXPECT_EQ(run.machine.BeepCount(), 1);

  EditorRun after;
  InstallSorter(after, "echo Invalid switch >&2\nexit 1\n");
  StartWith(after, {"b", "a"}, 3, "MINE.SCV");
  // An extended key is taken whole: its scan code (Shift-F6 is 89, a "Y") types nothing.
  after.Continue(KeyScript().Key(scan::kAltA).Key(scan::kShiftF6));
  EXPECT_EQ(Lines(after.state, 1, 2), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(after.state.currentFileName.str(), "MINE.SCV");
  EXPECT_EQ(after.Text(10, 20, 24), " Current File: MINE.SCV ");
  ExpectNoWorkFiles(after, {"scvsort.com"});
}

TEST(LineSort, AFailingSorterLeavesTheDocumentAsItWasWhateverItWrote) {
  const char* sorters[] = {
      "printf 'half\\r\\n' >\"$2\"\necho Disk full >&2\nexit 3\n",
      "cp \"$1\" \"$2\"\nexit 1\n",  // the whole file, and still a failure
      "kill -9 $$\n",
  };
  for (const char* sorter : sorters) {
    EditorRun run;
    InstallSorter(run, sorter);
    StartWith(run, {"b", "a"}, 3, "MINE.SCV");
    run.Continue(KeyScript().Key(scan::kAltA).Char(' '));
    EXPECT_EQ(Lines(run.state, 1, 3), (std::vector<std::string>{"b", "a", ""})) << sorter;
    EXPECT_EQ(run.state.document.lastLine, 3) << sorter;
    EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
    ExpectNoWorkFiles(run, {"scvsort.com"});
  }
}

TEST(LineSort, ASortedFileThatDoesNotHoldTheHandedLinesIsNotTaken) {
  const char* sorters[] = {
      "printf 'a\\r\\n' >\"$2\"\n",                     // a line lost
      "printf 'a\\r\\nb\\r\\n\\r\\n\\r\\n' >\"$2\"\n",  // a line added
      "printf 'a\\r\\nB\\r\\n\\r\\n' >\"$2\"\n",        // a line changed
  };
  for (const char* sorter : sorters) {
    EditorRun shown;
    InstallSorter(shown, sorter);
    StartWith(shown, {"b", "a"}, 3, "MINE.SCV");
    shown.Continue(KeyScript().Key(scan::kAltA));
    EXPECT_EQ(PopupText(shown, 1, 3, 52), " The sorted file does not hold the document's lines;")
        << sorter;

    EditorRun run;
    InstallSorter(run, sorter);
    StartWith(run, {"b", "a"}, 3, "MINE.SCV");
    run.Continue(KeyScript().Key(scan::kAltA).Char(' '));
    EXPECT_EQ(Lines(run.state, 1, 3), (std::vector<std::string>{"b", "a", ""})) << sorter;
    ExpectNoWorkFiles(run, {"scvsort.com"});
  }
}

TEST(LineSort, AnOldSortedFileInTheFolderNeverReplacesTheDocument) {
  EditorRun run;  // no sorter at all
  run.folder.Write("scvsort.srt", "stale\r\n");
  StartWith(run, {"b", "a"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA).Char(' '));
  EXPECT_EQ(Lines(run.state, 1, 2), (std::vector<std::string>{"b", "a"}));
  ExpectNoWorkFiles(run);
}

TEST(LineSort, AfterAFailedSortSavingUsesTheUsersNameNotTheWorkFile) {
  EditorRun run;
  run.folder.Write("define.scv", EnhancedModeSettings());
  StartWith(run, {"keep", "me"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA).Char(' '));
  // Alt/Z writes the Current File without asking; F2 left with Esc keeps it.
  run.Continue(KeyScript().Key(scan::kAltZ).Key(scan::kF2).Char(ctrl::kEscape));
  EXPECT_EQ(run.folder.Read("MINE.SCV"), "keep\r\nme\r\n\r\n");
  EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
  ExpectNoWorkFiles(run, {"MINE.SCV", "define.scv"});
}

// A process that still runs (not ended, and not a zombie left for someone to reap).
bool Running(const std::string& pidText) {
  if (pidText.empty()) return false;
  std::ifstream stat("/proc/" + std::to_string(std::stoi(pidText)) + "/stat");
  std::string pid, name, state;
  return static_cast<bool>(stat >> pid >> name >> state) && state != "Z";
}

// A process that a signal has ended is gone a moment later, once the kernel has run it out.
bool GoneSoon(const std::string& pidText) {
  for (int tries = 0; tries < 100 && Running(pidText); ++tries) usleep(10'000);
  return !Running(pidText);
}

TEST(LineSort, ASorterInTheCurrentFolderRunsOnlyWhenNobodyElseCanHavePutItThere) {
  struct Case {
    mode_t mode;
    uid_t owner;  // 0: the user's own (the tests may run as root)
    bool local;   // the folder's own sorter is run, else the one along PATH
    const char* path;
    bool link = false;
  } cases[] = {
      {0755, 0, true, SCVSORT_FOLDER},
      {0700, 0, true, SCVSORT_FOLDER},
      {0775, 0, false, SCVSORT_FOLDER},  // the group may write it
      {0757, 0, false, SCVSORT_FOLDER},  // anyone may write it
      {0755, 4242, false, SCVSORT_FOLDER},
      {0755, 0, false, SCVSORT_FOLDER, true},
      // PATH finds the same file again through ".": it is still refused, and nothing runs.
      {0757, 0, false, ".:" SCVSORT_FOLDER},
  };
  for (const Case& c : cases) {
    if (c.owner != 0 && geteuid() != 0) continue;  // only root can give a file away
    EditorRun run({}, {{"PATH", c.path}});
    InstallSorter(run, "touch local-sorter-ran\nexit 1\n");
    run.folder.SetMode("scvsort.com", c.mode);
    if (c.owner != 0) {
      ASSERT_EQ(chown(run.folder.File("scvsort.com").c_str(), c.owner, 0), 0);
    }
    if (c.link) {  // the folder's name for a trusted program elsewhere
      std::filesystem::rename(run.folder / "scvsort.com", run.folder / "elsewhere");
      std::filesystem::create_symlink(run.folder / "elsewhere", run.folder / "scvsort.com");
    }
    StartWith(run, {"b", "a"}, 3, "MINE.SCV");
    const bool sortedOnPath = !c.local && std::string(c.path) == SCVSORT_FOLDER;
    KeyScript keys = KeyScript().Key(scan::kAltA);
    if (!sortedOnPath) keys.Char(' ');  // the failure's popup
    run.Continue(keys);
    const std::string label =
        std::to_string(c.mode) + " " + std::to_string(c.owner) + (c.link ? " link" : "");
    EXPECT_EQ(run.folder.Holds("local-sorter-ran"), c.local) << label;
    EXPECT_EQ(Lines(run.state, 1, 3), sortedOnPath ? (std::vector<std::string>{"", "a", "b"})
                                                   : (std::vector<std::string>{"b", "a", ""}))
        << label;
  }
}

// The waits of a test of them: the notice after 50 ms, SIGKILL 50 ms after SIGTERM.
const WaitTimes kShortWaits{std::chrono::milliseconds(50), std::chrono::milliseconds(50)};

// The id the sorter notes in "sorter.pid", once it is there whole; "" when it never comes.
std::string NotedPid(const EditorRun& run) {
  for (int tries = 0; tries < 500; ++tries) {
    const std::string text = run.folder.Holds("sorter.pid") ? run.folder.Read("sorter.pid") : "";
    if (!text.empty() && text.back() == '\n') return text;
    usleep(10'000);
  }
  return "";
}

// A sort by a sorter that never ends, with short waits. At the notice the run holds the Esc
// until the sorter has noted its id: however short the patience, Esc then stops a sorter that
// has started.
struct EndlessSortRun : EditorRun {
  explicit EndlessSortRun(const char* sorter) {
    machine.waitWatch().SetTimes(kShortWaits);
    InstallSorter(*this, sorter);
    StartWith(*this, {"b", "a"}, 3, "MINE.SCV");
    machine.SetScreenWatcher([this] {
      if (noticeSeen || Text(24, 17, 30) != kLongWaitNotice) return;
      noticeSeen = true;  // on the SORT popup's bottom frame line
      sorterPid = NotedPid(*this);
    });
  }
  bool noticeSeen = false;
  std::string sorterPid;
};

TEST(LineSort, ASorterThatNeverEndsIsStoppedWithEscAndNothingOfItStays) {
  const char* sorters[] = {
      "echo $$ >sorter.pid\nexec sleep 600\n",
      // Endless output keeps the pipe readable: it is watched all the same.
      "echo $$ >sorter.pid\nexec yes\n",
      // It ignores SIGTERM, and so does what it starts: SIGKILL ends them.
      "trap '' TERM\nsleep 600 &\necho $! >sorter.pid\nwait\nwait\n",
      // It leaves its output open in a child and ends itself.
      ("printf 'half\\r\\n' >\"$2\"\n(echo $$ >/dev/null; exec sleep 600) &\n"
       "echo $! >sorter.pid\nexit 0\n"),
  };
  for (const char* sorter : sorters) {
    EndlessSortRun shown(sorter);
    shown.Continue(KeyScript().Key(scan::kAltA).Char(ctrl::kEscape));
    EXPECT_TRUE(shown.noticeSeen) << sorter;
    EXPECT_TRUE(ScreenShows(shown, " The sort was stopped; the document is as it was.")) << sorter;
    EXPECT_TRUE(ScreenShows(shown, "SORT PROCESS ABORTED!")) << sorter;
    EXPECT_FALSE(ScreenShows(shown, "Esc stops it")) << sorter;  // the notice is gone again
    ASSERT_NE(shown.sorterPid, "") << sorter;
    EXPECT_TRUE(GoneSoon(shown.sorterPid)) << sorter;
    EXPECT_EQ(exit_cleanup::ChildrenNoted(), 0);

    EndlessSortRun run(sorter);
    run.Continue(KeyScript().Key(scan::kAltA).Char(ctrl::kEscape).Char(' '));
    ASSERT_NE(run.sorterPid, "") << sorter;
    EXPECT_TRUE(GoneSoon(run.sorterPid)) << sorter;
    EXPECT_EQ(Lines(run.state, 1, 3), (std::vector<std::string>{"b", "a", ""})) << sorter;
    EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
    ExpectNoWorkFiles(run, {"scvsort.com", "sorter.pid"});
  }
}

TEST(LineSort, ASorterThatRingsTheBellAThousandTimesCostsOneBeep) {
  EditorRun run({}, {{"PATH", SCVSORT_FOLDER}});
  InstallSorter(run,
                "i=0\nwhile [ $i -lt 1000 ]; do printf '\\a'; i=$((i+1)); done\n"
                "exec \"" SCVSORT_FOLDER "/scvsort.com\" \"$@\"\n");
  StartWith(run, {"b", "a"}, 3, "MINE.SCV");
  run.Continue(KeyScript().Key(scan::kAltA));
  const auto& log = run.machine.soundLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "tone 800"), 1);
  EXPECT_EQ(Lines(run.state, 1, 3), (std::vector<std::string>{"", "a", "b"}));
}

}  // namespace
}  // namespace scrivo
