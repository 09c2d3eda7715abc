// F4 MARGIN & TABS: the ruler over the status row, the question, and the edit in place.

#include <gtest/gtest.h>

#include "document_run.h"
#include "../support/key_scripts.h"

namespace scrivo {
namespace {

using testing::Repeated;
using testing::EditorRun;
using testing::Join;

// Feeds scripted keys to an editor and checks how F4 draws, edits and stores the ruler. The small
// key builders are joined into one script, and EditRuler puts an edit between the opening F4 and Y
// and the closing Enter. A script that stops earlier leaves the question or the edit on the screen
// for inspection. WithAt derives an expected ruler from the standard one, while TabStops turns the
// stored stops into a list that can be compared.
const std::string kStandardRuler = "P..T+..T.1....+....2....+....T....+....4....+....5.T..+....6.R";

KeyScript Right(int times) { return Repeated(scan::kRight, times); }
KeyScript Left(int times) { return Repeated(scan::kLeft, times); }
KeyScript Backspaces(int times) {
  KeyScript keys;
  for (int i = 0; i < times; ++i) keys.Char(ctrl::kBackspace);
  return keys;
}
KeyScript Type(std::string_view text) { return KeyScript().Text(text); }

// F4, Y, the edit keys, Enter.
KeyScript EditRuler(const KeyScript& edit) {
  return Join({KeyScript().Key(scan::kF4).Char('Y'), edit, KeyScript().Char(ctrl::kEnter)});
}

// Columns count from 1 as on the ruler, so column 40 changes index 39. The ruler comes in by
// value, which leaves kStandardRuler untouched. A column must lie within the string, since nothing
// checks it here.
std::string WithAt(std::string ruler, std::initializer_list<std::pair<int, char>> changes) {
  for (auto [column, c] : changes) ruler[static_cast<std::size_t>(column - 1)] = c;
  return ruler;
}

// The index into tabStops is the column itself, so entry 0 is skipped. The result is in ascending
// order, and expected lists must be written that way too.
std::vector<int> TabStops(const EditorState& s) {
  std::vector<int> stops;
  for (int c = 1; c <= 80; ++c) {
    if (s.ruler.tabStops[static_cast<std::size_t>(c)] != 0) stops.push_back(c);
  }
  return stops;
}

TEST(MarginsAndTabs, ShowsTheRulerOverTheStatusRowAndAsks) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kF4));
  EXPECT_EQ(run.Text(9, 5, 62), kStandardRuler);
  // The text area begins at screen column 9, so ruler column c stands at 8 + c. The P, the stops
  // and the R are cyan (0x03); the scale between them is brown (0x06).
  for (int column : {1, 4, 8, 30, 52, 62}) EXPECT_EQ(run.Attribute(8 + column, 5), 0x03) << column;
  for (int column : {2, 10, 61}) EXPECT_EQ(run.Attribute(8 + column, 5), 0x06) << column;
  EXPECT_EQ(run.Text(11, 8, 17), "\xC9\xCD MARGIN & TABS ");
  EXPECT_EQ(run.Attribute(12, 9), 0x60);
  EXPECT_EQ(run.Text(12, 9, 53), "The top line now shows where your Right margin, Tabs ");
  EXPECT_EQ(run.Text(12, 14, 53), "active and only the first P and first R will be used.");
  EXPECT_EQ(run.Text(12, 15, 47), "Hit ENTER when you have completed your changes.");
  EXPECT_EQ(run.Text(12, 16, 38), "             Make changes? (Y or N) =>");
  // The prompt starts at column 12 and is 38 characters long, so the cursor waits right behind it
  // at 12 + 38 = 50.
  EXPECT_EQ(run.machine.console().CursorColumn(), 50);
  EXPECT_EQ(run.machine.console().CursorRow(), 16);
}

TEST(MarginsAndTabs, TheEditOvertypesInYellowAtTheEditPosition) {
  EditorRun run;
  // Three steps right lead from ruler column 1 to 4, which is screen column 12. There is no Enter,
  // so the edit is still open when the screen is read.
  run.Run(Join({KeyScript().Key(scan::kF4).Char('Y'), Right(3), Type("5")}));
  EXPECT_EQ(run.Text(12, 5, 1), "5");
  EXPECT_EQ(run.Attribute(12, 5), 0x0E);
  EXPECT_EQ(run.machine.console().CursorColumn(), 13);
  EXPECT_EQ(run.machine.console().CursorRow(), 5);
}

