// Random keys through the file commands (F8, Ctrl/G, Ctrl/P, Alt/A, Alt/O) and their popups:
// nothing ends the program, no popup is left open on the editing screen, the current folder
// stays inside the test's own, and no work file or borrowed name outlives a sort.

#include <gtest/gtest.h>

#include <random>

#include "../documents/document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::StartWith;

constexpr int kRuns = 300;
constexpr int kKeysPerRun = 60;

// Typed text holds no dot and no separator, so a folder it names lies inside the test's own.
KeyScript RandomKeys(std::mt19937& random) {
  static constexpr std::uint8_t kExtended[] = {
      scan::kF8,   scan::kF8,   scan::kAltA,  scan::kAltO, scan::kF1,  scan::kUp,
      scan::kDown, scan::kLeft, scan::kRight, scan::kPgUp, scan::kPgDn, scan::kHome};
  static constexpr std::uint8_t kKeys[] = {7,   7,   16,  16,  13,  13,  27,  27,  'f', 'e',
                                           'd', 'd', 'g', 'y', 'y', 'n', 'a', 'b', '*', ' '};
  KeyScript keys;
  std::uniform_int_distribution<int> kind(0, 99);
  for (int i = 0; i < kKeysPerRun; ++i) {
    if (kind(random) < 35) {
      keys.Key(kExtended[random() % std::size(kExtended)]);
    } else {
      keys.Char(kKeys[random() % std::size(kKeys)]);
    }
  }
  // Keys that answer or leave most popups, so that many runs end on the editing screen.
  for (std::uint8_t key : {13, 13, 27, 27, 27}) keys.Char(key);
  return keys;
}

TEST(FileCommandsSoak, RandomKeysLeaveTheProgramWhole) {
  std::mt19937 random(20261223);
  int checked = 0;
  for (int run = 0; run < kRuns; ++run) {
    EditorRun editor({}, {{"PATH", SCVSORT_FOLDER}});
    editor.folder.MakeFolder("ab");
    for (const char* name : {"A.SCV", "B.SCV", "ab/C.SCV", "a-long-name.scv", "notes.txt"}) {
      editor.folder.Write(name, "b line\r\na line\r\n");
    }
    StartWith(editor, {"z", "y", "x"}, 4, "MINE.SCV");
    try {
      editor.Continue(RandomKeys(random));
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "run " << run << " ended with: " << failure.what();
      continue;
    }
    const std::string folder = editor.state.files.posixCurrentDirectory();
    EXPECT_EQ(folder.rfind(editor.folder.path(), 0), 0u) << "run " << run << ": " << folder;
    if (editor.state.toolkit.windowDepth() != 3) continue;
    ++checked;
    EXPECT_TRUE(editor.machine.console().CursorVisible()) << "run " << run;
    EXPECT_NE(editor.state.currentFileName.str(), "scvtemp.srt") << "run " << run;
    for (const char* work : {"scvtemp.srt", "scvsort.srt", "ab/scvtemp.srt", "ab/scvsort.srt"}) {
      EXPECT_FALSE(editor.folder.Holds(work)) << "run " << run << ": " << work;
    }
  }
  EXPECT_GT(checked, kRuns / 2) << checked;
}

}  // namespace
}  // namespace scrivo
