// ENTER, Del and Backspace with the joining of lines, Alt/E and F6.

#include <gtest/gtest.h>

#include "../support/document_lines.h"
#include "editing_run.h"

namespace scrivo {
namespace {

using testing::BufferLimitShown;
using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectDocument;
using testing::ExpectWindowShows;
using testing::Frame;
using testing::kMarginTwenty;
using testing::NumberedLines;
using testing::StartWith;
using testing::WriteSettings;


using Lines = std::vector<std::string>;

// Margin 20, tab stops 5 and 10.
void StartWithMarginTwenty(EditorRun& run, const Lines& lines) {
  WriteSettings(run, Frame{}, kMarginTwenty);
  StartWith(run, lines);
}

TEST(NewLine, EnterSplitsTheLineAtTheCursor) {
  struct Case {
    const char* what;
    KeyScript keys;
    Lines after;
  };
  // The cursor column splits the text: two Rights put it on column 3, so "ab" stays and "c" goes
  // down. Tab puts it on column 5, beyond the three characters, and the upper line keeps its text
  // without being filled up with blanks.
  const Case cases[] = {
      {"in column 1 a single blank stays above the text", KeyScript(),
       {" ", "abc", "next"}},
      {"inside the text", KeyScript().Keys({scan::kRight, scan::kRight}), {"ab", "c", "next"}},
      {"behind the text the new line is empty", KeyScript().Char(ctrl::kTab), {"abc", "", "next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWithMarginTwenty(run, {"abc", "next"});
    // The case is const and Char adds to the script it is called on, so a copy takes the ENTER.
    run.Continue(KeyScript(c.keys).Char(ctrl::kEnter));
    ExpectDocument(run, c.after);
    ExpectCursor(run, 2, 1, 2);
    ExpectWindowShows(run, 1);
  }
}

TEST(NewLine, EnterInColumnOneDuringABlockCopyInsertsTheSourceLine) {
  EditorRun run;
  StartWithMarginTwenty(run, {"one", "two", "three"});
  run.state.blockTransfer.copyingBlock = true;
  run.state.blockTransfer.copySourceLine = 1;
  run.Continue(KeyScript().Key(scan::kDown).Char(ctrl::kEnter));
  ExpectDocument(run, {"one", "one", "two", "three"});
  ExpectCursor(run, 3, 1, 3);
  ExpectWindowShows(run, 1);
}

TEST(NewLine, ControlCodesInTheNewLineShowAsCellsAndMoveNothing) {
  EditorRun run;
  // A line feed, a bell and a backspace on the bottom row would move the console's cursor,
  // sound, or scroll the window if the line were sent through the console as text.
  const std::string controls = "a\nb\a\bc";
  Lines lines = NumberedLines(14);
  lines[12] = controls;
  StartWithMarginTwenty(run, lines);
  const int rows = run.state.geometry.textHeight;
  KeyScript keys;
  for (int i = 1; i < rows; ++i) keys.Key(scan::kDown);
  // Sounds made up to here are dropped, so an empty log afterwards speaks for these keys alone.
  run.machine.ClearSoundLog();
  run.Continue(keys.Char(ctrl::kEnter));
  EXPECT_EQ(run.state.line(rows).str(), " ");
  EXPECT_EQ(run.state.line(rows + 1).str(), controls);
  EXPECT_TRUE(run.machine.soundLog().empty());
  ExpectCursor(run, rows + 1, 1, rows);
  ExpectWindowShows(run, 2);
}

// Lines 1..495 hold text; the cursor goes to line 498 and back to 497, so that the window
// shows line 498 under the cursor and the document ends on line 497.
void StartOnLine497AboveTheBottomRow(EditorRun& run) {
  StartWith(run, NumberedLines(495));
  run.Continue(KeyScript().Key(scan::kCtrlPgDn).Keys({scan::kDown, scan::kDown}));
  run.Continue(KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab));
  run.Continue(KeyScript().Keys({scan::kRight, scan::kUp, scan::kHome}).Text("end"));
  ASSERT_EQ(run.state.document.currentLine, 497);
  // ENTER is refused once lastLine is 498, so the split tested from this position depends on 497
  // here.
  ASSERT_EQ(run.state.document.lastLine, 497);
  ASSERT_EQ(run.state.cursorRow, run.state.geometry.textHeight - 1);
}

TEST(NewLine, EnterOnLine497SplitsButTheCursorStays) {
  EditorRun waiting;
  StartOnLine497AboveTheBottomRow(waiting);
  // The warning comes up even for an ENTER that does split the line, as the second editor shows.
  waiting.Continue(KeyScript().Key(scan::kHome).Char(ctrl::kEnter));
  EXPECT_TRUE(BufferLimitShown(waiting));

  EditorRun run;
  StartOnLine497AboveTheBottomRow(run);
  const int rows = run.state.geometry.textHeight;
  run.Continue(KeyScript().Key(scan::kHome).Char(ctrl::kEnter).Char(ctrl::kEscape));
  EXPECT_EQ(run.state.line(497).str(), " ");
  EXPECT_EQ(run.state.line(498).str(), "end");
  EXPECT_EQ(run.state.document.lastLine, 498);
  ExpectCursor(run, 497, 1, rows - 1);
  // The new line is shown on the row under the cursor.
  ExpectWindowShows(run, 497 - rows + 2);

  // ENTER at lastLine 498 is refused before anything moves.
  run.Continue(KeyScript().Key(scan::kDown).Char(ctrl::kEnter).Char(ctrl::kEscape));
  EXPECT_EQ(run.state.line(497).str(), " ");
  EXPECT_EQ(run.state.line(498).str(), "end");
  EXPECT_TRUE(run.state.line(499).empty());
}

// The last line of text, with empty lines above it, is pushed down by ENTER higher up (and by
// the word wrap and the block copy, which split the same way): it must stay inside lastLine,
// or a save would drop it and the next ENTER below write over it.
TEST(NewLine, TextPushedDownStaysInsideTheDocument) {
  struct Case {
    const char* what;
    KeyScript keys;
    Lines after;
  };
  const Case cases[] = {
      {"ENTER", KeyScript().Char(ctrl::kEnter), {" ", "top", "", "", "", "end"}},
      {"two ENTERs", KeyScript().Char(ctrl::kEnter).Char(ctrl::kEnter),
       {" ", " ", "top", "", "", "", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, {"top", "", "", "", "end"});
    run.Continue(c.keys);
    ExpectDocument(run, c.after);
    // lastLine has to grow along with the text although the cursor is far above the end.
    EXPECT_EQ(run.state.document.lastLine, static_cast<int>(c.after.size()));
  }
}

TEST(DeleteCharacter, DelAndBackspaceRemoveOrJoin) {
  struct Case {
    const char* what;
    Lines before;
    KeyScript keys;
    Lines after;
    int column;
    int beeps;
  };
  // The joined text may reach two columns short of the margin: 9 + 9 = 18 characters still fit
  // margin 20, while 10 + 9 = 19 are refused. In the gap the next line starts at the cursor: Tab
  // stands on column 5, so one blank fills column 4 behind "abc". Backspace first steps back, from
  // 6 to 5, and joins there.
  const Case cases[] = {
      {"Del removes the character under the cursor", {"abcdef", "x"},
       KeyScript().Keys({scan::kRight, scan::kRight, scan::kDel}), {"abdef", "x"}, 3, 0},
      {"Del behind the text joins the next line", {"abc", "def", "ghi"},
       KeyScript().Keys({scan::kEnd, scan::kDel}), {"abcdef", "ghi"}, 4, 0},
      {"Del in the gap joins at the cursor, filling with blanks", {"abc", "def", "ghi"},
       KeyScript().Char(ctrl::kTab).Key(scan::kDel), {"abc def", "ghi"}, 5, 0},
      {"Del joins when the lines just fit", {"abcdefghi", "jklmnopqr"},
       KeyScript().Keys({scan::kEnd, scan::kDel}), {"abcdefghijklmnopqr"}, 10, 0},
      {"Del beeps when the next line would not fit", {"abcdefghij", "klmnopqrs"},
       KeyScript().Keys({scan::kEnd, scan::kDel}), {"abcdefghij", "klmnopqrs"}, 11, 1},
      {"Backspace removes the character before the cursor", {"abc", "x"},
       KeyScript().Key(scan::kEnd).Char(ctrl::kBackspace), {"ab", "x"}, 3, 0},
      {"Backspace in the gap joins at the new column", {"abc", "def"},
       KeyScript().Char(ctrl::kTab).Key(scan::kRight).Char(ctrl::kBackspace), {"abc def"}, 5, 0},
      {"Backspace in column 1 does nothing", {"abc", "def"},
       KeyScript().Key(scan::kRight).Key(scan::kLeft).Char(ctrl::kBackspace), {"abc", "def"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWithMarginTwenty(run, c.before);
    run.Continue(c.keys);
    ExpectDocument(run, c.after);
    // The count runs from the start of the editor, so starting up has to be silent too.
    EXPECT_EQ(run.machine.BeepCount(), c.beeps);
    ExpectCursor(run, 1, c.column, 1);
    ExpectWindowShows(run, 1);
  }
}

TEST(DeleteCharacter, JoinOnLine497IsRefusedWithABeep) {
  const std::pair<const char*, KeyScript> joins[] = {
      {"Del behind the text", KeyScript().Keys({scan::kEnd, scan::kDel})},
      {"Backspace in the gap", KeyScript().Keys({scan::kEnd, scan::kRight}).Char(ctrl::kBackspace)},
  };
  for (const auto& [what, keys] : joins) {
    SCOPED_TRACE(what);
    EditorRun run;
    // The two lines together have 12 characters, well inside the default margin, so it is the line
    // number and not the length that refuses the join.
    Lines lines = NumberedLines(497);
    lines.push_back("tail");
    StartWith(run, lines);
    run.Continue(KeyScript().Key(scan::kCtrlPgDn).Key(scan::kUp));
    ASSERT_EQ(run.state.document.currentLine, 497);
    run.Continue(keys);
    EXPECT_EQ(run.machine.BeepCount(), 1);
    EXPECT_EQ(run.state.line(497).str(), "line 497");
    EXPECT_EQ(run.state.line(498).str(), "tail");
    EXPECT_EQ(run.state.document.currentLine, 497);
    ExpectWindowShows(run, 498 - run.state.geometry.textHeight + 1);
  }
}

TEST(EraseToLineEnd, AltEKeepsWhatStandsBeforeTheCursor) {
  // Alt/E in column n leaves the first n - 1 characters: column 3 leaves 2, column 5 leaves 4.
  // Column 10 is behind the text, so there is nothing to erase and the line is not padded.
  const std::pair<KeyScript, const char*> cases[] = {
      {KeyScript().Keys({scan::kRight, scan::kRight, scan::kAltE}), "ab"},
      {KeyScript().Key(scan::kAltE), ""},
      {KeyScript().Char(ctrl::kTab).Key(scan::kAltE), "abcd"},
      {KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Key(scan::kAltE), "abcdef"},
  };
  for (const auto& [keys, expected] : cases) {
    SCOPED_TRACE(expected);
    EditorRun run;
    StartWithMarginTwenty(run, {"abcdef", "x"});
    run.Continue(keys);
    ExpectDocument(run, {expected, "x"});
    ExpectWindowShows(run, 1);
  }
}

TEST(DeleteLine, F6RemovesTheLineAndRedrawsTheRowsBelow) {
  EditorRun run;
  StartWithMarginTwenty(run, {"one", "two", "three", "four", "five"});
  // The marks are set directly in the document, and Ctrl/PgUp at the head of the script shows the
  // rows again with them.
  run.state.document.block.blockBegin = 2;
  run.state.document.block.blockEnd = 4;
  run.Continue(KeyScript().Key(scan::kCtrlPgUp).Key(scan::kDown).Key(scan::kEnd).Key(scan::kF6));
  ExpectDocument(run, {"one", "three", "four", "five"});
  // On the block's first line: the block shrinks from the bottom.
  EXPECT_EQ(run.state.document.block.blockBegin, 2);
  EXPECT_EQ(run.state.document.block.blockEnd, 3);
  // End had put the cursor in column 4 behind "two", and the deletion leaves it there although
  // "three" is longer.
  ExpectCursor(run, 2, 4, 2);
  ExpectWindowShows(run, 1);
  const EditorState& s = run.state;
  // Row 4 was inside the block before and has to turn back to plain text; rows 2 and 3 now show
  // "three" and "four".
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(run.Attribute(s.geometry.frameLeft + 1, s.geometry.frameTop + 1 + row),
              row == 2 || row == 3 ? kBlockAttribute : kTextAttribute)
        << "row " << row;
  }
}

}  // namespace
}  // namespace scrivo
