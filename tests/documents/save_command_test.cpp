// F2 Save and Alt/Z Zip Save: the popup, the name field, the questions and the refusals.

#include <gtest/gtest.h>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::FolderNames;
using testing::PopupText;
using testing::SaveAs;
using testing::StartWith;
using testing::Join;

// 89 is also the character code of 'Y', so the overwrite test can press an extended key whose
// second byte looks like a yes and check that it counts as a no.
constexpr std::uint8_t kShiftF6 = 89;  // its scan code is the letter Y

// Both runs end while the name field still waits for input, because the script holds no Enter.
// What is read afterwards is the open popup, first in normal mode, then in enhanced mode.
TEST(SaveCommand, PopupAsksForTheNameBehindThePrompt) {
  EditorRun normal;
  normal.Run(KeyScript().Key(scan::kF2));
  EXPECT_EQ(normal.Text(11, 7, 8), "\xC9\xCD SAVE ");
  EXPECT_EQ(normal.Attribute(11, 7), 0x70);
  EXPECT_EQ(normal.Attribute(12, 8), 0x30);
  EXPECT_EQ(PopupText(normal, 1, 1, 53), " Since Scrivo has a special format requirement, all  ");
  EXPECT_EQ(PopupText(normal, 1, 3, 53), " extension \".SCV\" - Do not input an extension below. ");
  EXPECT_EQ(PopupText(normal, 1, 5, 44), " Enter file name to save to : \xAF        \xAE.SCV");
  // The prompt with its opening mark is 31 characters long and starts at screen column 12, the
  // popup's column 1, so the empty field begins at column 12 + 31 = 43. Popup row 5 is screen row
  // 7 + 5 = 12.
  EXPECT_EQ(normal.machine.console().CursorColumn(), 43);
  EXPECT_EQ(normal.machine.console().CursorRow(), 12);

  // In enhanced mode the notice about the extension is gone and the field is 12 wide instead of 8,
  // with no ".SCV" behind it. The settings file has to be there before Run, which reads it.
  EditorRun enhanced;
  enhanced.folder.Write("define.scv", EnhancedModeSettings());
  enhanced.Run(KeyScript().Key(scan::kF2).Text("AB"));
  EXPECT_EQ(PopupText(enhanced, 1, 1, 53), std::string(53, ' '));
  // The literal is in two parts because a hex escape swallows all hex digits after it: written in
  // one piece, the A and B of the name would become part of the escape.
  EXPECT_EQ(PopupText(enhanced, 1, 5, 44), " Enter file name to save to : \xAF" "AB          \xAE");
}

