// The automatic word wrap at the right margin.

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/buffer_limit.h"
#include "editor/line_editing.h"
#include "editor/word_wrap.h"

namespace scrivo {

namespace {

// The 1-based position after which the line is cut: its last blank up to and including the
// typed character, or, with no blank there, the cursor column, so that a word longer than
// the margin stays whole on its line.
std::size_t WrapPoint(std::string_view text, int cursorColumn) {
  std::size_t blank = text.substr(0, static_cast<std::size_t>(cursorColumn - 1)).rfind(' ');
  return blank == std::string_view::npos ? static_cast<std::size_t>(cursorColumn) : blank + 1;
}

}  // namespace

void WrapAtMargin(EditorState& state) {
  if (state.document.lastLine >= kLastEditableLine) {
    // The character stays typed; only the cursor goes back onto it.
    --state.cursorColumn;
    ShowBufferLimit(state, BufferLimitKind::kNoMoreLines);
    return;
  }
  const std::string text = state.line(state.document.currentLine).str();
  const std::size_t cut = WrapPoint(text, state.cursorColumn);
  const std::string below =
      cut < text.size() ? text.substr(cut, static_cast<std::size_t>(state.geometry.textWidth)) : "";
  state.document.SplitLine(state.document.currentLine, text.substr(0, std::min(cut, text.size())),
                           below);
  ShowLineSplit(state);
  state.cursorColumn = static_cast<int>(state.line(state.document.currentLine).size()) + 1;
}

}  // namespace scrivo
