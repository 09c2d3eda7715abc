// F8 and Ctrl/G: the directory browser.

#include "directories/directory_browser.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../documents/document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::Join;
using testing::PopupText;
using testing::StartWith;

// Plays key scripts into an editor whose files lie in a folder of the test's own, then reads the
// screen cells, the editor's state and the folder to see what the browser did. A test writes its
// files, calls Start and hands the keys to Continue; when the script runs out the program is left
// where it stood, so a popup can be checked while still open. To see what a further key does, a
// test usually builds a second editor and replays the keys with that one added. Window depth 3 is
// the editing screen, 4 the list or a message above it.
constexpr std::uint8_t kHighlight = 0x0E;
constexpr std::uint8_t kNormal = 0x50;
// The first escapes are the arrow glyphs of code page 437 and 0xCD is its double frame line. The
// space after the last 0xCD of a group must stay: a hex escape swallows the hex digits that follow
// it, here the F of F1 or the E of ESC. The text is 53 columns wide, which fills columns 13 to 65
// of the frame.
constexpr const char* kLegend =
    " \x1B/\x1A/\x18/\x19/PgUp/PgDn \xCD\xCD\xCD\xCD F1 for Help \xCD\xCD\xCD\xCD ESC to Exit ";
// An empty slot is as wide as a padded name: eight columns, the dot and three for the extension.
const std::string kBlankEntry(12, ' ');

KeyScript F8() { return KeyScript().Key(scan::kF8); }
// Answers both prompts, the path and then the pattern. An empty argument types nothing, so that
// prompt gets a bare Enter.
KeyScript CtrlG(std::string_view path, std::string_view pattern) {
  return KeyScript().Char(ctrl::kCtrlG).Text(path).Char(ctrl::kEnter).Text(pattern).Char(ctrl::kEnter);
}

// The slashes of the folder stay as they are, so an expected name can mix both kinds, such as
// C:/dir\NOTES.TXT.
std::string DosPath(const std::string& posixFolder) { return "C:" + posixFolder; }

// The 12 columns of list slot 0, 1 or 2 on a screen row.
std::string Cell(const EditorRun& run, int slot, int row) {
  // The slots begin at columns 14, 31 and 48: 12 columns of name and 5 of gap.
  return run.Text(14 + 17 * slot, row, 12);
}
// The list runs across before it runs down, so entry 4 is slot 0 of the second row. Its rows are 8
// to 16, between the title on row 7 and the legend on row 17.
void ExpectRow(const EditorRun& run, int row, const std::string& a, const std::string& b,
               const std::string& c) {
  EXPECT_EQ(Cell(run, 0, row), a) << "row " << row;
  EXPECT_EQ(Cell(run, 1, row), b) << "row " << row;
  EXPECT_EQ(Cell(run, 2, row), c) << "row " << row;
}

