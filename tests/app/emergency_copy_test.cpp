/*
 * Checks the copy of the document that is saved when the editor is cut short. It is reached in
 * three ways: by WriteEmergencyCopy directly, by a simulated hangup after RegisterEmergencyCopy,
 * and by WriteSnapshotCopy from the page that RefreshEmergencySnapshot filled. The tests compare
 * the bytes, name, folder and file mode that result. Where both writers run in one folder, the
 * second must take the next free name, which lets the two copies be compared side by side.
 */
#include "app/emergency_copy.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/editor_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;

TEST(EmergencyCopy, WritesTheDocumentBesideTheCurrentFileName) {
  EditorRun run;
  run.Run(KeyScript());
  RegisterEmergencyCopy(run.state);
  run.state.currentFileName = "docs/LETTER.SCV";
  run.state.document.ReplaceLine(1, "Dear Ann,");
  run.state.document.ReplaceLine(3, "\x82t\xE9");  // bytes kept as they are
  run.state.document.lastLine = 3;
  EXPECT_EQ(run.machine.SimulateHangup().savedAs, "LETTER.SCV.save");
  EXPECT_EQ(run.folder.Read("LETTER.SCV.save"), "Dear Ann,\r\n\r\n\x82t\xE9\r\n");
}

TEST(EmergencyCopy, IsWrittenInTheFormatOfTheDocumentsFile) {
  EditorRun run;
  run.state.document.ReplaceLine(1, "Caf\x82");
  run.state.document.lastLine = 2;
  // Byte 0x82 is é in code page 437 and becomes C3 A9 in UTF-8. The empty second line, counted by
  // lastLine, gives the last LF.
  run.state.document.format = {LineEnds::kLf, TextEncoding::kUtf8};
  ASSERT_EQ(WriteEmergencyCopy(run.state).savedAs, "scrivo.save");
  EXPECT_EQ(run.folder.Read("scrivo.save"), "Caf\xC3\xA9\n\n");
}

TEST(EmergencyCopy, NeverOverwritesAnEarlierCopy) {
  EditorRun run;
  run.folder.Write("scrivo.save", "older");
  // With the plain name and .1 both taken, the search goes on to .2.
  run.folder.Write("scrivo.save.1", "old");
  run.state.document.ReplaceLine(1, "text");
  EXPECT_EQ(WriteEmergencyCopy(run.state).savedAs, "scrivo.save.2");
  EXPECT_EQ(run.folder.Read("scrivo.save"), "older");
  EXPECT_EQ(run.folder.Read("scrivo.save.2"), "text\r\n");
}

TEST(EmergencyCopy, KeepsTextBelowLastLine) {
  EditorRun run;
  run.state.document.ReplaceLine(498, "tail");
  // The text lies one line past lastLine and must still be saved: 497 empty lines of 2 bytes and
  // "tail" with its CR LF make 1000 bytes.
  run.state.document.lastLine = 497;
  ASSERT_EQ(WriteEmergencyCopy(run.state).savedAs, "scrivo.save");
  std::string copy = run.folder.Read("scrivo.save");
  EXPECT_EQ(copy.size(), 497u * 2 + 6);
  EXPECT_EQ(copy.substr(copy.size() - 6), "tail\r\n");
}

// The snapshot that a signal handler writes holds what the editor's own copy would.
TEST(EmergencyCopy, TheSnapshotHoldsTheSameCopyAndItsFolders) {
  EditorRun run({}, {{"HOME", "/home/ann"}, {"TMPDIR", "/var/tmp"}});
  run.Run(KeyScript());
  RegisterEmergencyCopy(run.state);
  run.state.currentFileName = "docs/LETTER.SCV";
  run.state.document.ReplaceLine(1, "Dear Ann,");
  run.state.document.ReplaceLine(3, "\x82t\xE9");
  run.state.document.ReplaceLine(7, "below lastLine");
  run.state.document.lastLine = 4;
  // Refreshed after the edits, so that the page holds them.
  run.machine.RefreshEmergencySnapshot();
  const SnapshotPage* page = run.machine.emergencySnapshot().Current();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->baseName(), "LETTER.SCV");
  // The folders stand in the order in which they are tried: current, home, temporary.
  EXPECT_EQ(page->folder(0), run.state.files.posixCurrentDirectory());
  EXPECT_EQ(page->folder(1), "/home/ann");
  EXPECT_EQ(page->folder(2), "/var/tmp");
  char path[5000];
  ASSERT_TRUE(WriteSnapshotCopy(*page, path, sizeof path));
  const std::string fromSnapshot = run.folder.Read("LETTER.SCV.save");
  // The snapshot's copy already holds the plain name, so the editor's own goes to .save.1.
  EXPECT_EQ(WriteEmergencyCopy(run.state).savedAs, "LETTER.SCV.save.1");
  EXPECT_EQ(fromSnapshot, run.folder.Read("LETTER.SCV.save.1"));
  EXPECT_EQ(fromSnapshot, "Dear Ann,\r\n\r\n\x82t\xE9\r\n\r\n\r\n\r\nbelow lastLine\r\n");

  // A cleared document still yields a page, one with no lines.
  run.state.document.Clear();
  run.machine.RefreshEmergencySnapshot();
  EXPECT_EQ(run.machine.emergencySnapshot().Current()->lineCount(), 0);
}