// Each case types a name, ends it with Enter, and checks the file written, the new Current File
// and the number of beeps.
TEST(SaveCommand, TypedNamesAndTheFilesTheyWrite) {
  struct Case {
    bool enhanced;
    KeyScript keys;
    std::string file;
    int beeps;
  };
  const Case cases[] = {
      {false, KeyScript().Text("LETTER"), "LETTER.SCV", 0},
      // At the maximum every key beeps: the ninth character is dropped, Backspace still
      // deletes, and Enter still ends the entry.
      {false, KeyScript().Text("ABCDEFGHI"), "ABCDEFGH.SCV", 2},
      {false, KeyScript().Text("ABCDEFGH").Char(ctrl::kBackspace).Text("X"), "ABCDEFGX.SCV", 2},
      {false, KeyScript().Text("AB").Char(ctrl::kBackspace).Char(ctrl::kBackspace).Char(ctrl::kBackspace).Text("C"), "C.SCV", 0},
      {true, KeyScript().Text("LETTER.TXT"), "LETTER.TXT", 0},
      {true, KeyScript().Text("ABCDEFGHIJKLM"), "ABCDEFGHIJKL", 2},
  };
  for (const Case& c : cases) {
    EditorRun run;
    if (c.enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
    StartWith(run, {"text"}, 1);
    run.Continue(Join({KeyScript().Key(scan::kF2), c.keys, KeyScript().Char(ctrl::kEnter)}));
    EXPECT_EQ(run.folder.Read(c.file), "text\r\n") << c.file;
    EXPECT_EQ(run.state.currentFileName.str(), c.file);
    // The label takes 15 characters and the blank after the name one more, hence 16 plus the
    // length of the name.
    EXPECT_EQ(run.Text(10, 20, 16 + c.file.size()), " Current File: " + c.file + " ");
    EXPECT_EQ(run.machine.BeepCount(), c.beeps) << c.file;
    EXPECT_EQ(run.Text(11, 7, 8), std::string(8, ' '));  // the popup is closed
  }
}

TEST(SaveCommand, EscKeepsTheCurrentFileAndWritesNothing) {
  for (const KeyScript& typed : {KeyScript(), KeyScript().Text("NEW")}) {
    EditorRun run;
    StartWith(run, {"text"}, 1, "OLD.SCV");
    run.Continue(Join({KeyScript().Key(scan::kF2), typed, KeyScript().Char(ctrl::kEscape)}));
    EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
    // StartWith only gives the document the name OLD.SCV, without making the file, so an empty
    // folder shows that neither the old name nor the half-typed NEW was written.
    EXPECT_EQ(FolderNames(run.folder.path()).size(), 0u);
  }
}

TEST(SaveCommand, RefusedNamesTouchNothingAndKeepTheCurrentFile) {
  struct Case {
    bool enhanced;
    KeyScript typed;
    std::string message;  // popup row 4
  };
  // The last case passes its length, 49, because a string built from a plain literal would stop at
  // the NUL. F1 has scan code 59, the character ';', which is why the message shows one after the
  // NUL.
  const Case cases[] = {
      {false, KeyScript().Text("MY FILE"), "     >>MY FILE.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      {true, KeyScript(), "     >>..<< IS PROBABLY AN INVALID FILENAME!"},
      // Enter at once in normal mode tries ".SCV", a name with nothing before its extension.
      {false, KeyScript(), "     >>.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      {false, KeyScript().Text("NO/LET"), "     >>NO/LET.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      {false, KeyScript().Text("SUB"), "     >>SUB.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      {false, KeyScript().Text("A*"), "     >>A*.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      // ".SCV" is added to a dot typed in normal mode: DOS has no name of two extensions.
      {false, KeyScript().Text("letter."), "     >>letter..SCV<< IS PROBABLY AN INVALID FILENAME!"},
      {false, KeyScript().Text("a.txt"), "     >>a.txt.SCV<< IS PROBABLY AN INVALID FILENAME!"},
      // The field takes an extended key as two characters, 0 and the scan code; a name with
      // a NUL in it must not end up as the file "A".
      {false, KeyScript().Text("A").Key(scan::kF1),
       std::string("     >>A\0;.SCV<< IS PROBABLY AN INVALID FILENAME!", 49)},
  };
  for (const Case& c : cases) {
    // Each name is tried twice: once the script stops with the message on the screen, once a
    // further key closes it and the state behind it is checked.
    for (bool dismissed : {false, true}) {
      EditorRun run;
      if (c.enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
      // This folder makes the typed name "SUB" complete to something that exists but is no file.
      // It is made before the names are listed, so that the comparison below covers only what the
      // save does.
      run.folder.MakeFolder("SUB.SCV");
      std::set<std::string> before = FolderNames(run.folder.path());
      StartWith(run, {"text"}, 1, "OLD.SCV");
      KeyScript keys = Join({KeyScript().Key(scan::kF2), c.typed, KeyScript().Char(ctrl::kEnter)});
      if (dismissed) keys.Text("x");
      run.Continue(keys);
      SCOPED_TRACE(c.message);
      EXPECT_EQ(FolderNames(run.folder.path()), before);
      // One beep for the refusal and none for the key that closes it.
      EXPECT_EQ(run.machine.BeepCount(), 1);
      if (!dismissed) {
        EXPECT_EQ(PopupText(run, 1, 4, static_cast<int>(c.message.size())), c.message);
        EXPECT_EQ(PopupText(run, 1, 5, 54), std::string(54, ' '));
        EXPECT_EQ(PopupText(run, 1, 6, 31), "                  SAVE ABORTED!");
        EXPECT_EQ(PopupText(run, 1, 8, 35), "                  Press any key....");
      } else {
        EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
        // A window left open, or closed once too often, would show as another depth.
        EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
        // The two frame characters after the name would be overwritten if the longer refused name
        // had been put there.
        EXPECT_EQ(run.Text(10, 20, 25), " Current File: OLD.SCV \xCD\xCD");
      }
    }
  }
}

// Only the letter Y in either case overwrites. Any other key tried here, Enter included, leaves
// the file's text and the Current File as they were.
TEST(SaveCommand, AnExistingFileIsOverwrittenOnlyAfterY) {
  struct Case {
    KeyScript answer;
    bool overwritten;
  };
  const Case cases[] = {
      {KeyScript().Char('Y'), true},     {KeyScript().Char('y'), true},
      {KeyScript().Char('n'), false},    {KeyScript().Char(ctrl::kEscape), false},
      {KeyScript().Char(ctrl::kEnter), false},     {KeyScript().Key(kShiftF6), false},
      {KeyScript().Key(scan::kF2), false},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.folder.Write("LETTER.SCV", "old\r\n");
    StartWith(run, {"new"}, 1, "OLD.SCV");
    run.Continue(Join({SaveAs("LETTER"), c.answer}));
    EXPECT_EQ(run.folder.Read("LETTER.SCV"), c.overwritten ? "new\r\n" : "old\r\n");
    EXPECT_EQ(run.state.currentFileName.str(), c.overwritten ? "LETTER.SCV" : "OLD.SCV");
    // An extended key arrives as two bytes. Nothing may be left of it, or its scan code would be
    // taken as the next key.
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    EXPECT_EQ(run.machine.BeepCount(), 1);
  }

  // The script ends before an answer is given, so the question itself stays on the screen to be
  // read.
  EditorRun asking;
  asking.folder.Write("LETTER.SCV", "old\r\n");
  asking.Run(SaveAs("LETTER"));
  EXPECT_EQ(PopupText(asking, 16, 1, 19), "Save of: LETTER.SCV");
  EXPECT_EQ(PopupText(asking, 2, 3, 43), "    That file already exists. Overwrite it?");
  EXPECT_EQ(PopupText(asking, 1, 5, 28), "                  Y or N => ");
}

// The refusal comes after the overwrite question was answered with Y. The test has no exception
// for root, who can write to a file of mode 0444, so the refusal cannot rest on a failed open
// alone.
TEST(SaveCommand, AReadOnlyFileIsRefused) {
  for (bool dismissed : {false, true}) {
    EditorRun run;
    run.folder.Write("LOCKED.SCV", "old\r\n");
    run.folder.SetMode("LOCKED.SCV", 0444);
    StartWith(run, {"new"}, 1);
    KeyScript keys = Join({SaveAs("LOCKED"), KeyScript().Char('Y')});
    if (dismissed) keys.Char(ctrl::kEnter);
    run.Continue(keys);
    EXPECT_EQ(run.folder.Read("LOCKED.SCV"), "old\r\n");
    if (!dismissed) {
      EXPECT_EQ(PopupText(run, 1, 4, 40), "     >>LOCKED.SCV<< IS A READ ONLY FILE!");
    } else {
      // StartWith was given no name here, so the Current File must still be empty: the refused
      // name may not become it.
      EXPECT_TRUE(run.state.currentFileName.empty());
    }
  }
}

// The old file exists, yet no question appears: there is no popup and no beep in either mode. In
// normal mode the key leaves the file alone.
TEST(ZipSave, WritesTheCurrentFileWithoutAskingInEnhancedModeOnly) {
  for (bool enhanced : {false, true}) {
    EditorRun run;
    if (enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
    run.folder.MakeFolder("docs");
    run.folder.Write("docs/LETTER.TXT", "old\r\n");
    StartWith(run, {"new"}, 1, "docs/LETTER.TXT");
    run.Continue(KeyScript().Key(scan::kAltZ));
    EXPECT_EQ(run.folder.Read("docs/LETTER.TXT"), enhanced ? "new\r\n" : "old\r\n");
    EXPECT_EQ(run.Text(11, 7, 8), std::string(8, ' '));
    EXPECT_EQ(run.machine.BeepCount(), 0);
  }
}

// Nothing is completed or put in place of the missing name: the message shows it empty, whereas F2
// with an empty field in enhanced mode shows "..".
TEST(ZipSave, WithoutACurrentFileTheEmptyNameIsRefused) {
  EditorRun run;
  run.folder.Write("define.scv", EnhancedModeSettings());
  run.Run(KeyScript().Key(scan::kAltZ));
  EXPECT_EQ(run.Text(11, 7, 8), "\xC9\xCD SAVE ");
  EXPECT_EQ(PopupText(run, 1, 4, 42), "     >><< IS PROBABLY AN INVALID FILENAME!");
}

}  // namespace
}  // namespace scrivo