// A started editor in normal mode (or enhanced, with a settings file) holding one line.
void Start(EditorRun& run, bool enhanced = false) {
  // The settings must be on disk before StartWith starts the editor. The file then shows up in the
  // listings too, as DEFINE.SCV.
  if (enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
  StartWith(run, {"my work"}, 2, "MINE.SCV");
}

// The listings expect these in the byte order of their names on disk: the capital L (0x4C) sorts
// before a (0x61), and in a-long-name.scv the hyphen (0x2D) sorts before the dot (0x2E) of a.scv.
void WriteDocuments(const EditorRun& run) {
  run.folder.Write("LETTER.SCV", "Dear Ann\r\n");
  run.folder.Write("a-long-name.scv", "from the long name\r\n");
  run.folder.Write("a.scv", "a\r\n");
  run.folder.Write("notes.txt", "notes\r\n");
}

TEST(DirectoryBrowser, F8ListsTheDocumentsOfTheCurrentFolderInItsColours) {
  EditorRun run;
  WriteDocuments(run);
  Start(run);
  run.Continue(F8());
  // The 14 columns besides the folder are the 11 of the title word with its spaces, 2 for the
  // drive and 1 closing space.
  EXPECT_EQ(run.Text(13, 7, 14 + static_cast<int>(run.folder.path().size())),
            " DIRECTORY " + DosPath(run.folder.path()) + " ");
  EXPECT_EQ(run.Attribute(13, 7), 0x1E);
  EXPECT_EQ(run.Text(13, 17, 53), kLegend);
  EXPECT_EQ(run.Attribute(13, 17), 0x1E);
  // In the search's order; a long name under its alias.
  ExpectRow(run, 8, "LETTER  .SCV", "A-LONG~1.SCV", "A       .SCV");
  ExpectRow(run, 9, kBlankEntry, kBlankEntry, kBlankEntry);
  EXPECT_EQ(run.Attribute(14, 8), kHighlight);
  // Column 31 is the start of slot 1, so this shows that the bar covers entry 1 and not its
  // neighbour.
  EXPECT_EQ(run.Attribute(31, 8), kNormal);
  EXPECT_EQ(run.Attribute(40, 12), kNormal);
  EXPECT_FALSE(run.machine.console().CursorVisible());
  // F8 leaves this flag false, while Ctrl/G has set it by the time the pattern is asked for. A
  // name picked after F8 has no path in front of it; one picked after Ctrl/G does.
  EXPECT_FALSE(run.state.directory.otherDirectory);
  EXPECT_EQ(run.state.directory.currentPath.str(), DosPath(run.folder.path()));
}

TEST(DirectoryBrowser, F8InEnhancedModeListsEveryFile) {
  EditorRun run;
  WriteDocuments(run);
  Start(run, true);
  run.Continue(F8());
  ExpectRow(run, 8, "LETTER  .SCV", "A-LONG~1.SCV", "A       .SCV");
  // NOTES.TXT is what enhanced mode adds to the *.SCV listing; DEFINE.SCV is the settings file
  // Start wrote.
  ExpectRow(run, 9, "DEFINE  .SCV", "NOTES   .TXT", kBlankEntry);
}

TEST(DirectoryBrowser, FSortsByNameAndEByExtension) {
  EditorRun run;
  for (const char* name : {"b.com", "a.c", "readme", "c.scv", "a.com"}) run.folder.Write(name, "");
  Start(run, true);
  // The bar is first moved to entry 2; otherwise its place on entry 1 after the sort would prove
  // nothing.
  run.Continue(Join({F8(), KeyScript().Key(scan::kRight).Char('f')}));
  ExpectRow(run, 8, "A       .C  ", "A       .COM", "B       .COM");
  ExpectRow(run, 9, "C       .SCV", "DEFINE  .SCV", "README      ");
  EXPECT_EQ(run.Attribute(14, 8), kHighlight);  // the bar is back on entry 1
  EXPECT_EQ(run.Attribute(31, 8), kNormal);

  EditorRun byExtension;
  for (const char* name : {"b.com", "a.c", "readme", "c.scv", "a.com"}) {
    byExtension.folder.Write(name, "");
  }
  Start(byExtension, true);
  byExtension.Continue(Join({F8(), KeyScript().Char('E')}));
  // No extension sorts before any other, and equal extensions fall back to the name: A.COM comes
  // before B.COM and C.SCV before DEFINE.SCV.
  ExpectRow(byExtension, 8, "README      ", "A       .C  ", "A       .COM");
  ExpectRow(byExtension, 9, "B       .COM", "C       .SCV", "DEFINE  .SCV");
}

TEST(DirectoryBrowser, EnterOrGGetsTheHighlightedFileThroughItsAlias) {
  for (std::uint8_t pick : {std::uint8_t{13}, std::uint8_t{'g'}, std::uint8_t{'G'}}) {
    EditorRun run;
    WriteDocuments(run);
    Start(run);
    // Right moves the bar to entry 2, the long name, so the popup has to show the alias. The
    // script stops at the question, before anything is read.
    run.Continue(Join({F8(), KeyScript().Key(scan::kRight).Char(pick)}));
    EXPECT_EQ(PopupText(run, 6, 1, 19), "  Get: A-LONG~1.SCV");
    EXPECT_EQ(PopupText(run, 1, 4, 38), "         Is it OK to get the file now?");
    EXPECT_TRUE(run.machine.console().CursorVisible());

    EditorRun got;
    WriteDocuments(got);
    Start(got);
    got.Continue(Join({F8(), KeyScript().Key(scan::kRight).Char(pick).Char('y')}));
    EXPECT_EQ(got.state.line(1).str(), "from the long name");
    EXPECT_EQ(got.state.currentFileName.str(), "A-LONG~1.SCV");
    // Depth 3 means that the list and the Get popup have both closed.
    EXPECT_EQ(got.state.toolkit.windowDepth(), 3);
  }
}

TEST(DirectoryBrowser, CtrlGAsksForAPathAndAPattern) {
  EditorRun run;
  Start(run);
  // The script ends after the first answer, so the second prompt is still open and waiting.
  run.Continue(KeyScript().Char(ctrl::kCtrlG).Text("docs").Char(ctrl::kEnter));
  EXPECT_EQ(PopupText(run, 1, 1, 18), "Enter Path => docs");
  EXPECT_EQ(PopupText(run, 1, 3, 25), "Enter Search Criteria => ");
  EXPECT_TRUE(run.state.directory.otherDirectory);
}

TEST(DirectoryBrowser, CtrlGWithEmptyAnswersSearchesTheCurrentFolderForEveryFile) {
  EditorRun run;
  WriteDocuments(run);
  Start(run);
  run.Continue(CtrlG("", ""));
  // After the pattern and one space the frame line goes on; six of its characters are compared,
  // enough to show that no rest of the old title is left there.
  std::string pattern = DosPath(run.folder.path()) + "\\*.* \xCD\xCD\xCD\xCD\xCD\xCD";
  // Over the title from its path on, the drive's column kept.
  EXPECT_EQ(run.Text(13, 7, 11 + static_cast<int>(pattern.size())), " DIRECTORY " + pattern);
  EXPECT_EQ(run.Attribute(24, 7), 0x1E);
  ExpectRow(run, 8, "LETTER  .SCV", "A-LONG~1.SCV", "A       .SCV");
  // NOTES.TXT is listed although the editor is in normal mode, because an empty pattern stands for
  // *.* here and not for *.SCV.
  ExpectRow(run, 9, "NOTES   .TXT", kBlankEntry, kBlankEntry);
  EXPECT_EQ(PopupText(run, 1, 3, 25), std::string(25, ' '));  // the prompts are gone

  EditorRun got;
  WriteDocuments(got);
  Start(got);
  // Down goes one row down in the same slot, from entry 1 to entry 4, which is NOTES.TXT.
  got.Continue(Join({CtrlG("", ""), KeyScript().Key(scan::kDown).Char(ctrl::kEnter).Char('y')}));
  EXPECT_EQ(got.state.line(1).str(), "notes");
  // Even with the path left empty the name carries the full current folder, unlike a name picked
  // after F8.
  EXPECT_EQ(got.state.currentFileName.str(), DosPath(got.folder.path()) + "\\NOTES.TXT");
}

TEST(DirectoryBrowser, CtrlGWithAFolderAndAPatternGetsTheFileThere) {
  EditorRun run;
  run.folder.MakeFolder("docs");
  run.folder.Write("docs/one.txt", "one\r\n");
  run.folder.Write("docs/two.scv", "two\r\n");
  Start(run);
  run.Continue(Join({CtrlG("docs", "*.txt"), KeyScript().Char(ctrl::kEnter).Char('y')}));
  EXPECT_EQ(run.state.line(1).str(), "one");
  // The folder stays as it was typed and a backslash joins it to the name, which comes in the
  // list's capitals.
  EXPECT_EQ(run.state.currentFileName.str(), "docs\\ONE.TXT");

  EditorRun shown;
  shown.folder.MakeFolder("docs");
  shown.folder.Write("docs/one.txt", "one\r\n");
  Start(shown);
  shown.Continue(CtrlG("docs", "*.txt"));
  // A path without a drive is written from column 26, just after the two columns of C: in the
  // title. The 17 characters are 10 of path and pattern, a space and 6 of frame.
  EXPECT_EQ(shown.Text(26, 7, 17), "docs\\*.txt \xCD\xCD\xCD\xCD\xCD\xCD");
}

TEST(DirectoryBrowser, CtrlGWithAPathEndingInASeparatorAddsNoOther) {
  for (const std::string path : {"docs/", "docs\\"}) {
    EditorRun shown;
    shown.folder.MakeFolder("docs");
    shown.folder.Write("docs/one.txt", "one\r\n");
    Start(shown);
    shown.Continue(CtrlG(path, "*.txt"));
    // A second separator would push the pattern one column to the right and break this comparison:
    // 5 characters of path, 5 of pattern, a space and 5 of frame make 16.
    EXPECT_EQ(shown.Text(26, 7, 16), path + "*.txt \xCD\xCD\xCD\xCD\xCD");

    EditorRun got;
    got.folder.MakeFolder("docs");
    got.folder.Write("docs/one.txt", "one\r\n");
    Start(got);
    got.Continue(Join({CtrlG(path, "*.txt"), KeyScript().Char(ctrl::kEnter).Char('y')}));
    EXPECT_EQ(got.state.line(1).str(), "one");
    EXPECT_EQ(got.state.currentFileName.str(), path + "ONE.TXT");
  }
}

TEST(DirectoryBrowser, CtrlGWithTheRootPathWritesThePatternAtColumn26) {
  EditorRun run;
  Start(run);
  run.Continue(CtrlG("\\", "*.*"));
  EXPECT_EQ(run.Text(26, 7, 11), "\\*.* \xCD\xCD\xCD\xCD\xCD\xCD");
  // Columns 13 to 25 keep the title up to the drive; the path and pattern overwrite what follows.
  EXPECT_EQ(run.Text(13, 7, 13), " DIRECTORY C:");

  EditorRun left;
  Start(left);
  // Whether the root holds files or not, Esc leaves without a Get.
  left.Continue(Join({CtrlG("\\", "*.*"), KeyScript().Char(ctrl::kEscape)}));
  EXPECT_EQ(left.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(left.state.line(1).str(), "my work");
}

TEST(DirectoryBrowser, APatternThatFindsNothingWaitsForEscOnly) {
  EditorRun run;
  // The folder is not empty, but this name does not match *.SCV, so F8 in normal mode finds
  // nothing.
  run.folder.Write("notes.txt", "");
  Start(run);
  // Other keys, an extended one whose scan code is 27 among them, do not end the wait.
  run.Continue(Join({F8(), KeyScript().Char('x').Char(ctrl::kEnter).Key(ctrl::kEscape)}));
  EXPECT_EQ(PopupText(run, 1, 1, 23), "File '*.SCV' not found.");
  EXPECT_EQ(PopupText(run, 1, 4, 22), "         Press ESC ...");
  // Depth 4 is the message alone above the editing screen: no list was opened beneath it.
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);

  EditorRun left;
  Start(left);
  // A folder that does not exist ends in the same way: one Esc leads back to the text, with the
  // cursor shown again.
  left.Continue(Join({CtrlG("nowhere", ""), KeyScript().Char(ctrl::kEscape)}));
  EXPECT_EQ(left.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(left.state.line(1).str(), "my work");
  EXPECT_TRUE(left.machine.console().CursorVisible());
}

TEST(DirectoryBrowser, OfMoreThan300FilesTheFirst300AreListed) {
  EditorRun run;
  for (int n = 1; n <= 305; ++n) {
    std::string number = std::to_string(n);
    // The zeros in front make name order the same as number order: 7 becomes F007.SCV.
    run.folder.Write("F" + std::string(3 - number.size(), '0') + number + ".SCV", "");
  }
  Start(run);
  KeyScript keys = F8();
  // 300 entries fill 100 rows of three, of which nine are visible. Thirteen pages of nine rows
  // would be 117, so the paging has to stop at the end.
  for (int page = 0; page < 13; ++page) keys.Key(scan::kPgDn);
  keys.Keys({scan::kRight, scan::kRight, scan::kRight, scan::kRight});
  run.Continue(keys);
  ExpectRow(run, 15, "F295    .SCV", "F296    .SCV", "F297    .SCV");
  ExpectRow(run, 16, "F298    .SCV", "F299    .SCV", "F300    .SCV");
  // The last slot of the last row is entry 300. The bar stops there, and F301 to F305 are nowhere
  // to be reached.
  EXPECT_EQ(run.Attribute(48, 16), kHighlight);
  EXPECT_EQ(run.Attribute(14, 16), kNormal);
}

TEST(DirectoryBrowser, DeleteAsksAndRemovesTheFileFromDiskAndList) {
  EditorRun run;
  run.folder.Write("A.SCV", "");
  run.folder.Write("B.SCV", "");
  Start(run);
  run.Continue(Join({F8(), KeyScript().Key(scan::kRight).Char('d')}));
  EXPECT_EQ(run.Text(17, 9, 14), " FILE DELETE! ");
  EXPECT_EQ(run.Attribute(16, 10), 0x4F);
  EXPECT_EQ(run.Text(16, 10, 43), "You are about to delete the following file:");
  EXPECT_EQ(run.Text(16, 11, 7), "\"B.SCV\"");
  EXPECT_EQ(run.Text(16, 12, 23), "Are you sure? (Y/N) => ");
  EXPECT_TRUE(run.machine.console().CursorVisible());

  EditorRun deleted;
  deleted.folder.Write("A.SCV", "");
  deleted.folder.Write("B.SCV", "");
  Start(deleted);
  // Drops what start-up logged, so that the pause found below comes from the delete.
  deleted.machine.ClearSoundLog();
  deleted.Continue(Join({F8(), KeyScript().Key(scan::kRight).Char('d').Char('y')}));
  EXPECT_FALSE(deleted.folder.Holds("B.SCV"));
  EXPECT_TRUE(deleted.folder.Holds("A.SCV"));
  // The list closes up over the deleted entry, and the bar, which stood on entry 2, returns to
  // entry 1.
  ExpectRow(deleted, 8, "A       .SCV", kBlankEntry, kBlankEntry);
  EXPECT_EQ(deleted.Attribute(14, 8), kHighlight);
  EXPECT_EQ(deleted.state.toolkit.windowDepth(), 4);
  EXPECT_FALSE(deleted.machine.console().CursorVisible());
  const auto& log = deleted.machine.soundLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "pause 1000"), log.end());
}

