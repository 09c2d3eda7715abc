#pragma once
// Helpers for the editing behaviour tests: a settings file with the frame and ruler a test
// needs, a document placed before the keys run, and checks that compare the text window and
// the status bar with the state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/editor_run.h"
#include "editor/text_window.h"

namespace scrivo::testing {

struct Frame {
  int left = 8, top = 4, right = 71, bottom = 20;
};

// A frame of 15 text rows, 62 columns wide.
inline constexpr Frame kFifteenRows{8, 4, 71, 22};

// A ruler with the right margin in column 20 and tab stops in columns 5 and 10.
inline constexpr const char* kMarginTwenty = "....T....T.........R";

// Writes define.scv with the frame and, when given, the ruler; the other records stay empty.
inline void WriteSettings(const EditorRun& run, Frame frame, const std::string& ruler = "") {
  std::string file = "\r\n\r\n\r\n";
  for (int value : {frame.left, frame.top, frame.right, frame.bottom}) {
    file += std::to_string(value) + "\r\n";
  }
  file += ruler + "\r\n";
  run.folder.Write("define.scv", file);
}

// Starts the program, puts the lines into lines 1.. (lastLine the last of them) and shows
// them from line 1 with Ctrl/PgUp, as a loaded document would be.
inline void StartWith(EditorRun& run, const std::vector<std::string>& lines) {
  run.Run(KeyScript());
  for (std::size_t i = 0; i < lines.size(); ++i)
    run.state.document.ReplaceLine(static_cast<int>(i) + 1, lines[i]);
  run.state.document.lastLine = std::max(1, static_cast<int>(lines.size()));
  run.Continue(KeyScript().Key(scan::kCtrlPgUp));
}

// "line 1" .. "line n".
inline std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back("line " + std::to_string(n));
  return lines;
}

// What text row `row` shows, the whole width of the window.
inline std::string TextRow(const EditorRun& run, int row) {
  const EditorState& s = run.state;
  return run.Text(s.geometry.frameLeft + 1, s.geometry.frameTop + 1 + row, s.geometry.textWidth);
}

inline std::string Padded(std::string_view text, int width) {
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(width), ' ');
  return padded;
}

// Every text row shows the document line it stands for, from firstLine on.
inline void ExpectWindowShows(const EditorRun& run, int firstLine) {
  const EditorState& s = run.state;
  EXPECT_EQ(FirstLineShown(s), firstLine);
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    EXPECT_EQ(TextRow(run, row),
              Padded(LineShown(s.document, firstLine + row - 1), s.geometry.textWidth))
        << "text row " << row;
  }
}

// The cursor as the state, the status bar (wide layout) and the screen's cursor show it.
inline void ExpectCursor(const EditorRun& run, int line, int column, int row) {
  const EditorState& s = run.state;
  EXPECT_EQ(s.document.currentLine, line);
  EXPECT_EQ(s.cursorColumn, column);
  EXPECT_EQ(s.cursorRow, row);
  EXPECT_EQ(run.Text(s.geometry.frameLeft + 50, s.geometry.frameTop + 1, 3), RightAligned(line, 3));
  EXPECT_EQ(run.Text(s.geometry.frameLeft + 59, s.geometry.frameTop + 1, 2),
            RightAligned(column, 2));
  EXPECT_EQ(run.machine.console().CursorColumn(), s.geometry.frameLeft + column);
  EXPECT_EQ(run.machine.console().CursorRow(), s.geometry.frameTop + 1 + row);
}

// The buffer-limit warning is open on the screen.
inline bool BufferLimitShown(const EditorRun& run) {
  return run.Text(14, 7, 16) == "BUFFER OVERFLOW!" &&
         run.Text(12, 8, 48) == "   The total buffer limit has been reached!  You";
}

}  // namespace scrivo::testing
