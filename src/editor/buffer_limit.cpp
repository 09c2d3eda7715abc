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

// What the load left out of the file, and what a save over it then does, on a row that is
// otherwise empty.
std::string CutLine(const std::string& what, int count) {
  // Without a count the row comes back empty instead of being dropped, so the message keeps its
  // number of rows. With 3 shortened lines it reads "   3 lines cut; a save over this file will
  // ask."
  return count > 0 ? "   " + what + " will ask." : std::string();
}

std::vector<std::string> LimitMessage(EditorState& state, BufferLimitKind kind) {
  const std::string nameLine = QuotedFileNameLine(state);
  const FileCut& cut = state.document.cut;
  switch (kind) {
    case BufferLimitKind::kNoMoreLines:
      return {"   The total buffer limit has been reached!  You",
              "   cannot add any more lines to this particular ",
              "   file.  It might be wise to check the last few",
              "   lines for funny stuff - errors could exist.", ""};
    case BufferLimitKind::kTooManyLines:
      // The count goes in twice, as the wording and as the test for showing it: 177 lines left out
      // with atLeast set give "177+ lines left out".
      return {nameLine,
              "   has more than 500 lines (or so)!             ", "",
              "   Only the first 500 lines (or so) have been   ",
              "   loaded.  Check last few lines for errors and ",
              "   remember that a save will not save past 500! ",
              CutLine(CountOfLines(cut.linesLeftOut, cut.atLeast) + " left out; a save over it",
                      cut.linesLeftOut)};
    case BufferLimitKind::kLinesTruncated:
      return {nameLine,
              "   has at least one line (could be many) that",
              "   have exceeded the current margin setting.", "",
              "      THESE LINES HAVE BEEN TRUNCATED!!!",
              CutLine(CountOfLines(cut.linesShortened) + " cut; a save over this file",
                      cut.linesShortened),
              "   Better check things before you save anything.", ""};
    case BufferLimitKind::kReformatStopped:
      return {"   Cannot continue paragraph reformat process.  ",
              "   The total buffer limit has been reached.     ",
              "   It might be wise to check the last few       ",
              "   lines for funny stuff - errors could exist.", ""};
  }
  // Reached only by a value outside the four kinds, as every case returns; the window then holds
  // just the ESC prompt.
  return {};
}

}  // namespace

std::string QuotedFileNameLine(EditorState& state) {
  const Viewport& inside = state.console().viewport();
  const std::size_t room = static_cast<std::size_t>(inside.x2 - inside.x1);
  constexpr std::string_view kBefore = "  \"", kAfter = "\" ";
  // The quotes and blanks take 3 + 2 characters: with x1 = 1 and x2 = 50 the room is 49 and the
  // name gets 44. Taking the smaller value keeps this unsigned subtraction from wrapping to a huge
  // number when the room is under 5; the name then gets 0.
  const std::size_t nameRoom = room - std::min(room, kBefore.size() + kAfter.size());
  return std::string(kBefore) + KeepingTheEnd(state.currentFileName.str(), nameRoom) +
         std::string(kAfter);
}

std::string CountOfLines(int count, bool atLeast) {
  // The singular needs exactly 1 and a complete count: 1 with atLeast reads "1+ lines", and 0
  // reads "0 lines".
  const bool one = count == 1 && !atLeast;
  return std::to_string(count) + (atLeast ? "+" : "") + (one ? " line" : " lines");
}

void ShowBufferLimit(EditorState& state, BufferLimitKind kind) {
  state.toolkit.OpenWindow(CommandPopup(0x4F, 0x74), "BUFFER OVERFLOW!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  // The message is built only now, with the window open, because QuotedFileNameLine measures the
  // console's current viewport to fit the name.
  for (const std::string& line : LimitMessage(state, kind)) console.WriteLine(line);
  console.WriteText("   Hit ESC to continue............  ");
  // Both halves of an extended key are thrown away, so a scan code never reads as ESC.
  while (ReadWholeKey(state.machine) != ctrl::kEscape) {
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