TEST(DirectoryBrowser, AnyOtherAnswerKeepsTheFile) {
  // Enter is tried as well as n: it must not count as a yes.
  for (std::uint8_t answer : {std::uint8_t{'n'}, std::uint8_t{13}}) {
    EditorRun run;
    run.folder.Write("A.SCV", "");
    Start(run);
    run.machine.ClearSoundLog();
    run.Continue(Join({F8(), KeyScript().Char('D').Char(answer)}));
    EXPECT_TRUE(run.folder.Holds("A.SCV"));
    ExpectRow(run, 8, "A       .SCV", kBlankEntry, kBlankEntry);
    EXPECT_EQ(run.state.toolkit.windowDepth(), 4);
    // The whole log is compared, so a kept file gives the same pause and no beep or other sound.
    EXPECT_EQ(run.machine.soundLog(), (std::vector<std::string>{"pause 1000"}));
  }
}

TEST(DirectoryBrowser, AfterDeletingTheOnlyFileDDoesNothingAndEnterGetsAnEmptyName) {
  EditorRun run;
  run.folder.Write("A.SCV", "");
  Start(run);
  // Deleting the last entry leaves the list open and empty, so the second d finds nothing under
  // the bar.
  run.Continue(Join({F8(), KeyScript().Char('d').Char('y').Char('d')}));
  EXPECT_FALSE(run.folder.Holds("A.SCV"));
  ExpectRow(run, 8, kBlankEntry, kBlankEntry, kBlankEntry);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);  // no FILE DELETE! popup the second time

  EditorRun got;
  got.folder.Write("A.SCV", "");
  Start(got);
  got.Continue(Join({F8(), KeyScript().Char('d').Char('y').Char(ctrl::kEnter)}));
  EXPECT_EQ(PopupText(got, 6, 1, 8), "  Get:  ");
  EXPECT_EQ(PopupText(got, 4, 3, 35), "          That file does not exist!");
  EXPECT_EQ(got.machine.BeepCount(), 1);
  EXPECT_EQ(got.state.line(1).str(), "my work");

  EditorRun other;
  other.folder.MakeFolder("docs");
  other.folder.Write("docs/A.SCV", "");
  Start(other);
  other.Continue(Join({CtrlG("docs", ""), KeyScript().Char('d').Char('y').Char(ctrl::kEnter)}));
  EXPECT_EQ(PopupText(other, 6, 1, 13), "  Get: docs\\ ");
  EXPECT_EQ(PopupText(other, 4, 3, 35), "          That file does not exist!");
  EXPECT_EQ(other.state.line(1).str(), "my work");
}

