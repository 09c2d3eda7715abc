// Typing a paste: the typing rules for each character, no command for any, and one signal for
// the whole paste where a key would have given one each.

#include "editor/paste.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/editing_screen.h"
#include "editor/key_saver.h"
#include "editor/line_editing.h"
#include "editor/typing.h"
#include "screen/answer_keys.h"
#include "screen/popup.h"

namespace scrivo {

namespace {

struct PasteTyping {
  int refused = 0;            // characters a full line kept out
  bool limitReached = false;  // the line limit stopped the paste
  bool recording = false;     // the KeySaver records, and had room for all so far
};

// How many blanks reach the next tab stop, as Tab moves there; one where no stop is ahead, so
// that the tab still parts the words.
int BlanksToNextTabStop(const EditorState& state) {
  int column = state.cursorColumn;
  if (column >= state.ruler.rightMargin) return 1;
  do {
    ++column;
  } while (state.ruler.tabStops[static_cast<std::size_t>(column)] != 1 &&
           column != state.ruler.rightMargin);
  return column - state.cursorColumn;
}

// Once a character has not fitted, none after it is recorded: a replay would type the text
// with a hole in it.
void Record(EditorState& state, std::uint8_t c, PasteTyping& typing) {
  if (!typing.recording) return;
  typing.recording = c == ctrl::kEnter ? RecordKeyByte(state.keySaver, c)
                                       : RecordPastedCharacter(state, c);
}

void TypeOne(EditorState& state, std::uint8_t c, PasteTyping& typing) {
  Record(state, c, typing);
  if (NextCharacterWraps(state)) {
    // The wrap moves the cursor to the next line, unless the line limit refused it (and
    // warned).
    const int line = state.document.currentLine;
    TypeCharacterQuietly(state, c);
    typing.limitReached = state.document.currentLine == line;
  } else if (!TypeCharacterQuietly(state, c)) {
    ++typing.refused;
  }
}

// A run of characters with no line end or tab: as many at once as go in before the margin,
// each of the others on its own, for the wrap or the refusal it meets.
void TypeRun(EditorState& state, std::string_view run, PasteTyping& typing) {
  while (!run.empty() && !typing.limitReached) {
    const std::size_t typed = TypeBeforeMargin(state, run);
    if (typed == 0) {
      TypeOne(state, static_cast<std::uint8_t>(run.front()), typing);
      run.remove_prefix(1);
      continue;
    }
    for (const char c : run.substr(0, typed)) Record(state, static_cast<std::uint8_t>(c), typing);
    run.remove_prefix(typed);
  }
}

void EndLine(EditorState& state, PasteTyping& typing) {
  Record(state, ctrl::kEnter, typing);
  const int line = state.document.currentLine;
  NewLine(state);
  typing.limitReached = state.document.currentLine == line;
}

void ReportUnknownCharacters(EditorState& state, int count) {
  state.toolkit.OpenWindow(CommandPopup(0x4F, 0x74), "UNKNOWN CHARACTERS!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine();
  console.WriteLine("   The pasted text held " + std::to_string(count) +
                    (count == 1 ? " character" : " characters"));
  console.WriteLine("   that Scrivo cannot show.  Each has been typed");
  console.WriteLine("   as a question mark (?).");
  console.WriteLine();
  console.WriteText("   Hit ESC to continue............  ");
  while (ReadWholeKey(state.machine) != ctrl::kEscape) {
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace

void TypePaste(EditorState& state, const PastedText& pasted) {
  PasteTyping typing;
  typing.recording = state.keySaver.recording;
  std::string_view rest = pasted.text;
  while (!rest.empty() && !typing.limitReached) {
    const char c = rest.front();
    if (c == kPastedLineEnd) {
      EndLine(state, typing);
      rest.remove_prefix(1);
    } else if (c == kPastedTab) {
      TypeRun(state, std::string(static_cast<std::size_t>(BlanksToNextTabStop(state)), ' '),
              typing);
      rest.remove_prefix(1);
    } else {
      const std::size_t end = std::min(rest.find(kPastedLineEnd), rest.find(kPastedTab));
      TypeRun(state, rest.substr(0, end), typing);
      rest.remove_prefix(std::min(end, rest.size()));
    }
  }
  if (typing.refused > 0) state.toolkit.Ring();
  if (pasted.unknownCharacters > 0) ReportUnknownCharacters(state, pasted.unknownCharacters);
}

}  // namespace scrivo
