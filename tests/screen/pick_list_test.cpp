/*
 * These tests drive a PickList on a headless machine and read the result back from its screen,
 * both text and colours. The list shows entries in three columns and nine rows, 27 at a time, and
 * scrolls by whole rows. The fixture owns the table and the count, and the list changes both in
 * place when an entry is removed. Open must come first in a test, since it fills the table,
 * creates the list and draws it.
 */
#include "screen/pick_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

// ErrorsConfig sets no colours, so these are the defaults of PickListConfig.
constexpr std::uint8_t kNormal = 0x30;
constexpr std::uint8_t kHighlight = 0x03;

// "w01", "w02", ...: three characters, so a cell's text names its entry.
std::string Name(int i) { return (i < 10 ? "w0" : "w") + std::to_string(i); }

// The variant that stays on the same entry number after a removal and rewrites the count in the
// frame. With the title's text starting at column 14, its " 30" stands in columns 31 to 33, where
// the three-cell count is written.
PickListConfig ErrorsConfig() {
  PickListConfig config;
  config.title = "POSSIBLE ERRORS:  30";
  config.showListClears = false;
  config.showListKeepsHighlight = true;
  config.countColumn = 31;
  config.countRow = 7;
  return config;
}

// The two showList flags keep their defaults here: after a removal the area is cleared and the bar
// starts again on entry 1. No place for a count is given.
PickListConfig DirectoryConfig() {
  PickListConfig config;
  config.normalAttribute = 0x50;
  config.highlightAttribute = 0x0E;
  config.frameAttribute = 0x1E;
  config.title = "DIRECTORY C:/";
  return config;
}

class PickListTest : public ::testing::Test {
 protected:
  PickListTest() : machine(folder.path()), toolkit(machine) { toolkit.InitWindowStack(25); }

  // Entries are numbered from 1 and slot 0 of the table stays unused, so `entries` may be at most
  // kPickListEntries. The list is given the member `count`, not the parameter, so that a test can
  // see it change.
  PickList& Open(int entries, PickListConfig config = ErrorsConfig()) {
    count = entries;
    for (int i = 1; i <= entries; ++i) table[static_cast<std::size_t>(i)] = Name(i);
    list = std::make_unique<PickList>(toolkit, machine.console(), config, table, count);
    list->OpenPopup();
    list->ShowList();
    return *list;
  }

  // The three cells of a screen row, blank where no entry stands.
  void ExpectRow(int row, const std::string& a, const std::string& b, const std::string& c) {
    // The columns are 17 cells apart. An empty name demands three blanks, so text left over from
    // an earlier drawing fails the check.
    EXPECT_EQ(machine.Text(14, row, 3), a.empty() ? "   " : a) << "row " << row;
    EXPECT_EQ(machine.Text(31, row, 3), b.empty() ? "   " : b) << "row " << row;
    EXPECT_EQ(machine.Text(48, row, 3), c.empty() ? "   " : c) << "row " << row;
  }

  // The bar is on this entry at this place, and nowhere else in the area.
  void ExpectBar(int index, int column, int row, std::uint8_t highlight = kHighlight) {
    EXPECT_EQ(list->highlightIndex(), index);
    EXPECT_EQ(list->highlightColumn(), column);
    EXPECT_EQ(list->highlightRow(), row);
    // This holds only while entry n is still called Name(n). After a removal the entries behind
    // the gap have moved up, so those tests check the bar's cells themselves.
    EXPECT_EQ(machine.Text(column, row, 3), Name(index));
    // A name is three cells long, so three highlighted cells in the whole area mean one bar and no
    // remains of an old one.
    int highlighted = 0;
    for (int r = 8; r <= 16; ++r) {
      for (int x = 12; x <= 65; ++x) highlighted += machine.Attribute(x, r) == highlight ? 1 : 0;
    }
    EXPECT_EQ(highlighted, 3);
    EXPECT_EQ(machine.Attribute(column, row), highlight);
  }

  void Repeat(int times, void (PickList::*move)()) {
    // unique_ptr has no `->*`, hence the get().
    for (int i = 0; i < times; ++i) (list.get()->*move)();
  }

  // The order of the members matters: the machine needs the folder and the toolkit needs the
  // machine. The list comes last so that it is destroyed before the things it was built on.
  testing::TempFolder folder;
  HeadlessMachine machine;
  WindowToolkit toolkit;
  std::array<Text<36>, kPickListEntries + 1> table{};
  int count = 0;
  std::unique_ptr<PickList> list;
};