TEST(MarginsAndTabs, EditsAndWhatTheyMean) {
  struct Case {
    const char* what;
    KeyScript edit;
    std::string ruler;
    int rightMargin, printerOffset;
    std::vector<int> tabs;
  };
  const std::vector<int> standardTabs{4, 8, 30, 52};
  // Edits start at column 1, and a typed character moves one column on. In the first case
  // Right(39) leads to 40, the R moves on to 41, Right(9) leads to 50, that R to 51, and Right(11)
  // to 62, where the old R is wiped out. In the Backspace case "+++" ends at 4, two Backspaces
  // lead to 2, and Left(3) stops at 1. In the ignored-keys case the T lands on column 3, which
  // shows that ignored keys do not move the position either.
  const Case cases[] = {
      {"the first R counts",
       Join({Right(39), Type("R"), Right(9), Type("R"), Right(11), Type(".")}),
       WithAt(kStandardRuler, {{40, 'R'}, {50, 'R'}, {62, '.'}}), 40, 1, standardTabs},
      {"no R left: one at the last column", Join({Right(61), Type(".")}), kStandardRuler, 62, 1,
       standardTabs},
      {"a T over the P: the P comes back and the T is lost", Type("T"), kStandardRuler, 62, 1,
       standardTabs},
      {"the P moved", Join({Type("T"), Right(8), Type("P")}),
       WithAt(kStandardRuler, {{1, 'T'}, {10, 'P'}}), 62, 10, {1, 4, 8, 30, 52}},
      {"lower case, 0 and Esc are ignored", Join({Right(2), Type("trp0\x1BT")}),
       WithAt(kStandardRuler, {{3, 'T'}}), 62, 1, {3, 4, 8, 30, 52}},
      {"Backspace and Left move back, never past column 1",
       Join({Type("+++"), Backspaces(2), Left(3), Type("..P")}),
       WithAt(kStandardRuler, {{1, '.'}, {2, '.'}, {3, 'P'}}), 62, 3, standardTabs},
      {"a T behind the margin is a stop Tab never reaches",
       Join({Right(39), Type("R"), Right(14), Type("T")}),
       WithAt(kStandardRuler, {{40, 'R'}, {55, 'T'}}), 40, 1, {4, 8, 30, 52, 55}},
      {"the last column takes every further character",
       Join({Right(39), Type("R"), Right(40), Type("T5")}),
       WithAt(kStandardRuler, {{40, 'R'}, {62, '5'}}), 40, 1, standardTabs},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.Run(EditRuler(c.edit));
    EditorState& s = run.state;
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.ruler.rulerLine.str(), c.ruler);
    EXPECT_EQ(s.ruler.rightMargin, c.rightMargin);
    EXPECT_EQ(s.ruler.printerOffset, c.printerOffset);
    EXPECT_EQ(TabStops(s), c.tabs);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
  }
}

TEST(MarginsAndTabs, AnRInColumnOneWithoutAPLeavesNoRUntilTheNextTime) {
  EditorRun run;
  // The dot at column 62 removes the only R without moving on, so 61 Backspaces lead exactly to
  // column 1, where the new R overtypes the P.
  run.Run(EditRuler(Join({Right(61), Type("."), Backspaces(61), Type("R")})));
  EXPECT_EQ(run.state.ruler.rightMargin, 1);
  // The R in column 1 has set the margin to 1, but the P that was put back stands in its place.
  // The line therefore holds no R at all.
  EXPECT_EQ(run.state.ruler.rulerLine.str(), WithAt(kStandardRuler, {{62, '.'}}));
  // Answering no is enough to bring back the R at column 62; no edit is needed.
  run.Continue(KeyScript().Key(scan::kF4).Char('n'));
  EXPECT_EQ(run.state.ruler.rightMargin, 62);
  EXPECT_EQ(run.state.ruler.rulerLine.str(), kStandardRuler);
}

TEST(MarginsAndTabs, ARulerWithoutAnRShowsItsPInColumnOne) {
  EditorRun run;
  run.Run(Join({EditRuler(Join({Right(61), Type("."), Backspaces(61), Type("R")})),
                KeyScript().Key(scan::kF4)}));
  EXPECT_EQ(run.Text(9, 5, 1), "P");
  EXPECT_EQ(run.Attribute(9, 5), 0x03);
  // The ruler is drawn as it was stored. While the question is still open, column 62 shows the dot
  // and not yet a new R.
  EXPECT_EQ(run.Text(9 + 61, 5, 1), ".");
}

TEST(MarginsAndTabs, OnlyYOrYesEditsTheStatusRowIsRedrawnAlways) {
  const KeyScript answers[] = {KeyScript().Char('n'), KeyScript().Char(ctrl::kEscape),
                               KeyScript().Char(ctrl::kEnter),
                               KeyScript().Key(scan::kShiftF6) /* its scan code is the letter Y */,
                               KeyScript().Key(scan::kF4)};
  for (const KeyScript& answer : answers) {
    EditorRun run;
    run.Run(Join({KeyScript().Key(scan::kF4), answer}));
    EXPECT_EQ(run.state.ruler.rulerLine.str(), kStandardRuler);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    EXPECT_EQ(run.Text(9, 5, 17), "Thu  Jan  5, 1989");
    // These 18 characters end at column 70, where the ruler had its R, so a leftover of the ruler
    // at the right end would be noticed.
    EXPECT_EQ(run.Text(53, 5, 18), "row:   1 col:  1  ");
    EXPECT_EQ(run.Attribute(70, 5), 0x70);
    EXPECT_EQ(run.Text(11, 8, 8), std::string(8, ' '));  // the popup is closed
  }
}

TEST(MarginsAndTabs, TheRulerShowsStopsInCyanOnlyUpToTheMargin) {
  EditorRun run;
  run.Run(Join({EditRuler(Join({Right(39), Type("R")})), KeyScript().Key(scan::kF4)}));
  EXPECT_EQ(run.Attribute(8 + 30, 5), 0x03);
  EXPECT_EQ(run.Attribute(8 + 40, 5), 0x03);
  EXPECT_EQ(run.Text(8 + 52, 5, 1), "T");
  EXPECT_EQ(run.Attribute(8 + 52, 5), 0x06);
  // The old R at column 62 is still in the line, but the first R at 40 is the margin, so this one
  // gets the colour of the scale.
  EXPECT_EQ(run.Attribute(8 + 62, 5), 0x06);
}

TEST(MarginsAndTabs, FullScreenRulerRunsAcrossAllEightyColumns) {
  EditorRun run({"~"});
  run.Run(KeyScript().Key(scan::kF4));
  // With the whole screen in use, ruler column and screen column are the same. The R moves out to
  // column 80, and the scale fills column 62.
  EXPECT_EQ(run.Text(1, 2, 80),
            "P..T+..T.1....+....2....+....T....+....4....+....5.T..+....6....+....7....+....R");
  EXPECT_EQ(run.Attribute(80, 2), 0x03);
}

}  // namespace
}  // namespace scrivo
