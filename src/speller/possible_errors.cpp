#include "speller/possible_errors.h"

#include <optional>
#include <string>

#include "editor/editing_screen.h"
#include "editor/search.h"
#include "help/help_viewer.h"
#include "printer/printer.h"
#include "screen/pick_list.h"
#include "editor/text_window.h"
#include "speller/spelling_results.h"
#include "speller/suggestion_popup.h"
#include "speller/user_dictionary.h"
#include "platform/dos_keys.h"

namespace scrivo {

namespace {

PickListConfig ListConfig(int count) {
  PickListConfig config;
  config.normalAttribute = 0x30;
  config.highlightAttribute = 0x03;
  config.frameAttribute = 0x70;
  config.title = "POSSIBLE ERRORS: " + RightAligned(count, 3);
  config.legend = " \x1B/\x1A/\x18/\x19/PgUp/PgDn \xCD F1 or H for Help \xCD ESC to Exit ";
  config.showListClears = false;
  config.showListKeepsHighlight = true;
  config.countColumn = 31;
  config.countRow = 7;
  return config;
}

void ShowNotChecked(EditorState& state) {
  Console& console = state.console();
  state.toolkit.PutText("UNKNOWN", 31, 7, 0x70);
  console.WriteLine();
  console.WriteLine();
  console.WriteLine(" This Document has not yet been Spell Checked!");
  console.WriteLine();
  console.WriteLine(" You must use Alt/Q on this document before you");
  console.WriteLine(" can see a list of the possible misspelled words.");
  console.WriteLine();
  console.WriteText(" Press any key to return...");
  state.toolkit.WaitForKey();
}

// Each word as one line on the printer. A printer that is not ready only beeps: ending the
// program over a word list would take the unsaved document with it.
void PrintList(EditorState& state) {
  const SpellingResults& spelling = Spelling(state);
  if (spelling.possibleErrorCount <= 0) return;
  Printer& printer = state.families.Made<Printer>();
  for (int i = 1; i <= spelling.possibleErrorCount; ++i) {
    std::string line(spelling.possibleErrors[static_cast<std::size_t>(i)].view());
    if (!printer.Write(line + "\r\n")) {
      state.toolkit.Beep();
      printer.EndJob();
      return;
    }
  }
  if (!printer.EndJob()) state.toolkit.Beep();
}

// A popup over the list gives the console cursor back where the list keeps it.
void KeepCursorAtTop(EditorState& state) { state.console().GotoXY(1, 1); }

void ActOnScanCode(EditorState& state, PickList& list, std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kF1: SpellingHelp(state); break;
    case scan::kF5: PrintList(state); break;
    case scan::kUp: list.ListUp(); break;
    case scan::kPgUp: list.ListPageUp(); break;
    case scan::kLeft: list.ListLeft(); break;
    case scan::kRight: list.ListRight(); break;
    case scan::kDown: list.ListDown(); break;
    case scan::kPgDn: list.ListPageDown(); break;
    default: break;
  }
}

// S: the suggestions for the highlighted word. Once no occurrence of it is left in the text
// it leaves the list, as D would take it; a word some lines had no room for stays.
// True when the text changed.
bool SuggestForHighlighted(EditorState& state, PickList& list) {
  if (list.entryCount() == 0) {
    state.toolkit.Beep();
    return false;
  }
  std::string word(list.HighlightedEntry());
  std::optional<ReplacementCount> replaced = OfferSuggestions(state, word);
  if (!replaced) return false;
  if (replaced->tooLong == 0) list.RemoveEntry();
  return replaced->replaced > 0;
}

// The text rows under the closed list, drawn again after suggestions changed the text.
void RedrawTextWindow(EditorState& state) {
  for (int row = 1; row <= state.geometry.textHeight; ++row) {
    DrawTextRow(state, row, FirstLineShown(state) + row - 1);
  }
}

// Returns the key that ends the loop (Enter or Esc), or 0 to go on.
std::uint8_t ActOnCharacter(EditorState& state, PickList& list, std::uint8_t key,
                            bool& textChanged) {
  switch (key) {
    case ctrl::kEnter:
    case 'F':
    case 'f':
      state.searchText = list.HighlightedEntry();
      return ctrl::kEnter;
    case ctrl::kEscape: return ctrl::kEscape;
    case 'D':
    case 'd': list.RemoveEntry(); break;
    case 'H':
    case 'h': HelpViewer(state, HelpMode::kSpellerTopic); break;
    case 'U':
    case 'u': UpdateUserDictionary(state); break;
    case 'S':
    case 's':
      if (SuggestForHighlighted(state, list)) textChanged = true;
      break;
    default: break;
  }
  return 0;
}

// The key loop; true when suggestions changed the text.
bool RunListKeys(EditorState& state, PickList& list) {
  Machine& machine = state.machine;
  std::uint8_t ending = 0;
  bool textChanged = false;
  while (ending == 0) {
    std::uint8_t key = machine.ReadKey();
    if (key == kExtendedKeyPrefix && machine.KeyPressed()) {
      ActOnScanCode(state, list, machine.ReadKey());
    } else {
      ending = ActOnCharacter(state, list, key, textChanged);
    }
    KeepCursorAtTop(state);
    state.toolkit.HideCursor();
  }
  Spelling(state).spellStatus =
      ending == ctrl::kEnter ? SpellStatus::kCompleted : SpellStatus::kAbandoned;
  return textChanged;
}

}  // namespace

void SpellingHelp(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  Console& console = state.console();
  toolkit.OpenWindow(kListHelpPopup, "Spelling Help");
  console.WriteLine(" Use \x1B/\x1A/\x18/\x19/PgUp/PgDn to HiLit word.");
  console.WriteLine(" F (or ENTER) - Find HiLited word.");
  console.WriteLine(" D - Delete HiLited word from list.");
  console.WriteText(" H - Extended Help.");
  console.WriteLine("  S - Suggestions.");
  console.WriteText(" U - Update user dictionary from list");
  toolkit.PutText(" Hit any key to return to List.", 21, 15, 0x70);
  if (state.machine.ReadKey() == kExtendedKeyPrefix) state.machine.ReadKey();
  toolkit.CloseWindow();
}

void ShowPossibleErrors(EditorState& state) {
  SpellingResults& spelling = Spelling(state);
  PickList list(state.toolkit, state.console(), ListConfig(spelling.possibleErrorCount),
                spelling.possibleErrors, spelling.possibleErrorCount);
  list.OpenPopup();
  state.toolkit.HideCursor();
  bool textChanged = false;
  if (!spelling.spellChecked) {
    ShowNotChecked(state);
    spelling.spellStatus = SpellStatus::kAbandoned;
  } else {
    list.DrawLegend();
    list.ShowList();
    textChanged = RunListKeys(state, list);
  }
  state.toolkit.CloseWindow();
  if (textChanged) RedrawTextWindow(state);
  state.toolkit.ShowCursor();
}

void PossibleErrorsCommand(EditorState& state) {
  ShowPossibleErrors(state);
  if (Spelling(state).spellStatus != SpellStatus::kCompleted) {
    UpdateStatus(state);
    return;
  }
  RedrawText(state);
  FindText(state, true);
}

}  // namespace scrivo