TEST_F(PickListTest, ShowListDrawsTwentySevenEntriesAndHighlightsTheFirst) {
  Open(30);
  ExpectRow(8, "w01", "w02", "w03");
  ExpectRow(16, "w25", "w26", "w27");
  ExpectBar(1, 14, 8);
  EXPECT_EQ(machine.Attribute(31, 8), kNormal);
  EXPECT_EQ(machine.console().WhereX(), 1);
  EXPECT_EQ(machine.console().WhereY(), 1);
}

// `before` brings the bar to its starting place and may be null; `move` is the step under test.
// The last three fields are the expected entry and its screen cell.
struct MoveCase {
  const char* name;
  int entries;
  std::function<void(PickList&)> before;
  std::function<void(PickList&)> move;
  int index, column, row;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PickListMoves : public PickListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMoves, BarEndsWhereTheRulesSay) {
  const MoveCase& c = GetParam();
  PickList& l = Open(c.entries);
  // Calling an empty std::function would throw.
  if (c.before) c.before(l);
  c.move(l);
  ExpectBar(c.index, c.column, c.row);
}

// Right goes on to the next row after the third column, so n steps from entry 1 reach entry n + 1,
// while a step down adds 3.
void Rights(PickList& l, int n) { for (int i = 0; i < n; ++i) l.ListRight(); }
void Downs(PickList& l, int n) { for (int i = 0; i < n; ++i) l.ListDown(); }

