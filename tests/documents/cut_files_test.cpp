// A file that the reading rules cut (lines behind line 497, lines wider than the window, text
// behind a 26) is never written over with the cut text unless the user answers a question
// that names what it loses; a save under another name, and every file that lost nothing, go
// on as before.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::GetNamed;
using testing::Join;
using testing::PopupText;
using testing::SaveAs;

std::string NumberedLines(int count, int wideEvery = 0) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    const bool wide = wideEvery > 0 && n % wideEvery == 0;
    text += "line" + std::to_string(n) + (wide ? std::string(70, 'w') : "") + "\r\n";
  }
  return text;
}

std::string WideLines(int count, std::size_t width) {
  std::string text;
  for (int n = 0; n < count; ++n) text += std::string(width, 'w') + "\r\n";
  return text;
}

struct CutFile {
  const char* kind;
  std::string bytes;
  // The load's warnings, each dismissed with Esc; the last one counts the loss on countRow
  // and waits for Esc on escRow.
  int warnings;
  int countRow;
  std::string count;
  int escRow;
  std::vector<std::string> loss;  // the question's rows 4 on that name what a save loses
};

const CutFile kCutFiles[] = {
    {"more than 497 lines", NumberedLines(600), 1, 7,
     "   103 lines left out; a save over it will ask.", 8, {"  over it loses 103 lines."}},
    {"lines wider than the window", NumberedLines(10, 3), 1, 6,
     "   3 lines cut; a save over this file will ask.", 9,
     {"  over it loses the ends of 3 lines."}},
    {"both", NumberedLines(520, 250), 2, 6, "   1 line cut; a save over this file will ask.", 9,
     {"  over it loses 23 lines and", "  the ends of 1 line."}},
    // Only the text before the 26 is read; the lines behind it are counted all the same, the
    // rest of the line it stands in with them.
    {"text behind a 26", "one\r\ntwo\x1Atwo's end\r\n\r\nthree\r\n\x1A", 1, 5,
     "   3 lines left out; a save over it will ask.", 7, {"  over it loses 3 lines."}},
    // A file is read 4 MB far: its rest counts as one line at least.
    {"longer than the reading's reach", WideLines(100, 50000), 2, 5,
     "   1+ lines left out; a save over it will ask.", 7,
     {"  over it loses 1+ lines and", "  the ends of 84 lines."}},
};

constexpr std::string_view kQuestion = "  This file was cut short when it was read: a save";

// An enhanced-mode editor that got NAME.TXT holding `bytes`, its warnings dismissed.
void GetCutFile(EditorRun& run, const CutFile& c) {
  run.folder.Write("define.scv", EnhancedModeSettings());
  run.folder.Write("NAME.TXT", c.bytes);
  KeyScript keys = Join({GetNamed("NAME.TXT"), KeyScript().Char('Y')});
  for (int i = 0; i < c.warnings; ++i) keys.Char(ctrl::kEscape);
  run.Run(keys);
  ASSERT_EQ(run.machine.KeysLeft(), 0u);
}

// The inside of the SAVE popup, rows 3 to 6, where the keys ran out the first time; then
// `answer` is typed.
std::vector<std::string> RowsAtFirstQuestion(EditorRun& run, const KeyScript& keys,
                                             const KeyScript& answer) {
  std::vector<std::string> rows;
  bool asked = false;
  run.machine.SetRefill([&] {
    if (asked) return KeyScript();
    asked = true;
    for (int row = 3; row <= 6; ++row) rows.push_back(PopupText(run, 1, row, 53));
    return answer;
  });
  run.Continue(keys);
  run.machine.SetRefill(nullptr);
  return rows;
}

bool StartsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The question's first row stands one column in, behind the popup's usual margin.
bool AsksAboutTheCut(const std::vector<std::string>& rows) {
  return !rows.empty() && StartsWith(rows[0], " " + std::string(kQuestion));
}

// Alt/Z, and F2 to the file's own name (its overwrite question answered Y).
const std::pair<const char*, KeyScript> kSavesOverIt[] = {
    {"Alt/Z", KeyScript().Key(scan::kAltZ)},
    {"F2 to its name", Join({SaveAs("NAME.TXT"), KeyScript().Char('Y')})},
};