TEST(DirectoryBrowser, AReadOnlyFileIsNotDeleted) {
  EditorRun run;
  run.folder.Write("A.SCV", "");
  // On a POSIX system removing a file depends on the rights to its folder, not on the file's own
  // mode, so the browser itself has to honour the read-only mode.
  run.folder.SetMode("A.SCV", 0444);
  Start(run);
  run.Continue(Join({F8(), KeyScript().Char('d')}));
  EXPECT_EQ(run.Text(16, 10, 26), "A.SCV is a READ ONLY file!");
  EXPECT_EQ(run.Text(16, 11, 21), "It cannot be deleted.");
  EXPECT_EQ(run.Text(16, 12, 18), "Press any key ... ");
  EXPECT_EQ(run.machine.BeepCount(), 1);

  EditorRun kept;
  kept.folder.Write("A.SCV", "");
  kept.folder.SetMode("A.SCV", 0444);
  Start(kept);
  // Here y merely closes the message, as any key does; it is not an answer to a question.
  kept.Continue(Join({F8(), KeyScript().Char('d').Char('y')}));
  EXPECT_TRUE(kept.folder.Holds("A.SCV"));
  ExpectRow(kept, 8, "A       .SCV", kBlankEntry, kBlankEntry);
  EXPECT_EQ(kept.state.toolkit.windowDepth(), 4);
}