// With 5 entries, down from 2 reaches 5, but down from 3 would need a sixth and does nothing.
// Entry 28 opens the tenth list row, so reaching it scrolls the list by one and the bar stays on
// screen row 16. With 29 entries, down from 27 finds no entry 30: the list still scrolls to show
// 28 and 29, and the bar stays on 27, now on row 15. With 30 entries, paging down ends on 28, in
// the last row.
INSTANTIATE_TEST_SUITE_P(
    Moves, PickListMoves,
    ::testing::Values(
        MoveCase{"FiveDownFromTwoReachesFive", 5, [](PickList& l) { l.ListRight(); },
                 [](PickList& l) { l.ListDown(); }, 5, 31, 9},
        MoveCase{"FiveDownFromThreeDoesNothing", 5, [](PickList& l) { Rights(l, 2); },
                 [](PickList& l) { l.ListDown(); }, 3, 48, 8},
        MoveCase{"UpOnTheFirstRowDoesNothing", 30, [](PickList& l) { Rights(l, 2); },
                 [](PickList& l) { l.ListUp(); }, 3, 48, 8},
        MoveCase{"LeftOnEntryOneDoesNothing", 30, nullptr, [](PickList& l) { l.ListLeft(); }, 1,
                 14, 8},
        MoveCase{"RightAtTheLastEntryDoesNothing", 5, [](PickList& l) { Rights(l, 4); },
                 [](PickList& l) { l.ListRight(); }, 5, 31, 9},
        MoveCase{"LeftFromSlotZeroGoesToTheRowAbove", 30, [](PickList& l) { Rights(l, 3); },
                 [](PickList& l) { l.ListLeft(); }, 3, 48, 8},
        MoveCase{"RightFromTwentySevenScrolls", 30, [](PickList& l) { Rights(l, 26); },
                 [](PickList& l) { l.ListRight(); }, 28, 14, 16},
        MoveCase{"ThirtyDownFromTwentySixScrollsToTwentyNine", 30,
                 [](PickList& l) { l.ListRight(); Downs(l, 8); },
                 [](PickList& l) { l.ListDown(); }, 29, 31, 16},
        MoveCase{"TwentyNineDownFromTwentySevenKeepsTheEntry", 29,
                 [](PickList& l) { Rights(l, 2); Downs(l, 8); },
                 [](PickList& l) { l.ListDown(); }, 27, 48, 15},
        MoveCase{"PageDownStopsAtTheLastFullRow", 30, nullptr,
                 [](PickList& l) { l.ListPageDown(); l.ListPageDown(); }, 28, 14, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickListTest, RightFromTwentySevenDrawsTheNextRowOnTheBottom) {
  Open(30);
  Repeat(26, &PickList::ListRight);
  // Entry 27 moves up to row 15 with the scroll and must lose its highlight on the way.
  list->ListRight();
  ExpectRow(8, "w04", "w05", "w06");
  ExpectRow(16, "w28", "w29", "w30");
  EXPECT_EQ(machine.Attribute(48, 15), kNormal);  // w27, no longer highlighted
}

TEST_F(PickListTest, TwentyNineEntriesLeaveTheLastCellBlankAfterTheScroll) {
  Open(29);
  Repeat(2, &PickList::ListRight);
  // Eight steps lead from entry 3 to 27; the ninth only scrolls. The last cell of the bottom row,
  // where w27 stood, must then be blanked, because there is no entry 30.
  Repeat(9, &PickList::ListDown);
  ExpectRow(16, "w28", "w29", "");
  ExpectRow(15, "w25", "w26", "w27");
}

TEST_F(PickListTest, PageUpFromRowTwelveMovesFourRowsThenScrollsFour) {
  Open(60);
  list->ListRight();
  Repeat(13, &PickList::ListDown);  // entry 41, list row 14 on the bottom row
  ExpectBar(41, 31, 16);
  Repeat(4, &PickList::ListUp);
  ExpectBar(29, 31, 12);
  // A page is eight list rows, or 24 entries: 29 - 24 = 5. The bar climbs four rows to the top of
  // the area, and the other four are made by scrolling.
  list->ListPageUp();
  ExpectBar(5, 31, 8);
  ExpectRow(8, "w04", "w05", "w06");
  ExpectRow(16, "w28", "w29", "w30");
  list->ListPageUp();  // one list row remains above
  ExpectBar(2, 31, 8);
  ExpectRow(8, "w01", "w02", "w03");
  ExpectRow(9, "w04", "w05", "w06");
}

TEST_F(PickListTest, RemoveEntryKeepsTheEntryNumberAndRewritesTheCount) {
  Open(30);
  Repeat(4, &PickList::ListRight);  // entry 5
  list->RemoveEntry();
  EXPECT_EQ(count, 29);
  // The entries behind the gap move up by one and the freed slot 30 is emptied. The bar stays on
  // number 5, which is now w06.
  EXPECT_EQ(table[5], "w06");
  EXPECT_TRUE(table[30].empty());
  EXPECT_EQ(list->highlightIndex(), 5);
  EXPECT_EQ(machine.Text(31, 9, 3), "w06");
  EXPECT_EQ(machine.Attribute(31, 9), kHighlight);
  EXPECT_EQ(machine.Text(31, 7, 3), " 29");
  EXPECT_EQ(machine.Attribute(31, 7), 0x70);
}

TEST_F(PickListTest, RemoveWhileScrolledWalksBackAndLeavesBlankCells) {
  Open(30);
  Repeat(29, &PickList::ListRight);  // entry 30, the last
  list->RemoveEntry();
  EXPECT_EQ(count, 29);
  // Number 30 no longer exists, so the bar steps back to 29 in the same row. The list stays
  // scrolled, with w04 at the top.
  EXPECT_EQ(list->highlightIndex(), 29);  // the new last entry
  EXPECT_EQ(list->highlightRow(), 16);
  ExpectRow(16, "w28", "w29", "");
  ExpectRow(8, "w04", "w05", "w06");
  EXPECT_EQ(machine.Attribute(31, 16), kHighlight);
}

TEST_F(PickListTest, RemoveOnAnEmptyListOnlyBeeps) {
  Open(0);
  // The frame row is copied first, to show that the count in it is not rewritten.
  std::string before = machine.Row(7);
  list->RemoveEntry();
  EXPECT_EQ(machine.BeepCount(), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(machine.Row(7), before);
}

TEST_F(PickListTest, RemoveTheOnlyEntryLeavesAnEmptyArea) {
  Open(1);
  list->RemoveEntry();
  EXPECT_EQ(count, 0);
  ExpectRow(8, "", "", "");
  // The count is right-aligned in three cells, so the blanks also wipe out the longer old number.
  EXPECT_EQ(machine.Text(31, 7, 3), "  0");
}

TEST_F(PickListTest, DirectoryListClearsAndStartsOnEntryOneAgain) {
  Open(10, DirectoryConfig());
  Repeat(6, &PickList::ListRight);
  list->RemoveEntry();
  EXPECT_EQ(count, 9);
  // Entry 1 is still w01, since w07 was removed, so ExpectBar can be used here. The nine names
  // left fill rows 8 to 10 exactly, and row 11, where w10 stood, must be blank.
  ExpectBar(1, 14, 8, 0x0E);
  ExpectRow(11, "", "", "");
  ExpectRow(10, "w08", "w09", "w10");
  EXPECT_EQ(machine.Attribute(14, 9), 0x50);
  EXPECT_EQ(machine.Text(13, 7, 15), " DIRECTORY C:/ ");
}

}  // namespace
}  // namespace scrivo
