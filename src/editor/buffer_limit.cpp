// The warning window for the line limits.

#include "editor/buffer_limit.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editing_screen.h"
#include "screen/answer_keys.h"
#include "screen/fitted_text.h"

namespace scrivo {

namespace {

// The file's name between quotes, cut to the window's row (its last column left free, as
// writing there moves on to the next row) so that a long name never pushes the message down.
std::string NameLine(EditorState& state) {
  const Viewport& inside = state.console().viewport();
  const std::size_t room = static_cast<std::size_t>(inside.x2 - inside.x1);
  constexpr std::string_view kBefore = "  \"", kAfter = "\" ";
  const std::size_t nameRoom = room - std::min(room, kBefore.size() + kAfter.size());
  return std::string(kBefore) + KeepingTheEnd(state.currentFileName.str(), nameRoom) +
         std::string(kAfter);
}

std::vector<std::string> LimitMessage(EditorState& state, BufferLimitKind kind) {
  const std::string nameLine = NameLine(state);
  switch (kind) {
    case BufferLimitKind::kNoMoreLines:
      return {"   The total buffer limit has been reached!  You",
              "   cannot add any more lines to this particular ",
              "   file.  It might be wise to check the last few",
              "   lines for funny stuff - errors could exist.", ""};
    case BufferLimitKind::kTooManyLines:
      return {nameLine,
              "   has more than 500 lines (or so)!             ", "",
              "   Only the first 500 lines (or so) have been   ",
              "   loaded.  Check last few lines for errors and ",
              "   remember that a save will not save past 500! ", ""};
    case BufferLimitKind::kLinesTruncated:
      return {nameLine,
              "   has at least one line (could be many) that",
              "   have exceeded the current margin setting.", "",
              "      THESE LINES HAVE BEEN TRUNCATED!!!", "",
              "   Better check things before you save anything.", ""};
    case BufferLimitKind::kReformatStopped:
      return {"   Cannot continue paragraph reformat process.  ",
              "   The total buffer limit has been reached.     ",
              "   It might be wise to check the last few       ",
              "   lines for funny stuff - errors could exist.", ""};
  }
  return {};
}

}  // namespace

void ShowBufferLimit(EditorState& state, BufferLimitKind kind) {
  state.toolkit.OpenWindow(CommandPopup(0x4F, 0x74), "BUFFER OVERFLOW!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  for (const std::string& line : LimitMessage(state, kind)) console.WriteLine(line);
  console.WriteText("   Hit ESC to continue............  ");
  // Both halves of an extended key are thrown away, so a scan code never reads as ESC.
  while (ReadWholeKey(state.machine) != ctrl::kEscape) {
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