// Runs `check` on an editor that got each cut file, once for each way of saving over it.
void ForEachCutFileAndSave(
    const std::function<void(EditorRun&, const CutFile&, const KeyScript&)>& check) {
  for (const CutFile& c : kCutFiles) {
    for (const auto& [how, save] : kSavesOverIt) {
      SCOPED_TRACE(std::string(c.kind) + ", " + how);
      EditorRun run;
      GetCutFile(run, c);
      check(run, c, save);
    }
  }
}

TEST(CutFiles, TheLoadWarningCountsTheLossAndSaysASaveWillAsk) {
  for (const CutFile& c : kCutFiles) {
    SCOPED_TRACE(c.kind);
    EditorRun run;
    run.folder.Write("define.scv", EnhancedModeSettings());
    run.folder.Write("NAME.TXT", c.bytes);
    KeyScript keys = Join({GetNamed("NAME.TXT"), KeyScript().Char('Y')});
    for (int i = 1; i < c.warnings; ++i) keys.Char(ctrl::kEscape);
    run.Run(keys);
    EXPECT_EQ(PopupText(run, 1, 1, 13), "  \"NAME.TXT\" ");
    EXPECT_EQ(PopupText(run, 1, c.countRow, static_cast<int>(c.count.size())), c.count);
    EXPECT_EQ(PopupText(run, 1, c.escRow, 36), "   Hit ESC to continue............  ");
  }
}

TEST(CutFiles, ASaveOverTheFileAsksNamingTheLossAndNoKeepsTheFile) {
  ForEachCutFileAndSave([](EditorRun& run, const CutFile& c, const KeyScript& save) {
    // Esc, Enter and an extended key are no answer but "no" as well.
    for (const KeyScript& no : {KeyScript().Char('n'), KeyScript().Char(ctrl::kEscape),
                                KeyScript().Char(ctrl::kEnter), KeyScript().Key(scan::kF2)}) {
      const std::vector<std::string> rows = RowsAtFirstQuestion(run, save, no);
      ASSERT_EQ(rows.size(), 4u);
      EXPECT_TRUE(AsksAboutTheCut(rows)) << rows[0];
      for (std::size_t i = 0; i < c.loss.size(); ++i) {
        EXPECT_TRUE(StartsWith(rows[i + 1], c.loss[i])) << rows[i + 1];
      }
      EXPECT_TRUE(StartsWith(rows[c.loss.size() + 1],
                             "         Write the cut text over it all the same?"));
      EXPECT_TRUE(run.folder.Read("NAME.TXT") == c.bytes);
      EXPECT_EQ(run.state.currentFileName.str(), "NAME.TXT");
      EXPECT_EQ(run.machine.KeysLeft(), 0u);
    }
  });
}

TEST(CutFiles, YesWritesTheCutTextOnceAndThenTheFileIsAnyOther) {
  ForEachCutFileAndSave([](EditorRun& run, const CutFile& c, const KeyScript& save) {
    EXPECT_TRUE(AsksAboutTheCut(RowsAtFirstQuestion(run, save, KeyScript().Char('y'))));
    const std::string cutText = run.folder.Read("NAME.TXT");
    EXPECT_TRUE(cutText != c.bytes);
    // Typed and saved again: the file holds all the document had, nothing more is asked.
    run.Continue(Join({KeyScript().Char('X'), save}));
    EXPECT_TRUE(run.folder.Read("NAME.TXT") == "X" + cutText.substr(1));
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    // What the file holds is what the document held.
    run.Continue(SaveAs("COPY.TXT"));
    EXPECT_TRUE(run.folder.Read("NAME.TXT") == run.folder.Read("COPY.TXT"));
  });
}

