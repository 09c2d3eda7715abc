// Names shown as aliases (LETTER~2.SCV) while other processes add and remove files: the
// browser acts on the file it listed, and a document keeps the file it was read from.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../documents/document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::Join;
using testing::PopupText;
using testing::StartWith;

constexpr const char* kAlice = "Letter to Alice.scv";
constexpr const char* kBob = "Letter to Bob.scv";
constexpr const char* kCarol = "Letter to Carol.scv";
constexpr const char* kAaron = "Letter to Aaron.scv";

// Keys, then something another process does to the folder, then the next keys, and so on:
// each change happens when the program asks for the key after the keys before it.
struct Step {
  std::function<void(EditorRun&)> change;
  KeyScript keys;
};

void RunSteps(EditorRun& run, const KeyScript& first, std::vector<Step> steps) {
  std::size_t next = 0;
  run.machine.SetRefill([&run, &steps, &next]() {
    if (next == steps.size()) return KeyScript();
    Step& step = steps[next++];
    step.change(run);
    return step.keys;
  });
  run.Continue(first);
  run.machine.SetRefill(nullptr);
  EXPECT_EQ(next, steps.size()) << "the program stopped asking for keys before the last step";
}

void Create(EditorRun& run, const char* name) {
  run.folder.Write(name, std::string("from ") + name + "\r\n");
}
void Remove(EditorRun& run, const char* name) { std::remove(run.folder.File(name).c_str()); }