// A folder from which no entry can be removed while this lives: immutable for root, without
// write permission for anyone else.
class LockedFolder {
 public:
  // Tries to lock the folder and records in locked_ whether that worked; a failure throws nothing,
  // so the caller has to ask locked().
  explicit LockedFolder(std::string path) : path_(std::move(path)) {
    // Root passes over permission bits, so chmod would not stop it from deleting; that is why it
    // gets the immutable flag instead.
    if (geteuid() != 0) {
      locked_ = chmod(path_.c_str(), 0555) == 0;
      return;
    }
    int flags = 0;
    int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    // The flags are read first and one bit is added, so that the folder's other flags survive.
    // File systems without such flags fail here and locked_ stays false.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      locked_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
  }
  // Undoes the lock by the same route that set it. Declared after its EditorRun, the object is
  // destroyed first, so the folder can be changed again by the time the run is torn down.
  ~LockedFolder() {
    if (!locked_) return;
    if (geteuid() != 0) {
      chmod(path_.c_str(), 0755);
      return;
    }
    int flags = 0;
    int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    close(fd);
  }
  // A copy's destructor would unlock the folder while the other object still counted on it.
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
  bool locked() const { return locked_; }

 private:
  std::string path_;
  bool locked_ = false;
};

TEST(DirectoryBrowser, ADeleteTheDiskRefusesIsReportedAndTheEntryStays) {
  EditorRun run;
  run.folder.MakeFolder("locked");
  run.folder.Write("locked/A.SCV", "");
  // The file has to be written before this line, because a locked folder takes no new entries
  // either.
  LockedFolder lock(run.folder.File("locked"));
  if (!lock.locked()) GTEST_SKIP() << "this file system cannot lock a folder";
  Start(run);
  run.Continue(Join({CtrlG("locked", ""), KeyScript().Char('d').Char('y')}));
  EXPECT_EQ(run.Text(16, 10, 27), "locked\\A.SCV - NOT DELETED!");
  // The comparison stops before the error number, which is left open.
  EXPECT_EQ(run.Text(16, 11, 31), "The disk refused it (DOS error ");
  EXPECT_EQ(run.Text(16, 12, 18), "Press any key ... ");
  EXPECT_EQ(run.machine.BeepCount(), 1);

  EditorRun kept;
  kept.folder.MakeFolder("locked");
  kept.folder.Write("locked/A.SCV", "");
  LockedFolder keptLock(kept.folder.File("locked"));
  Start(kept);
  // The space closes the message, after which the list must be back with its entry.
  kept.Continue(Join({CtrlG("locked", ""), KeyScript().Char('d').Char('y').Char(' ')}));
  EXPECT_TRUE(kept.folder.Holds("locked/A.SCV"));
  ExpectRow(kept, 8, "A       .SCV", kBlankEntry, kBlankEntry);
  EXPECT_EQ(kept.state.toolkit.windowDepth(), 4);
}