// Before, the signal handler's copy of a UTF-8 document with LF line ends was in code page
// 437 with CR LF, and readable by everyone (0644), unlike the main loop's copy.
TEST(EmergencyCopy, TheSnapshotsCopyKeepsTheDocumentsFormatAndIsPrivate) {
  // The text is the same in each case; the format alone decides the bytes. With kUnshowableUtf8
  // the byte 0x82 is written unconverted, but the LF line ends are kept.
  struct Case {
    DocumentFormat format;
    const char* bytes;
  } cases[] = {
      {{LineEnds::kLf, TextEncoding::kUtf8}, "Caf\xC3\xA9\n\nend\n"},
      {{LineEnds::kCrLf, TextEncoding::kUtf8}, "Caf\xC3\xA9\r\n\r\nend\r\n"},
      {{LineEnds::kLf, TextEncoding::kCp437}, "Caf\x82\n\nend\n"},
      {{LineEnds::kLf, TextEncoding::kUnshowableUtf8}, "Caf\x82\n\nend\n"},
      {kScrivoFormat, "Caf\x82\r\n\r\nend\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EditorRun run;
    run.Run(KeyScript());
    RegisterEmergencyCopy(run.state);
    run.state.currentFileName = "CAFE.SCV";
    run.state.document.ReplaceLine(1, "Caf\x82");
    run.state.document.ReplaceLine(3, "end");
    run.state.document.lastLine = 3;
    run.state.document.format = c.format;
    run.machine.RefreshEmergencySnapshot();
    char path[5000];
    ASSERT_TRUE(WriteSnapshotCopy(*run.machine.emergencySnapshot().Current(), path, sizeof path));
    ASSERT_EQ(WriteEmergencyCopy(run.state).savedAs, "CAFE.SCV.save.1");
    EXPECT_EQ(run.folder.Read("CAFE.SCV.save"), c.bytes);
    EXPECT_EQ(run.folder.Read("CAFE.SCV.save"), run.folder.Read("CAFE.SCV.save.1"));
    for (const char* name : {"CAFE.SCV.save", "CAFE.SCV.save.1"}) {
      struct stat facts;
      ASSERT_EQ(stat(run.folder.File(name).c_str(), &facts), 0);
      // The mask strips the file type bits from st_mode; 0600 leaves reading and writing to the
      // owner alone.
      EXPECT_EQ(facts.st_mode & 0777, 0600u) << name;
    }
  }
}

// A current folder that cannot take the copy (here: one that is gone, which stops root too)
// sends it to the home folder, then to the temporary folder; the name says where it went.
TEST(EmergencyCopy, FallsBackToTheHomeFolderThenTheTemporaryFolder) {
  testing::TempFolder home, temporary;
  // Never created, so a copy cannot be put there.
  const std::string nowhere = home.path() + "/missing";
  struct Case {
    std::string home, temporary, wanted;
  };
  const Case cases[] = {
      {home.path(), temporary.path(), home.path() + "/LETTER.SCV.save"},
      {nowhere, temporary.path(), temporary.path() + "/LETTER.SCV.save"},
      {nowhere, nowhere, ""},
  };
  for (const Case& c : cases) {
    EditorRun run({}, {{"HOME", c.home}, {"TMPDIR", c.temporary}});
    run.state.currentFileName = "LETTER.SCV";
    run.state.document.ReplaceLine(1, "Dear Ann,");
    // Removed after the run is set up, so that the current folder is gone when the copy is
    // written.
    std::filesystem::remove_all(run.folder.path());
    const EmergencyCopy copy = WriteEmergencyCopy(run.state);
    // Still true when all three folders fail: needed says that there was text to save, and an
    // empty savedAs that it was not saved.
    EXPECT_TRUE(copy.needed);
    EXPECT_EQ(copy.savedAs, c.wanted);
    if (!c.wanted.empty()) {
      std::ifstream in(c.wanted, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Dear Ann,\r\n");
      // A copy left here would push a later one in the same folder on to .save.1.
      std::filesystem::remove(c.wanted);
    }
  }
}

// A name taken in the temporary folder, even by a link, is passed over, never written through.
TEST(EmergencyCopy, NeverWritesThroughALinkInTheTemporaryFolder) {
  testing::TempFolder temporary, target;
  // The link's target does not exist. A check that follows links would take the name for free, and
  // creating the file through it would make "victim" in the other folder.
  std::filesystem::create_symlink(target.path() + "/victim", temporary.path() + "/scrivo.save");
  EditorRun run({}, {{"HOME", temporary.path() + "/missing"}, {"TMPDIR", temporary.path()}});
  run.state.document.ReplaceLine(1, "text");
  std::filesystem::remove_all(run.folder.path());
  EXPECT_EQ(WriteEmergencyCopy(run.state).savedAs, temporary.path() + "/scrivo.save.1");
  EXPECT_FALSE(std::filesystem::exists(target.path() + "/victim"));
}

TEST(EmergencyCopy, AnEmptyDocumentLeavesNoFile) {
  EditorRun run;
  // Here needed is false, which tells an empty document from a copy that failed.
  EXPECT_FALSE(WriteEmergencyCopy(run.state).needed);
  EXPECT_FALSE(run.folder.Holds("scrivo.save"));
}

}  // namespace
}  // namespace scrivo
