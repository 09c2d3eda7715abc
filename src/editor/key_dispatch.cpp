#include "editor/key_dispatch.h"

#include <array>

#include "editor/editing_screen.h"
#include "editor/key_saver.h"
#include "editor/reset_quit.h"

namespace scrivo {

namespace {

void ToggleInsertMode(EditorState& state) {
  state.insertMode = !state.insertMode;
  DrawLegend(state);
}

// In the order in which the loop tests them.
constexpr std::array kExtendedKeys{
    KeyBinding{59, "F1 help", nullptr},
    KeyBinding{104, "Alt/F1 help", nullptr},
    KeyBinding{94, "Ctrl/F1 help", nullptr},
    KeyBinding{60, "F2 save", nullptr},
    KeyBinding{61, "F3 get", nullptr},
    KeyBinding{62, "F4 margins and tabs", nullptr},
    KeyBinding{63, "F5 print", nullptr},
    KeyBinding{64, "F6 delete line", nullptr},
    KeyBinding{65, "F7 reformat", nullptr},
    KeyBinding{66, "F8 directory", nullptr},
    KeyBinding{67, "F9 reset", ResetCommand},
    KeyBinding{68, "F10 quit", QuitCommand},
    KeyBinding{71, "Home", nullptr},
    KeyBinding{72, "Up", nullptr},
    KeyBinding{80, "Down", nullptr},
    KeyBinding{77, "Right", nullptr},
    KeyBinding{75, "Left", nullptr},
    KeyBinding{73, "PgUp", nullptr},
    KeyBinding{79, "End", nullptr},
    KeyBinding{81, "PgDn", nullptr},
    KeyBinding{83, "Del", nullptr},
    KeyBinding{82, "Ins", ToggleInsertMode},
    KeyBinding{15, "Shift-Tab", nullptr},
    KeyBinding{16, "Alt/Q spell check", nullptr},
    KeyBinding{18, "Alt/E erase to line end", nullptr},
    KeyBinding{19, "Alt/R replay", StartReplay},
    KeyBinding{22, "Alt/U unmark block", nullptr},
    KeyBinding{24, "Alt/O sort descending", nullptr},
    KeyBinding{25, "Alt/P page break", nullptr},
    KeyBinding{30, "Alt/A sort ascending", nullptr},
    KeyBinding{31, "Alt/S search string", nullptr},
    KeyBinding{32, "Alt/D delete block", nullptr},
    KeyBinding{33, "Alt/F find exact", nullptr},
    KeyBinding{37, "Alt/K KeySaver", ToggleKeySaver},
    KeyBinding{38, "Alt/L character table", nullptr},
    KeyBinding{44, "Alt/Z zip save", nullptr},
    KeyBinding{45, "Alt/X possible errors", nullptr},
    KeyBinding{46, "Alt/C copy block", nullptr},
    KeyBinding{48, "Alt/B mark block", nullptr},
    KeyBinding{49, "Alt/N find case-blind", nullptr},
    KeyBinding{50, "Alt/M move block", nullptr},
    KeyBinding{132, "Ctrl/PgUp redraw", RedrawText},
    KeyBinding{118, "Ctrl/PgDn bottom", nullptr},
};

constexpr std::array kControlKeys{
    KeyBinding{13, "Enter new line", nullptr},
    KeyBinding{4, "Ctrl/D date", nullptr},
    KeyBinding{7, "Ctrl/G other directory", nullptr},
    KeyBinding{16, "Ctrl/P path", nullptr},
    KeyBinding{8, "Backspace", nullptr},
    KeyBinding{9, "Tab", nullptr},
    KeyBinding{20, "Ctrl/T top", nullptr},
    KeyBinding{2, "Ctrl/B bottom", nullptr},
};

void Dispatch(std::span<const KeyBinding> table, EditorState& state, std::uint8_t code) {
  for (const KeyBinding& binding : table) {
    if (binding.code != code) continue;
    if (binding.handler != nullptr) binding.handler(state);
    return;
  }
}

}  // namespace

std::span<const KeyBinding> ExtendedKeyBindings() { return kExtendedKeys; }
std::span<const KeyBinding> ControlKeyBindings() { return kControlKeys; }

void DispatchExtendedKey(EditorState& state, std::uint8_t scanCode) {
  Dispatch(kExtendedKeys, state, scanCode);
}

void DispatchControlKey(EditorState& state, std::uint8_t code) {
  Dispatch(kControlKeys, state, code);
}

void DispatchCharacter(EditorState& state, std::uint8_t character) {
  // Typing lands with the editing commands; until then a character changes nothing.
  (void)state;
  (void)character;
}

bool IsControlKey(std::uint8_t code) {
  for (const KeyBinding& binding : kControlKeys) {
    if (binding.code == code) return true;
  }
  return false;
}

}  // namespace scrivo