TEST(DirectoryBrowser, TheHelpPopupClosesOnAnyKeyAndAnExtendedOneDoesNotActOnTheList) {
  EditorRun run;
  run.folder.Write("A.SCV", "");
  Start(run);
  run.Continue(Join({F8(), KeyScript().Key(scan::kF1)}));
  EXPECT_EQ(run.Text(21, 9, 16), " Directory Help ");
  EXPECT_EQ(run.Attribute(20, 10), 0x60);
  const char* lines[] = {" Use \x1B/\x1A/\x18/\x19/PgUp/PgDn to HiLit file.",
                         " F - sort directory by FileName.", " E - sort directory by Extension.",
                         " G (or ENTER) -  \"GET\" HiLited file.", " D - Delete HiLited file."};
  for (int row = 0; row < 5; ++row) {
    std::string line = lines[row];
    EXPECT_EQ(run.Text(20, 10 + row, static_cast<int>(line.size())), line);
  }
  EXPECT_EQ(run.Text(21, 15, 36), " Hit any key to return to Directory.");
  EXPECT_EQ(run.Attribute(21, 15), 0x70);

  // Home's scan code is 71, a "G": read whole, it does not pick the file.
  EditorRun closed;
  closed.folder.Write("A.SCV", "");
  Start(closed);
  closed.Continue(Join({F8(), KeyScript().Key(scan::kF1).Key(scan::kHome)}));
  // Had the second half of Home been left unread, it would have come to the list as a G and opened
  // the Get popup, giving a greater depth.
  EXPECT_EQ(closed.state.toolkit.windowDepth(), 4);
  ExpectRow(closed, 8, "A       .SCV", kBlankEntry, kBlankEntry);
  EXPECT_EQ(closed.machine.KeysLeft(), 0u);
}