// The three letters in the folder (their aliases LETTER~1, ~2 and ~3 in that order) and a
// started editor, in enhanced mode when asked.
void StartWithLetters(EditorRun& run, bool enhanced = false) {
  for (const char* name : {kAlice, kBob, kCarol}) Create(run, name);
  if (enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
  StartWith(run, {"my work"}, 2, "MINE.SCV");
}

std::string Letter(const char* name) { return std::string("from ") + name + "\r\n"; }

// The file's first line with its line end: a save keeps an empty line after the text.
std::string FirstLine(const EditorRun& run, const std::string& name) {
  std::string bytes = run.folder.Read(name);
  return bytes.substr(0, bytes.find("\r\n") + 2);
}

KeyScript F8() { return KeyScript().Key(scan::kF8); }
KeyScript Keys(std::string_view text) { return KeyScript().Text(text); }

TEST(ListedFile, DeleteTwiceDeletesTheTwoLettersListedFirst) {
  EditorRun run;
  StartWithLetters(run);
  auto afterFirst = [](EditorRun& r) {
    EXPECT_FALSE(r.folder.Holds(kAlice));
    EXPECT_TRUE(r.folder.Holds(kBob));
    EXPECT_EQ(r.state.toolkit.windowDepth(), 4) << "no message left open: " << r.Row(10);
    EXPECT_EQ(r.Text(14, 8, 29), "LETTER~2.SCV     LETTER~3.SCV");
  };
  RunSteps(run, Join({F8(), Keys("dy")}), {{afterFirst, Keys("dy")}});
  EXPECT_FALSE(run.folder.Holds(kBob));
  EXPECT_TRUE(run.folder.Holds(kCarol));
  EXPECT_EQ(run.Text(14, 8, 29), "LETTER~3.SCV                 ");
}

// What another process does between F8 and D; D, Y then deletes Alice's letter, the one the
// list showed first, and no other.
struct ChangeCase {
  const char* what;
  std::function<void(EditorRun&)> change;
  std::vector<const char*> kept;
};

TEST(ListedFile, DeleteActsOnTheFileListedWhateverCameOrWentBeforeTheKey) {
  const std::vector<ChangeCase> cases = {
      {"a letter that sorts first comes", [](EditorRun& run) { Create(run, kAaron); },
       {kAaron, kBob, kCarol}},
      {"a letter after it goes", [](EditorRun& run) { Remove(run, kCarol); }, {kBob}},
  };
  for (const ChangeCase& c : cases) {
    EditorRun run;
    StartWithLetters(run);
    RunSteps(run, F8(), {{c.change, Keys("dy")}});
    EXPECT_FALSE(run.folder.Holds(kAlice)) << c.what;
    for (const char* name : c.kept) EXPECT_TRUE(run.folder.Holds(name)) << c.what << ": " << name;
    EXPECT_EQ(run.state.toolkit.windowDepth(), 4) << c.what << ": " << run.Row(10);
  }
}

// Every cell of the screen, its character and its colour.
std::vector<std::string> Cells(const EditorRun& run) {
  std::vector<std::string> cells;
  for (int row = 1; row <= 25; ++row) {
    std::string colours;
    for (int column = 1; column <= 80; ++column) {
      colours += std::to_string(run.Attribute(column, row)) + ",";
    }
    cells.push_back(run.Row(row) + " " + colours);
  }
  return cells;
}

TEST(ListedFile, DOnAFileGoneSinceTheListWasMadeDoesNothing) {
  EditorRun run;
  StartWithLetters(run);
  std::vector<std::string> listed;
  // Bob's letter (LETTER~2.SCV) goes while the list shows it, the bar on it.
  RunSteps(run, Join({F8(), KeyScript().Key(scan::kRight)}),
           {{[&listed](EditorRun& r) {
               listed = Cells(r);
               Remove(r, kBob);
             },
             Keys("d")}});
  EXPECT_EQ(Cells(run), listed);
  EXPECT_EQ(run.Text(14, 8, 29), "LETTER~1.SCV     LETTER~2.SCV");
  EXPECT_EQ(run.machine.BeepCount(), 0);
  EXPECT_TRUE(run.folder.Holds(kCarol));
  EXPECT_TRUE(run.folder.Holds(kAlice));
}

TEST(ListedFile, AFileGoneWhileTheQuestionWaitsIsToldAndNothingIsDeleted) {
  EditorRun run;
  StartWithLetters(run);
  RunSteps(run, Join({F8(), Keys("d")}), {{[](EditorRun& r) { Remove(r, kAlice); }, Keys("y")}});
  EXPECT_EQ(run.Text(16, 10, 25), "That file does not exist!");
  EXPECT_EQ(run.Text(16, 11, 31), "LETTER~1.SCV - nothing deleted.");
  EXPECT_TRUE(run.folder.Holds(kBob));
  EXPECT_TRUE(run.folder.Holds(kCarol));
}

TEST(ListedFile, EnterGetsTheFileListedWhateverCameOrWentBeforeTheKey) {
  EditorRun run;
  StartWithLetters(run);
  RunSteps(run, Join({F8(), KeyScript().Key(scan::kRight)}),
           {{[](EditorRun& r) { Create(r, kAaron); }, KeyScript().Char(ctrl::kEnter).Char('y')}});
  EXPECT_EQ(run.state.line(1).str(), "from Letter to Bob.scv");
  EXPECT_EQ(run.state.currentFileName.str(), "LETTER~2.SCV");

  EditorRun gone;
  StartWithLetters(gone);
  auto told = [](EditorRun& r) {
    EXPECT_EQ(PopupText(r, 6, 1, 19), "  Get: LETTER~2.SCV");
    EXPECT_EQ(PopupText(r, 4, 3, 35), "          That file does not exist!");
  };
  RunSteps(gone, Join({F8(), KeyScript().Key(scan::kRight)}),
           {{[](EditorRun& r) { Remove(r, kBob); }, KeyScript().Char(ctrl::kEnter)},
            {told, Keys(" ")}});
  EXPECT_EQ(gone.state.line(1).str(), "my work");
  EXPECT_EQ(gone.state.currentFileName.str(), "MINE.SCV");
}

// A document got as LETTER~2.SCV (Bob's letter) and changed; then Aaron's letter comes, which
// makes Alice's LETTER~2.SCV when the folder is read again.
struct SaveCase {
  const char* what;
  KeyScript get;
  KeyScript save;
};

TEST(ListedFile, ADocumentGotUnderAnAliasIsSavedToItsOwnFile) {
  const KeyScript fromList = Join({F8(), KeyScript().Key(scan::kRight).Char(ctrl::kEnter).Char('y')});
  const KeyScript typed = Join({KeyScript().Key(scan::kF3), Keys("LETTER~2.SCV\ry")});
  const KeyScript zipSave = KeyScript().Key(scan::kAltZ);
  const KeyScript saveAs = Join({KeyScript().Key(scan::kF2), Keys("letter~2.scv\ry")});
  const std::vector<SaveCase> cases = {
      {"got from the list, Zip Save", fromList, zipSave},
      {"got from the list, F2 under its name", fromList, saveAs},
      {"got by F3, Zip Save", typed, zipSave},
      {"got by F3, F2 under its name", typed, saveAs},
  };
  for (const SaveCase& c : cases) {
    EditorRun run;
    StartWithLetters(run, true);
    RunSteps(run, c.get, {{[](EditorRun& r) {
                             Create(r, kAaron);
                             r.state.document.ReplaceLine(1, "Bob, changed");
                           },
                           c.save}});
    EXPECT_EQ(FirstLine(run, kBob), "Bob, changed\r\n") << c.what;
    EXPECT_EQ(run.folder.Read(kAlice), Letter(kAlice)) << c.what;
    EXPECT_EQ(run.folder.Read(kAaron), Letter(kAaron)) << c.what;
    EXPECT_FALSE(run.folder.Holds("LETTER~2.SCV")) << c.what;
  }
}

TEST(ListedFile, AnAliasedDocumentWhoseFileWentIsSavedUnderItsOwnName) {
  EditorRun run;
  StartWithLetters(run, true);
  const KeyScript get = Join({F8(), KeyScript().Key(scan::kRight).Char(ctrl::kEnter).Char('y')});
  RunSteps(run, get, {{[](EditorRun& r) { Remove(r, kBob); }, KeyScript().Key(scan::kAltZ)}});
  EXPECT_EQ(FirstLine(run, kBob), Letter(kBob));
  EXPECT_EQ(run.folder.Read(kCarol), Letter(kCarol));
  EXPECT_FALSE(run.folder.Holds("LETTER~2.SCV"));
}

TEST(ListedFile, AnAliasedDocumentKeepsItsFileInAnotherFolder) {
  EditorRun run;
  run.folder.MakeFolder("other");
  run.folder.Write("other/Letter to Xavier.scv", "Xavier's\r\n");
  StartWithLetters(run, true);
  // Alice's letter is LETTER~1.SCV here, Xavier's is in the other folder.
  run.Continue(Join({F8(), Keys("\ry"), KeyScript().Char(ctrl::kCtrlP), Keys("other\r "),
                     KeyScript().Key(scan::kAltZ)}));
  EXPECT_EQ(run.state.currentFileName.str(), "LETTER~1.SCV");
  EXPECT_EQ(run.folder.Read("other/Letter to Xavier.scv"), "Xavier's\r\n");
  EXPECT_EQ(FirstLine(run, kAlice), Letter(kAlice));
  EXPECT_FALSE(run.folder.Holds("other/LETTER~1.SCV"));

  // A plain name is a name of whatever folder is current, as on DOS.
  EditorRun plain;
  plain.folder.MakeFolder("other");
  plain.folder.Write("NOTES.TXT", "here\r\n");
  plain.folder.Write("define.scv", EnhancedModeSettings());
  StartWith(plain, {"my work"}, 2, "MINE.SCV");
  plain.Continue(Join({KeyScript().Key(scan::kF3), Keys("NOTES.TXT\ry"),
                       KeyScript().Char(ctrl::kCtrlP), Keys("other\r "),
                       KeyScript().Key(scan::kAltZ)}));
  EXPECT_EQ(plain.folder.Read("NOTES.TXT"), "here\r\n");
  EXPECT_EQ(FirstLine(plain, "other/NOTES.TXT"), "here\r\n");
}

TEST(ListedFile, SavingUnderAnotherAliasWritesTheFileItNamesNow) {
  EditorRun run;
  StartWithLetters(run, true);
  run.Continue(Join({F8(), Keys("\ry")}));  // Alice's letter
  run.state.document.ReplaceLine(1, "for Carol");
  run.Continue(Join({KeyScript().Key(scan::kF2), Keys("LETTER~3.SCV\ry")}));
  EXPECT_EQ(FirstLine(run, kCarol), "for Carol\r\n");
  EXPECT_EQ(run.folder.Read(kAlice), Letter(kAlice));
  // The document now belongs to Carol's letter.
  RunSteps(run, KeyScript(), {{[](EditorRun& r) {
                                 Remove(r, kAlice);
                                 r.state.document.ReplaceLine(1, "for Carol again");
                               },
                               KeyScript().Key(scan::kAltZ)}});
  EXPECT_EQ(FirstLine(run, kCarol), "for Carol again\r\n");
  EXPECT_FALSE(run.folder.Holds(kAlice));
}

TEST(ListedFile, DRefusesANameWithItsPathOf80CharactersOrMoreAndSaysWhy) {
  EditorRun run;
  const std::string deep =
      "a-rather-long-folder-name/with-another-long-folder-inside-it/and-a-third-one";
  run.folder.MakeFolder(deep);
  run.folder.Write(deep + "/FILE.SCV", "deep\r\n");
  ASSERT_GT(deep.size() + 9, 80u);
  StartWith(run, {"my work"}, 2, "MINE.SCV");
  auto told = [](EditorRun& r) {
    EXPECT_EQ(r.Text(17, 9, 14), " FILE DELETE! ");
    EXPECT_EQ(r.Text(16, 10, 41), "This name with its path is longer than 80");
    EXPECT_EQ(r.Text(16, 11, 36), "characters, so it cannot be deleted.");
    EXPECT_EQ(r.machine.BeepCount(), 1);
  };
  RunSteps(run, Join({KeyScript().Char(ctrl::kCtrlG), Keys(deep + "\r*.SCV\r"), Keys("d")}),
           {{told, Keys("y")}});
  EXPECT_TRUE(run.folder.Holds(deep + "/FILE.SCV"));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);
  EXPECT_EQ(run.Text(14, 8, 12), "FILE    .SCV");
}

}  // namespace
}  // namespace scrivo