TEST(CutFiles, ASaveUnderAnotherNameAsksNothingButTheCutFileStaysGuarded) {
  const CutFile& c = kCutFiles[0];
  EditorRun run;
  GetCutFile(run, c);
  // A second name of the same file is the same file.
  ASSERT_EQ(link(run.folder.File("NAME.TXT").c_str(), run.folder.File("ALIAS.TXT").c_str()), 0);
  run.Continue(Join({SaveAs("OTHER.TXT"), KeyScript().Key(scan::kAltZ)}));
  EXPECT_EQ(run.state.currentFileName.str(), "OTHER.TXT");
  const std::string cutText = run.folder.Read("OTHER.TXT");
  EXPECT_EQ(std::count(cutText.begin(), cutText.end(), '\n'), 498);
  EXPECT_EQ(run.machine.BeepCount(), 0);

  for (const char* name : {"NAME.TXT", "ALIAS.TXT"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> rows =
        RowsAtFirstQuestion(run, Join({SaveAs(name), KeyScript().Char('Y')}),
                            KeyScript().Char('N'));
    EXPECT_TRUE(AsksAboutTheCut(rows)) << rows[0];
    EXPECT_TRUE(run.folder.Read("NAME.TXT") == c.bytes);
    EXPECT_EQ(run.state.currentFileName.str(), "OTHER.TXT");
  }
}

TEST(CutFiles, TheStartupFileIsGuardedAlike) {
  EditorRun run({"\"NAME.TXT\""});
  run.folder.Write("define.scv", EnhancedModeSettings());
  run.folder.Write("NAME.TXT", kCutFiles[0].bytes);
  run.Run(KeyScript().Char(ctrl::kEscape));
  const std::vector<std::string> rows =
      RowsAtFirstQuestion(run, KeyScript().Key(scan::kAltZ), KeyScript().Char('N'));
  EXPECT_TRUE(AsksAboutTheCut(rows)) << rows[0];
  EXPECT_TRUE(run.folder.Read("NAME.TXT") == kCutFiles[0].bytes);
}

// Files whose reading lost no text: empty lines behind the limit or behind a 26, and the 26s
// that pad a file's end, are no loss.
TEST(CutFiles, AFileThatLostNothingIsSavedWithoutAQuestion) {
  const std::string files[] = {
      NumberedLines(497) + "\r\n\r\n\r\n",
      "one\r\ntwo\r\n\x1A\x1A\x1A\x1A",
      "one\r\n\x1A\r\n\r\n",
      std::string(62, 'x') + "\r\n",
  };
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes.substr(0, 10));
    EditorRun run;
    run.folder.Write("define.scv", EnhancedModeSettings());
    run.folder.Write("NAME.TXT", bytes);
    run.Run(Join({GetNamed("NAME.TXT"), KeyScript().Char('Y'), KeyScript().Key(scan::kAltZ)}));
    EXPECT_FALSE(run.state.document.cut.any());
    EXPECT_EQ(run.machine.BeepCount(), 0);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    run.Continue(SaveAs("COPY.TXT"));
    EXPECT_TRUE(run.folder.Read("NAME.TXT") == run.folder.Read("COPY.TXT"));
  }
}

// Reset forgets the cut; a Get taken back brings it back with the text it belongs to.
TEST(CutFiles, ResetForgetsTheCutAndUndoGivesItBack) {
  EditorRun reset;
  GetCutFile(reset, kCutFiles[1]);
  reset.Continue(Join({KeyScript().Key(scan::kF9).Char('Y').Text("new"), kSavesOverIt[1].second}));
  EXPECT_EQ(reset.folder.Read("NAME.TXT"), "new\r\n");
  EXPECT_EQ(reset.machine.KeysLeft(), 0u);

  EditorRun undone;
  GetCutFile(undone, kCutFiles[1]);
  undone.Continue(KeyScript().Char(ctrl::kCtrlZ).Key(scan::kAltY));
  const std::vector<std::string> rows =
      RowsAtFirstQuestion(undone, KeyScript().Key(scan::kAltZ), KeyScript().Char('N'));
  EXPECT_TRUE(AsksAboutTheCut(rows)) << rows[0];
  EXPECT_TRUE(undone.folder.Read("NAME.TXT") == kCutFiles[1].bytes);
}

}  // namespace
}  // namespace scrivo