TEST(DirectoryBrowser, ANameLongerThan64CharactersIsRefusedNotCut) {
  EditorRun run;
  // The folder has 57 characters; with the separator and FILE.SCV the name comes to 66, two over
  // the limit. Cut to 64 it would end in FILE.S, the other file written below.
  const std::string deep = "a-rather-long-folder-name/with-another-long-folder-inside";
  run.folder.MakeFolder(deep);
  run.folder.Write(deep + "/FILE.SCV", "deep\r\n");
  // What the first 64 characters of the chosen name would have named.
  run.folder.Write(deep + "/FILE.S", "another file\r\n");
  Start(run);
  // The pattern keeps FILE.S out of the list, so Enter picks FILE.SCV.
  run.Continue(Join({CtrlG(deep, "*.SCV"), KeyScript().Char(ctrl::kEnter)}));
  EXPECT_EQ(run.Text(17, 9, 5), " GET ");
  EXPECT_EQ(run.Text(16, 10, 41), "This name with its path is longer than 64");
  EXPECT_EQ(run.Text(16, 11, 38), "characters, so it cannot be retrieved.");
  EXPECT_EQ(run.machine.BeepCount(), 1);

  EditorRun back;
  back.folder.MakeFolder(deep);
  back.folder.Write(deep + "/FILE.SCV", "deep\r\n");
  Start(back);
  back.Continue(Join({CtrlG(deep, "*.SCV"), KeyScript().Char(ctrl::kEnter).Char(' ')}));
  EXPECT_EQ(back.state.toolkit.windowDepth(), 4);  // back in the list
  ExpectRow(back, 8, "FILE    .SCV", kBlankEntry, kBlankEntry);
  back.Continue(KeyScript().Char(ctrl::kEscape));
  EXPECT_EQ(back.state.line(1).str(), "my work");
}

