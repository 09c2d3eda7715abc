/*
 * Takes copies of the editor's document and of its screen, and compares two such copies for the
 * undo tests. A test makes one picture, lets the editor run on, makes another and hands both to
 * the matching comparison; since pictures hold values, later keys do not alter the earlier one.
 * Documents are compared by their equality and the text of a failure is built after it, while
 * screens are compared by building that text, an empty one meaning success. The script helpers
 * just assemble keys, which act once a test gives them to an EditorRun.
 */
#pragma once
// What the undo tests compare: the whole document with the editor's place in it and its
// file, and the whole screen cell by cell.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/editor_run.h"

namespace scrivo::testing {

struct EditorPicture {
  std::vector<std::string> lines;  // 1..500
  int currentLine = 0, lastLine = 0, cursorColumn = 0, cursorRow = 0;
  int blockBegin = 0, blockEnd = 0;
  std::string currentFileName;
  DocumentFormat format;
  std::string originPath;
  // Compares member by member, so a field added above counts at once; Differences names its fields
  // by hand and needs the new one too, or a failure would give no reason.
  friend bool operator==(const EditorPicture&, const EditorPicture&) = default;
};

// The document's text: its lines up to lastLine.
inline std::vector<std::string> TextOf(const EditorPicture& picture) {
  // lastLine is a count from 1, so it serves as the end offset: 3 copies indexes 0 to 2. It must
  // not exceed lines.size().
  return {picture.lines.begin(), picture.lines.begin() + picture.lastLine};
}

inline EditorPicture PictureOf(const EditorState& s) {
  EditorPicture picture;
  // Line n goes to index n - 1. Lines past lastLine are taken too, so text left behind below the
  // document's end shows up as a difference.
  for (int n = 1; n <= kDocumentLines; ++n) picture.lines.push_back(s.line(n).str());
  picture.currentLine = s.document.currentLine;
  picture.lastLine = s.document.lastLine;
  picture.cursorColumn = s.cursorColumn;
  picture.cursorRow = s.cursorRow;
  picture.blockBegin = s.document.block.blockBegin;
  picture.blockEnd = s.document.block.blockEnd;
  picture.currentFileName = s.currentFileName.str();
  picture.format = s.document.format;
  picture.originPath = s.document.origin.posixPath;
  return picture;
}

// Where two pictures differ, for a failure's message.
inline std::string Differences(const EditorPicture& a, const EditorPicture& b) {
  std::ostringstream out;
  for (std::size_t i = 0; i < a.lines.size() && i < b.lines.size(); ++i) {
    if (a.lines[i] != b.lines[i]) {
      out << "line " << i + 1 << ": \"" << a.lines[i] << "\" / \"" << b.lines[i] << "\"\n";
    }
  }
  auto field = [&out](const char* name, auto x, auto y) {
    if (x != y) out << name << ": " << x << " / " << y << "\n";
  };
  field("currentLine", a.currentLine, b.currentLine);
  field("lastLine", a.lastLine, b.lastLine);
  field("cursorColumn", a.cursorColumn, b.cursorColumn);
  field("cursorRow", a.cursorRow, b.cursorRow);
  field("blockBegin", a.blockBegin, b.blockBegin);
  field("blockEnd", a.blockEnd, b.blockEnd);
  field("currentFileName", a.currentFileName, b.currentFileName);
  field("originPath", a.originPath, b.originPath);
  // The format is compared without being printed; field would need a stream operator for it.
  if (!(a.format == b.format)) out << "format differs\n";
  return out.str();
}

inline ::testing::AssertionResult SamePicture(const EditorPicture& seen,
                                              const EditorPicture& wanted) {
  if (seen == wanted) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "seen / wanted:\n" << Differences(seen, wanted);
}

// Every cell of the screen: its character and its attribute, and the cursor.
struct ScreenPicture {
  std::vector<std::string> rows;
  std::vector<std::vector<std::uint8_t>> attributes;
  int cursorColumn = 0, cursorRow = 0;
  friend bool operator==(const ScreenPicture&, const ScreenPicture&) = default;
};

// The console counts rows and columns from 1, the vectors from 0: column 5 of row 3 is
// attributes[2][4].
inline ScreenPicture ScreenOf(const EditorRun& run) {
  ScreenPicture screen;
  for (int row = 1; row <= 25; ++row) {
    screen.rows.push_back(run.Row(row));
    std::vector<std::uint8_t> attributes;
    for (int column = 1; column <= 80; ++column) attributes.push_back(run.Attribute(column, row));
    screen.attributes.push_back(attributes);
  }
  screen.cursorColumn = run.machine.console().CursorColumn();
  screen.cursorRow = run.machine.console().CursorRow();
  return screen;
}

// Needs as many rows in wanted as in seen, and 80 attributes in each, since the loops index both
// by the size of the first.
inline ::testing::AssertionResult SameScreen(const ScreenPicture& seen,
                                             const ScreenPicture& wanted) {
  std::ostringstream out;
  for (std::size_t row = 0; row < seen.rows.size(); ++row) {
    if (seen.rows[row] != wanted.rows[row]) {
      out << "row " << row + 1 << " shows\n  |" << seen.rows[row] << "|\nfor\n  |"
          << wanted.rows[row] << "|\n";
      // A row whose text differs is reported once; its colours would only repeat the news.
      continue;
    }
    for (std::size_t column = 0; column < 80; ++column) {
      if (seen.attributes[row][column] != wanted.attributes[row][column]) {
        out << "row " << row + 1 << " column " << column + 1 << ": attribute "
            << int{seen.attributes[row][column]} << " for " << int{wanted.attributes[row][column]}
            << "\n";
        // The first wrong attribute stands for its row, which keeps a miscoloured row from
        // printing 80 lines.
        break;
      }
    }
  }
  if (seen.cursorColumn != wanted.cursorColumn || seen.cursorRow != wanted.cursorRow) {
    out << "cursor at " << seen.cursorColumn << "," << seen.cursorRow << " for "
        << wanted.cursorColumn << "," << wanted.cursorRow << "\n";
  }
  if (out.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out.str();
}

inline KeyScript Undo() { return KeyScript().Char(ctrl::kCtrlZ); }
// The scripts one after the other.
inline KeyScript Keys(std::initializer_list<KeyScript> parts) {
  // Joined byte by byte, so a key that takes several bytes keeps them in order.
  KeyScript keys;
  for (const KeyScript& part : parts) {
    for (std::uint8_t byte : part.bytes()) keys.Char(byte);
  }
  return keys;
}
inline KeyScript Redo() { return KeyScript().Key(scan::kAltY); }

}  // namespace scrivo::testing
