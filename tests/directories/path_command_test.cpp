// Ctrl/P: the path command.

#include "directories/path_command.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "../documents/document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PopupText;
using testing::SaveAs;
using testing::StartWith;


// The script ends at Enter, with the popup still showing its result and waiting for a key, so a
// test can read the rows. A script that goes on from there has to add that key itself, as Char('
// ') does below.
KeyScript PathTo(std::string_view answer) { return KeyScript().Char(ctrl::kCtrlP).Text(answer).Char(ctrl::kEnter); }

// Only the drive is put in front: the separators stay as the host writes them, and the expected
// paths rely on that.
std::string DosPath(const std::string& posixFolder) { return "C:" + posixFolder; }

TEST(PathCommand, ShowsTheCurrentPathAndAsksForTheNewOne) {
  EditorRun run;
  StartWith(run, {"text"}, 2);
  run.Continue(KeyScript().Char(ctrl::kCtrlP));
  EXPECT_EQ(run.Text(11, 7, 8), "\xC9\xCD PATH ");
  EXPECT_EQ(run.Attribute(11, 7), 0x1E);
  EXPECT_EQ(run.Attribute(12, 8), 0x50);
  std::string current = "  Current Path: " + DosPath(run.folder.path());
  EXPECT_EQ(PopupText(run, 1, 2, static_cast<int>(current.size())), current);
  EXPECT_EQ(PopupText(run, 1, 4, 14), "  Change to:  ");
  // Inside column 1 is screen column 12 and inside row 1 is screen row 8. The prompt takes 13
  // characters up to its blank after the colon, so typing starts at column 25, and inside row 4 is
  // screen row 11.
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 13);
  EXPECT_EQ(run.machine.console().CursorRow(), 11);
}

TEST(PathCommand, ChangesToAFolderThatExistsAndLaterSavesGoThere) {
  EditorRun run;
  run.folder.MakeFolder("letters");
  StartWith(run, {"text"}, 2);
  // Typed in capitals while the folder on disk has small letters: the name is matched without
  // regard to case, and the path shown takes the disk's spelling.
  run.Continue(PathTo("LETTERS"));
  std::string folder = DosPath(run.folder.File("letters"));
  std::string newPath = "  New Path: " + folder;
  EXPECT_EQ(PopupText(run, 1, 7, static_cast<int>(newPath.size())), newPath);
  EXPECT_EQ(PopupText(run, 1, 9, 30), "  Press any key to continue...");
  EXPECT_EQ(run.state.directory.currentPath.str(), folder);
  EXPECT_EQ(run.machine.BeepCount(), 0);

  EditorRun saved;
  saved.folder.MakeFolder("letters");
  StartWith(saved, {"text"}, 2);
  // The space closes the popup first; without it the popup would take the first key of the save.
  saved.Continue(testing::Join({PathTo("letters"), KeyScript().Char(' '), SaveAs("NOTE")}));
  EXPECT_EQ(saved.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(saved.folder.Read("letters/NOTE.SCV"), "text\r\n\r\n");
  EXPECT_FALSE(saved.folder.Holds("NOTE.SCV"));
}

TEST(PathCommand, AnEmptyAnswerOrTheDriveAloneKeepsTheFolder) {
  // A drive without a folder means the current folder on that drive, so it changes nothing, in
  // either case of the letter.
  for (std::string_view answer : {"", "C:", "c:"}) {
    EditorRun run;
    StartWith(run, {"text"}, 2);
    run.Continue(PathTo(answer));
    std::string newPath = "  New Path: " + DosPath(run.folder.path());
    EXPECT_EQ(PopupText(run, 1, 7, static_cast<int>(newPath.size())), newPath) << answer;
    EXPECT_EQ(run.state.files.posixCurrentDirectory(), run.folder.path()) << answer;
    EXPECT_EQ(run.machine.BeepCount(), 0) << answer;
  }
}

TEST(PathCommand, AFolderOrDriveThatDoesNotExistIsReportedInRedWithThreeBeeps) {
  // A missing folder, a drive other than C:, and a path whose first part is already missing.
  for (std::string_view answer : {"nowhere", "D:\\LETTERS", "nowhere\\deeper"}) {
    EditorRun run;
    StartWith(run, {"text"}, 2);
    // The whole sound log is compared below, so sounds made before the command must not be in it.
    run.machine.ClearSoundLog();
    run.Continue(PathTo(answer));
    EXPECT_EQ(PopupText(run, 1, 5, 19), " <= DOES NOT EXIST!") << answer;
    EXPECT_EQ(run.Attribute(12, 12), 0x74) << answer;
    // The message's 19 characters fill columns 12 to 30; column 31 is the first one back in the
    // popup's own colour.
    EXPECT_EQ(run.Attribute(12 + 19, 12), 0x50) << answer;
    EXPECT_EQ(run.machine.soundLog(),
              (std::vector<std::string>{"tone 150", "silence", "pause 400", "tone 150",
                                        "silence", "pause 400", "tone 150", "silence"}))
        << answer;
    std::string newPath = "  New Path: " + DosPath(run.folder.path());
    EXPECT_EQ(PopupText(run, 1, 7, static_cast<int>(newPath.size())), newPath) << answer;
    EXPECT_EQ(run.Attribute(12, 14), 0x50) << answer;
    EXPECT_EQ(run.state.files.posixCurrentDirectory(), run.folder.path()) << answer;
    EXPECT_EQ(run.state.directory.currentPath.str(), DosPath(run.folder.path())) << answer;
  }
}

TEST(PathCommand, ARelativeFolderIsEnteredOnceNotTwice) {
  EditorRun run;
  // The inner folder of the same name is what makes a second change visible: it would succeed and
  // end in a/a, where a lone "a" would hide it.
  run.folder.MakeFolder("a/a");
  StartWith(run, {"text"}, 2);
  run.Continue(PathTo("a"));
  EXPECT_EQ(run.state.files.posixCurrentDirectory(), run.folder.File("a"));
}

// A started editor whose current folder has a path longer than 80 characters.
std::string StartInLongFolder(EditorRun& run) {
  const std::string deep = "a-folder-with-a-long-name/and-another-one-inside-it/and-a-third";
  run.folder.MakeFolder(deep + "/sub");
  StartWith(run, {"text"}, 2);
  // The change goes past the path command, so the test's own Ctrl/P is the first to meet the long
  // path. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(run.state.files.ChangeDirectory(deep), 0);
  return deep;
}

// The popup's rows, 1 to 9, each as wide as its inside.
std::vector<std::string> PopupRows(const EditorRun& run) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 9; ++row) rows.push_back(PopupText(run, 1, row, 54));
  return rows;
}

