/*
 * Turns a key code into the editing operation bound to it. Two constant tables pair codes with
 * handlers, one for extended scan codes and one for control codes, and a shared linear search runs
 * the first match. Printable characters skip the tables and go straight to typing. The caller must
 * first decide which kind of key it has, because the same number can stand in both tables: 16 is
 * Alt/Q in the extended one and Ctrl/P in the other. The handlers keep no state here and work only
 * on the EditorState they are given.
 */
#include "editor/key_dispatch.h"

#include <array>

#include "documents/file_commands.h"
#include "documents/margins_and_tabs.h"
#include "editor/blocks.h"
#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/key_saver.h"
#include "editor/line_editing.h"
#include "editor/reformat.h"
#include "editor/reset_quit.h"
#include "editor/search.h"
#include "editor/typing.h"
#include "help/help_viewer.h"
#include "printing/print_command.h"
#include "speller/possible_errors.h"
#include "speller/spell_check.h"

namespace scrivo {

namespace {

void ToggleInsertMode(EditorState& state) {
  state.insertMode = !state.insertMode;
  DrawLegend(state);
}

// In the order in which the loop tests them.
constexpr std::array kExtendedKeys{
    KeyBinding{59, "F1 help", HelpCommand},
    KeyBinding{104, "Alt/F1 help", HelpCommand},
    KeyBinding{94, "Ctrl/F1 help", HelpCommand},
    KeyBinding{60, "F2 save", SaveCommand},
    KeyBinding{61, "F3 get", GetCommandAskingForName},
    KeyBinding{62, "F4 margins and tabs", MarginsAndTabs},
    KeyBinding{63, "F5 print", PrintCommand},
    KeyBinding{64, "F6 delete line", DeleteLine},
    KeyBinding{65, "F7 reformat",
               [](EditorState& s) {
                 s.reformatDone = false;
                 s.reformatSplit = false;
                 ReformatParagraph(s);
               }},
    KeyBinding{66, "F8 directory", nullptr},
    KeyBinding{67, "F9 reset", ResetCommand},
    KeyBinding{68, "F10 quit", QuitCommand},
    KeyBinding{71, "Home", LineStart},
    KeyBinding{72, "Up", CursorUp},
    KeyBinding{80, "Down", CursorDown},
    KeyBinding{77, "Right", CursorRight},
    KeyBinding{75, "Left", CursorLeft},
    KeyBinding{73, "PgUp", PageUp},
    KeyBinding{79, "End", LineEnd},
    KeyBinding{81, "PgDn", PageDown},
    KeyBinding{83, "Del", DeleteCharacter},
    KeyBinding{82, "Ins", ToggleInsertMode},
    KeyBinding{15, "Shift-Tab", TabBack},
    KeyBinding{16, "Alt/Q spell check", SpellCheckCommand},
    KeyBinding{18, "Alt/E erase to line end", EraseToLineEnd},
    KeyBinding{19, "Alt/R replay", StartReplay},
    KeyBinding{22, "Alt/U unmark block", UnmarkBlock},
    KeyBinding{24, "Alt/O sort descending", nullptr},
    KeyBinding{25, "Alt/P page break", PageBreak},
    KeyBinding{30, "Alt/A sort ascending", nullptr},
    KeyBinding{31, "Alt/S search string", SearchCommand},
    KeyBinding{32, "Alt/D delete block", DeleteBlock},
    KeyBinding{33, "Alt/F find exact", [](EditorState& s) { FindText(s, false); }},
    KeyBinding{37, "Alt/K KeySaver", ToggleKeySaver},
    KeyBinding{38, "Alt/L character table", CharacterTable},
    KeyBinding{44, "Alt/Z zip save", ZipSaveInEnhancedMode},
    KeyBinding{45, "Alt/X possible errors", PossibleErrorsCommand},
    KeyBinding{46, "Alt/C copy block", CopyBlock},
    KeyBinding{48, "Alt/B mark block", MarkBlock},
    KeyBinding{49, "Alt/N find case-blind", [](EditorState& s) { FindText(s, true); }},
    KeyBinding{50, "Alt/M move block", MoveBlock},
    KeyBinding{132, "Ctrl/PgUp redraw", RedrawText},
    KeyBinding{118, "Ctrl/PgDn bottom", ShowBottom},
};

// These are ASCII control codes, so a Ctrl letter arrives as its place in the alphabet: Ctrl/D is
// 4, Ctrl/T is 20. Ctrl/H, Ctrl/I and Ctrl/M therefore share 8, 9 and 13 with Backspace, Tab and
// Enter.
constexpr std::array kControlKeys{
    KeyBinding{13, "Enter new line", NewLine},
    KeyBinding{4, "Ctrl/D date", TypeDate},
    KeyBinding{7, "Ctrl/G other directory", nullptr},
    KeyBinding{16, "Ctrl/P path", nullptr},
    KeyBinding{8, "Backspace", Backspace},
    KeyBinding{9, "Tab", TabForward},
    KeyBinding{20, "Ctrl/T top", GoToTop},
    KeyBinding{2, "Ctrl/B bottom", GoToBottom},
};

// The first entry with the code wins, so a second binding of the same code further down would
// never run. A code without an entry leaves the state untouched.
void Dispatch(std::span<const KeyBinding> table, EditorState& state, std::uint8_t code) {
  for (const KeyBinding& binding : table) {
    if (binding.code != code) continue;
    // A null handler marks a key that is known but has no operation here, such as F8 (66); the
    // search still ends at it.
    if (binding.handler != nullptr) binding.handler(state);
    return;
  }
}

}  // namespace

// The spans view arrays of static lifetime, so callers may keep them.
std::span<const KeyBinding> ExtendedKeyBindings() { return kExtendedKeys; }
std::span<const KeyBinding> ControlKeyBindings() { return kControlKeys; }

void DispatchExtendedKey(EditorState& state, std::uint8_t scanCode) {
  Dispatch(kExtendedKeys, state, scanCode);
}

void DispatchControlKey(EditorState& state, std::uint8_t code) {
  Dispatch(kControlKeys, state, code);
}

void DispatchCharacter(EditorState& state, std::uint8_t character) {
  TypeCharacter(state, character);
}

// Answers for table membership, not for an effect: 7 and 16 give true although their handlers are
// null, while 27 gives false.
bool IsControlKey(std::uint8_t code) {
  for (const KeyBinding& binding : kControlKeys) {
    if (binding.code == code) return true;
  }
  return false;
}

}  // namespace scrivo