TEST(DirectoryBrowser, ALongCurrentPathIsShownCutButUsedWhole) {
  EditorRun run;
  const std::string deep = "a-folder-with-a-long-name/and-another-one-inside-it/and-a-third";
  run.folder.MakeFolder(deep);
  run.folder.Write(deep + "/DEEP.SCV", "deep\r\n");
  Start(run);
  ASSERT_EQ(run.state.files.ChangeDirectory(deep), 0);
  const std::string longPath = DosPath(run.folder.File(deep));
  // Guards the cuts tested below: deep has 63 characters, so the test's own folder needs at least
  // 15 for the path to pass 80.
  ASSERT_GT(longPath.size(), 80u);
  run.Continue(F8());
  // Between the two spaces 51 columns remain: 10 for the title word with its space and 41 for the
  // start of the path.
  EXPECT_EQ(run.Text(13, 7, 53), " " + ("DIRECTORY " + longPath).substr(0, 51) + " ");
  EXPECT_EQ(run.Text(66, 7, 1), "\xBB");  // the frame's corner stays
  // The stored path is cut to 80 characters, but DEEP.SCV is still found, so the search does not
  // depend on this copy.
  EXPECT_EQ(run.state.directory.currentPath.str(), longPath.substr(0, 80));
  ExpectRow(run, 8, "DEEP    .SCV", kBlankEntry, kBlankEntry);

  // Ctrl/G with an empty path searches the whole path; the pattern is cut on the frame too.
  EditorRun other;
  other.folder.MakeFolder(deep);
  other.folder.Write(deep + "/DEEP.SCV", "deep\r\n");
  Start(other);
  ASSERT_EQ(other.state.files.ChangeDirectory(deep), 0);
  other.Continue(CtrlG("", ""));
  ExpectRow(other, 8, "DEEP    .SCV", kBlankEntry, kBlankEntry);
  // From column 24 to the corner at 66 there are 42 columns, and the path alone fills them, so
  // nothing of the pattern is seen.
  EXPECT_EQ(other.Text(24, 7, 42), DosPath(other.folder.File(deep)).substr(0, 42));
  EXPECT_EQ(other.Text(66, 7, 1), "\xBB");

  EditorRun got;
  got.folder.MakeFolder(deep);
  got.folder.Write(deep + "/DEEP.SCV", "deep\r\n");
  Start(got);
  ASSERT_EQ(got.state.files.ChangeDirectory(deep), 0);
  // After F8 the name is got without its path, so the 64-character limit does not stand in the way
  // of a deep folder.
  got.Continue(Join({F8(), KeyScript().Char(ctrl::kEnter).Char('y')}));
  EXPECT_EQ(got.state.line(1).str(), "deep");
}

}  // namespace
}  // namespace scrivo