// Rows are compared over their full 54 columns, so characters left over from an earlier text fail
// the test too.
std::string Padded(std::string text) {
  text.resize(54, ' ');
  return text;
}

TEST(PathCommand, ALongPathShowsItsEndOnItsOwnRowAndIsUsedWhole) {
  EditorRun run;
  const std::string deep = StartInLongFolder(run);
  const std::string longPath = DosPath(run.folder.File(deep));
  // The deep part gives 63 characters; the rest depends on where the test folder lies, so the
  // length is checked before anything is built on it.
  ASSERT_GT(longPath.size(), 80u);
  run.Continue(KeyScript().Char(ctrl::kCtrlP));
  // 16 characters of label, 3 dots and 34 of the path make 53, one less than the row holds. The
  // New Path label has 12, which leaves room for 38.
  const std::string current = "  Current Path: ..." + longPath.substr(longPath.size() - 34);
  EXPECT_EQ(PopupText(run, 1, 2, 54), Padded(current));
  EXPECT_EQ(PopupText(run, 1, 4, 14), "  Change to:  ");
  EXPECT_EQ(run.state.directory.currentPath.str(), longPath.substr(0, 80));

  // A missing folder brings the command back to the whole long path, not to its first 80
  // characters; every row stands where it belongs, none scrolled away.
  EditorRun missing;
  StartInLongFolder(missing);
  missing.Continue(PathTo("missing"));
  EXPECT_EQ(PopupRows(missing),
            (std::vector<std::string>{
                Padded(""), Padded(current), Padded(""), Padded("  Change to: missing"),
                Padded(" <= DOES NOT EXIST!"), Padded(""),
                Padded("  New Path: ..." + longPath.substr(longPath.size() - 38)), Padded(""),
                Padded("  Press any key to continue...")}));
  EXPECT_EQ(missing.state.files.posixCurrentDirectory(), missing.folder.File(deep));
  // "sub" exists only below the deep folder, so entering it by its relative name shows that the
  // whole path is still current.
  missing.Continue(testing::Join({PathTo("sub"), KeyScript().Char(' ')}));
  EXPECT_EQ(missing.state.files.posixCurrentDirectory(), missing.folder.File(deep + "/sub"));
}

TEST(PathCommand, AnExtendedKeyClosesThePopupWhole) {
  EditorRun run;
  StartWith(run, {"text"}, 2, "MINE.SCV");
  run.Continue(testing::Join({PathTo(""), KeyScript().Key(scan::kShiftF6)}));  // its scan code is a "Y"
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.state.line(1).str(), "text");
}

// Before, a typed folder that does not exist, answered in a current folder that another
// program had removed, ended the editor with run-time error 3 on the way back.
TEST(PathCommand, ACurrentFolderRemovedFromUnderTheProgramIsSaidAndTheEditorGoesOn) {
  EditorRun run;
  run.folder.MakeFolder("gone");
  StartWith(run, {"text"}, 2);
  run.Continue(testing::Join({PathTo("gone"), KeyScript().Char(' ')}));
  const std::string gone = DosPath(run.folder.File("gone"));
  // Without this the removal would hit a folder that is not the current one, and the test would
  // prove nothing.
  ASSERT_EQ(run.state.directory.currentPath.str(), gone);
  ASSERT_EQ(rmdir(run.folder.File("gone").c_str()), 0);

  EXPECT_NO_THROW(run.Continue(PathTo("letters")));
  // The note takes the empty row under the message: the rows below stay in their places.
  EXPECT_EQ(PopupText(run, 1, 5, 19), " <= DOES NOT EXIST!");
  EXPECT_EQ(PopupText(run, 1, 6, 45), "  The current folder itself no longer exists.");
  const std::string newPath = "  New Path: " + gone;
  EXPECT_EQ(PopupText(run, 1, 7, static_cast<int>(newPath.size())), newPath);
  EXPECT_EQ(PopupText(run, 1, 9, 30), "  Press any key to continue...");
  // The same three beeps as for any missing folder: the note about the current folder adds none.
  EXPECT_EQ(run.machine.BeepCount(), 3);

  // The editor goes on; a save there fails with its message instead of ending it.
  EXPECT_NO_THROW(run.Continue(testing::Join({KeyScript().Char(' '), SaveAs("NOTE")})));
  EXPECT_GE(run.state.toolkit.windowDepth(), 3);
  // The failed save must not bring the removed folder back.
  EXPECT_FALSE(run.folder.Holds("gone"));
}

}  // namespace
}  // namespace scrivo
