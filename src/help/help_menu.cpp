// The help menu: five choices, Esc to leave, a chirp for anything else.

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/answer_keys.h"
#include "editor/editing_screen.h"
#include "help/help_pages.h"
#include "help/help_viewer.h"

namespace scrivo {

namespace {

// What an extended key counts as in the menu: no choice at all. Its scan code must not be
// taken as a character, or Alt/N (scan code 49, the digit 1) would open topic 1.
constexpr std::uint8_t kSpellerTopicKey = '3';

constexpr std::array<std::string_view, 5> kMenuLines{
    "   1. General  - Editing and Function Keys & Wordwrap",
    "   2. Extended - Block, Search, Keysaver, ShortCuts",
    "   3. Speller  - Executing, Locating Errors, Updating",
    "   4. Other    - Sorting, Format and Dir notes, Misc.",
    "   5. All Keys - Show all \"special\" key definitions",
};

void OpenHelpMenu(EditorState& state) {
  state.toolkit.OpenWindow(kHelpPopup, "HELP");
  state.toolkit.PutText(" Esc to Exit Help ", 40, 17, 0x70);
  Console& console = state.console();
  console.WriteLine();
  for (std::string_view line : kMenuLines) console.WriteLine(line);
  console.WriteLine();
  console.WriteText("   Select(1-5) => ");
}

void ActOnMenuKey(EditorState& state, std::uint8_t key) {
  if (key >= '1' && key <= '4') {
    ShowHelpTopic(state, key - '0');
  } else if (key == '5') {
    ShowAllKeys(state);
  } else if (key != ctrl::kEscape) {
    state.toolkit.Chirp();
  }
}

}  // namespace

void HelpViewer(EditorState& state, HelpMode mode) {
  if (mode == HelpMode::kSpellerTopic) {
    ActOnMenuKey(state, kSpellerTopicKey);
    return;
  }
  OpenHelpMenu(state);
  std::uint8_t key;
  do {
    key = ReadWholeKey(state.machine);  // an extended key is no choice, never a digit
    ActOnMenuKey(state, key);
  } while (key != ctrl::kEscape);
  state.toolkit.CloseWindow();
}

void HelpCommand(EditorState& state) {
  HelpViewer(state, HelpMode::kMenu);
  UpdateStatus(state);
}

}  // namespace scrivo
