#include "speller/suggestion_popup.h"

#include <array>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "screen/answer_keys.h"
#include "screen/pick_list.h"
#include "speller/suggester.h"
#include "speller/suggestion_lexicon.h"
#include "speller/word_reader.h"
#include "speller/word_replacement.h"
#include "editor/undo_steps.h"
#include "platform/dos_keys.h"
#include "files/text_reader.h"

namespace scrivo {

namespace {

constexpr int kShownSuggestions = 9;  // three rows of the list: the rest are seldom meant
constexpr std::string_view kMainDictionary = "scspell.DIC";
constexpr std::string_view kUserDictionary = "scuser.dic";

using SuggestionTable = std::array<Text<kMaxWordLength>, kShownSuggestions + 1>;

// Reads a word list, under its plain name in the current directory or else as found along
// the search path, into the lexicon, as far as the lexicon holds words. A list that cannot
// be read adds nothing. False when the user stopped the reading (Esc at the notice).
bool AddWordList(EditorState& state, SuggestionLexicon& lexicon, std::string_view name,
                 Waiting& waiting) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  TextReader file(files);
  file.WatchWith(&waiting);
  bool open = file.OpenForReading(name) == 0;
  if (!open) {
    files.ClearError();
    open = file.OpenForReading(state.fileSearch.FindOnPath(name)) == 0;
  }
  files.ClearError();
  // One byte more than a word can hold tells a longer line, which the lexicon leaves out.
  while (open && !lexicon.full() && !file.AtEndOfFile()) {
    lexicon.AddLine(file.ReadLineView(kMaxWordLength + 1));
  }
  const bool stopped = file.stopped();
  file.CloseFile();
  files.ClearError();
  return !stopped;
}

// The suggestions; nothing when the user stopped the reading of the lists.
std::optional<std::vector<std::string>> SuggestionsFor(EditorState& state,
                                                       std::string_view word) {
  std::optional<std::vector<std::string>> suggestions;
  {
    SuggestionLexicon lexicon;  // a few megabytes, for this moment only
    Waiting waiting(&state.machine.waitWatch());
    if (AddWordList(state, lexicon, kMainDictionary, waiting) &&
        AddWordList(state, lexicon, kUserDictionary, waiting)) {
      lexicon.Finish();
      suggestions = Suggest(lexicon, word, kShownSuggestions);
    }
  }
#if defined(__GLIBC__)
  // Freed blocks of that size would otherwise stay with the process; the memory goes back to
  // the system, as it was before S (and is there for the sort program).
  malloc_trim(0);
#endif
  return suggestions;
}

PickListConfig SuggestionListConfig(std::string_view word) {
  PickListConfig config;
  config.normalAttribute = 0x20;
  config.highlightAttribute = 0x02;
  config.frameAttribute = 0x70;
  config.title = "SUGGESTIONS FOR: " + std::string(word);
  config.legend = " \x1B/\x1A/\x18/\x19 \xCD ENTER to Replace All \xCD ESC to Return ";
  config.showListClears = true;
  return config;
}

void ShowNoSuggestion(EditorState& state, std::string_view word) {
  WindowToolkit& toolkit = state.toolkit;
  Console& console = state.console();
  toolkit.OpenWindow(kListHelpPopup, "Suggestions");
  console.WriteLine();
  console.WriteLine(" No suggestion for \"" + std::string(word) + "\"");
  console.WriteLine(" in the word lists.");
  console.WriteLine();
  console.WriteText(" Press any key to return...");
  toolkit.HideCursor();
  toolkit.Beep();
  ReadWholeKey(state.machine);
  toolkit.CloseWindow();
}

// The result in the suggestions popup, until a key is pressed.
void ShowReplacement(EditorState& state, std::string_view replacement,
                     const ReplacementCount& count) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.PutText(std::string(52, '\xCD'), 13, 17, 0x70);
  console.WriteLine();
  console.WriteLine(" " + std::to_string(count.replaced) + " replaced by \"" +
                    std::string(replacement) + "\".");
  if (count.tooLong > 0) {
    console.WriteLine(" " + std::to_string(count.tooLong) +
                      " not replaced: its line would grow past the window.");
  }
  console.WriteLine();
  console.WriteText(" Press any key to return...");
  ReadWholeKey(state.machine);
}

// The key loop of the list; the chosen suggestion, or nothing after Esc.
std::string ChooseSuggestion(EditorState& state, PickList& list) {
  Machine& machine = state.machine;
  for (;;) {
    std::uint8_t key = machine.ReadKey();
    if (key == kExtendedKeyPrefix && machine.KeyPressed()) {
      switch (machine.ReadKey()) {
        case scan::kUp: list.ListUp(); break;
        case scan::kDown: list.ListDown(); break;
        case scan::kLeft: list.ListLeft(); break;
        case scan::kRight: list.ListRight(); break;
        case scan::kPgUp: list.ListPageUp(); break;
        case scan::kPgDn: list.ListPageDown(); break;
        default: break;
      }
    } else if (key == ctrl::kEnter) {
      return std::string(list.HighlightedEntry());
    } else if (key == ctrl::kEscape) {
      return {};
    }
    state.console().GotoXY(1, 1);
    state.toolkit.HideCursor();
  }
}

}  // namespace

std::optional<ReplacementCount> OfferSuggestions(EditorState& state, std::string_view word) {
  SuggestionTable table{};
  int count = 0;
  const std::optional<std::vector<std::string>> suggestions = SuggestionsFor(state, word);
  if (!suggestions) return std::nullopt;  // Esc while the lists were read
  for (const std::string& suggestion : *suggestions) {
    table[static_cast<std::size_t>(++count)] = suggestion;
  }
  if (count == 0) {
    ShowNoSuggestion(state, word);
    return std::nullopt;
  }

  PickList list(state.toolkit, state.console(), SuggestionListConfig(word), table, count);
  list.OpenPopup();
  state.toolkit.HideCursor();
  list.DrawLegend();
  list.ShowList();
  std::string chosen = ChooseSuggestion(state, list);
  std::optional<ReplacementCount> replaced;
  if (!chosen.empty()) {
    // Each suggestion taken is a step of its own, however many the list takes.
    CutChange(state);
    replaced = ReplaceThroughout(state, word, chosen);
    CutChange(state);
    ShowReplacement(state, chosen, *replaced);
  }
  state.toolkit.CloseWindow();
  return replaced;
}

}  // namespace scrivo
