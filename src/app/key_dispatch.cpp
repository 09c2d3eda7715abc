/*
 * Binds key codes to editor commands and runs each command inside the right step of the undo
 * history. The main loop sends extended scan codes to one table and control codes to the other,
 * and types what is in neither. Both tables go through Dispatch, which opens a ChangeStep around
 * the handler, except for undo and redo. The kind of run given to the step decides whether repeats
 * of a key can be undone together, and a code without a binding closes the run in progress.
 */
#include "app/key_dispatch.h"

#include <array>

#include "clipboard/clipboard_command.h"
#include "directories/directory_browser.h"
#include "directories/path_command.h"
#include "documents/file_commands.h"
#include "documents/margins_and_tabs.h"
#include "editor/blocks.h"
#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/key_saver.h"
#include "editor/line_editing.h"
#include "editor/reformat.h"
#include "editor/replace.h"
#include "app/reset_quit.h"
#include "editor/search.h"
#include "editor/typing.h"
#include "editor/undo_commands.h"
#include "editor/undo_steps.h"
#include "help/help_viewer.h"
#include "printing/information_command.h"
#include "printing/print_command.h"
#include "sorting/line_sort.h"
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
    KeyBinding{scan::kF1, "F1 help", HelpCommand},
    KeyBinding{scan::kAltF1, "Alt/F1 help", HelpCommand},
    KeyBinding{scan::kCtrlF1, "Ctrl/F1 help", HelpCommand},
    KeyBinding{scan::kF2, "F2 save", SaveCommand},
    KeyBinding{scan::kF3, "F3 get", GetCommandAskingForName},
    KeyBinding{scan::kF4, "F4 margins and tabs", MarginsAndTabs},
    KeyBinding{scan::kF5, "F5 print", PrintCommand},
    KeyBinding{scan::kF6, "F6 delete line", DeleteLine},
    KeyBinding{scan::kF7, "F7 reformat", ReformatParagraph},
    KeyBinding{scan::kF8, "F8 directory", DirectoryOfCurrentFolder},
    KeyBinding{scan::kF9, "F9 reset", ResetCommand},
    KeyBinding{scan::kF10, "F10 quit", QuitCommand},
    KeyBinding{scan::kHome, "Home", LineStart},
    KeyBinding{scan::kUp, "Up", CursorUp},
    KeyBinding{scan::kDown, "Down", CursorDown},
    KeyBinding{scan::kRight, "Right", CursorRight},
    KeyBinding{scan::kLeft, "Left", CursorLeft},
    KeyBinding{scan::kPgUp, "PgUp", PageUp},
    KeyBinding{scan::kEnd, "End", LineEnd},
    KeyBinding{scan::kPgDn, "PgDn", PageDown},
    KeyBinding{scan::kDel, "Del", DeleteCharacter, ChangeRun::kDeleting},
    KeyBinding{scan::kIns, "Ins", ToggleInsertMode},
    KeyBinding{scan::kShiftTab, "Shift-Tab", TabBack},
    KeyBinding{scan::kAltQ, "Alt/Q spell check", SpellCheckCommand},
    KeyBinding{scan::kAltW, "Alt/W block to the clipboard", CopyToClipboard},
    KeyBinding{scan::kAltE, "Alt/E erase to line end", EraseToLineEnd},
    KeyBinding{scan::kAltR, "Alt/R replay", StartReplay},
    KeyBinding{scan::kAltY, "Alt/Y redo", RedoCommand},
    KeyBinding{scan::kAltU, "Alt/U unmark block", UnmarkBlock},
    KeyBinding{scan::kAltI, "Alt/I information", ShowInformation},
    KeyBinding{scan::kAltO, "Alt/O sort descending", SortDescending},
    KeyBinding{scan::kAltP, "Alt/P page break", PageBreak},
    KeyBinding{scan::kAltA, "Alt/A sort ascending", SortAscending},
    KeyBinding{scan::kAltS, "Alt/S search string", SearchCommand},
    KeyBinding{scan::kAltD, "Alt/D delete block", DeleteBlock},
    KeyBinding{scan::kAltF, "Alt/F find exact", [](EditorState& s) { FindText(s, false); }},
    KeyBinding{scan::kAltG, "Alt/G replace", ReplaceCommand},
    KeyBinding{scan::kAltK, "Alt/K KeySaver", ToggleKeySaver},
    KeyBinding{scan::kAltL, "Alt/L character table", CharacterTable},
    KeyBinding{scan::kAltZ, "Alt/Z zip save", ZipSaveInEnhancedMode},
    KeyBinding{scan::kAltX, "Alt/X possible errors", PossibleErrorsCommand},
    KeyBinding{scan::kAltC, "Alt/C copy block", CopyBlock},
    KeyBinding{scan::kAltB, "Alt/B mark block", MarkBlock},
    KeyBinding{scan::kAltN, "Alt/N find case-blind", [](EditorState& s) { FindText(s, true); }},
    KeyBinding{scan::kAltM, "Alt/M move block", MoveBlock},
    KeyBinding{scan::kCtrlPgUp, "Ctrl/PgUp redraw", RedrawText},
    KeyBinding{scan::kCtrlPgDn, "Ctrl/PgDn bottom", ShowBottom},
};

// IsControlKey searches this same table, so a row added here also stops the main loop from typing
// that byte as a character. Only Backspace names a run; the other keys keep the default kNone and
// make a step each time.
constexpr std::array kControlKeys{
    KeyBinding{ctrl::kEnter, "Enter new line", NewLine},
    KeyBinding{ctrl::kCtrlD, "Ctrl/D date", TypeDate},
    KeyBinding{ctrl::kCtrlG, "Ctrl/G other directory", DirectoryOfOtherFolder},
    KeyBinding{ctrl::kCtrlP, "Ctrl/P path", PathCommand},
    KeyBinding{ctrl::kBackspace, "Backspace", Backspace, ChangeRun::kBackspacing},
    KeyBinding{ctrl::kTab, "Tab", TabForward},
    KeyBinding{ctrl::kCtrlT, "Ctrl/T top", GoToTop},
    KeyBinding{ctrl::kCtrlB, "Ctrl/B bottom", GoToBottom},
    KeyBinding{ctrl::kCtrlZ, "Ctrl/Z undo", UndoCommand},
};

// Tells the history commands by their handler and not by their key, so a second key bound to
// UndoCommand or RedoCommand is treated the same without a change here.
bool WalksHistory(KeyHandler handler) { return handler == UndoCommand || handler == RedoCommand; }

// Searches from the top and runs the first binding with this code; if a table held a code twice,
// the later row would never be reached.
void Dispatch(std::span<const KeyBinding> table, EditorState& state, std::uint8_t code) {
  for (const KeyBinding& binding : table) {
    if (binding.code != code) continue;
    // Undo and redo move through the recorded steps, so they run without a step of their own
    // around them.
    if (WalksHistory(binding.handler)) {
      binding.handler(state);
    } else {
      // The step must be a named local: it lives until the handler has returned and so spans all
      // its changes. Two presses of Del both pass kDeleting and can join, while F6 passes kNone
      // and stands alone.
      ChangeStep step(state, binding.run);
      binding.handler(state);
    }
    // Leaving here keeps the call below for codes without a binding.
    return;
  }
  // An unbound key still separates what was typed before it from what follows, so the two are
  // undone separately.
  EndChangeRun(state);
}

}  // namespace

// The spans look into constant arrays of static storage, so callers may keep them for the whole
// run.
std::span<const KeyBinding> ExtendedKeyBindings() { return kExtendedKeys; }
std::span<const KeyBinding> ControlKeyBindings() { return kControlKeys; }

void DispatchExtendedKey(EditorState& state, std::uint8_t scanCode) {
  Dispatch(kExtendedKeys, state, scanCode);
}

// MainLoopTurn asks IsControlKey first, so from there the code has a binding; from elsewhere an
// unknown code only ends the run.
void DispatchControlKey(EditorState& state, std::uint8_t code) {
  Dispatch(kControlKeys, state, code);
}

// Each character opens its own step, and the shared kind kTyping is what lets consecutive ones be
// undone together.
void DispatchCharacter(EditorState& state, std::uint8_t character) {
  ChangeStep step(state, ChangeRun::kTyping);
  TypeCharacter(state, character);
}

// Decides between command and text: for Tab the answer is true and the main loop dispatches it,
// for a letter it is false and the letter is typed.
bool IsControlKey(std::uint8_t code) {
  for (const KeyBinding& binding : kControlKeys) {
    if (binding.code == code) return true;
  }
  return false;
}

}  // namespace scrivo
