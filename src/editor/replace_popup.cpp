// The REPLACE popup: its explanation, two text fields and two yes/no questions.

#include "editor/replace_popup.h"

#include <string_view>
#include <utility>

#include "screen/answer_keys.h"

namespace scrivo {

namespace {

constexpr int kInsideWidth = 54;          // of the usual command popup
constexpr std::size_t kLongestText = 80;  // as searchText
constexpr int kFindRow = 6, kReplacementRow = 7, kAnyCaseRow = 8, kWholeWordsRow = 9;
constexpr std::string_view kFindPrompt = " Find =>", kReplacementPrompt = " Replace with =>";

// The column of the field behind a prompt written from column 1.
constexpr int FieldColumn(std::string_view prompt) { return static_cast<int>(prompt.size()) + 1; }

void Explain(Console& console) {
  console.GotoXY(1, 1);
  console.WriteLine("Replace works downward from the cursor, as search");
  console.WriteLine("does. Each match turns red and waits: Y replaces it,");
  console.WriteLine("N skips it, A replaces all the rest, ESC stops. One");
  console.WriteLine("Ctrl/Z takes back the whole run. ESC here: no change.");
}

// A field of one line from `column` to the popup's right edge. A text too long for it shows
// its end, where the typing goes on.
class TextField {
 public:
  TextField(Console& console, int column, int row, std::string text)
      : console_(console), column_(column), row_(row), text_(std::move(text)) {}

  // Reads keys until Enter (the text) or Esc (nothing). Until another key comes, the first
  // character typed replaces the text it started with.
  std::optional<std::string> Read(EditorState& state, bool emptyRefused) {
    bool fresh = !text_.empty();
    for (;;) {
      Show();
      const std::uint8_t key = ReadWholeKey(state.machine);
      if (key == ctrl::kEscape) return std::nullopt;
      if (key == ctrl::kEnter) {
        if (!text_.empty() || !emptyRefused) return text_;
        state.toolkit.Beep();
      } else if (key == ctrl::kBackspace) {
        if (!text_.empty()) text_.pop_back();
      } else if (key >= ' ') {
        if (fresh) text_.clear();
        if (text_.size() < kLongestText) {
          text_ += static_cast<char>(key);
        } else {
          state.toolkit.Beep();
        }
      }
      if (key != 0) fresh = false;
    }
  }

 private:
  void Show() {
    // One column stays free behind the text for the cursor.
    const auto room = static_cast<std::size_t>(kInsideWidth - column_);
    std::string_view shown = text_;
    if (shown.size() > room) shown.remove_prefix(shown.size() - room);
    console_.GotoXY(column_, row_);
    console_.ClearToLineEnd();
    console_.WriteText(shown);
  }

  Console& console_;
  int column_, row_;
  std::string text_;
};

// The prompt, then one key: Y (or y) is yes, Esc nothing, any other key no. The answer stays
// written behind the prompt.
std::optional<bool> AskYesNoOrEscape(EditorState& state, int row, std::string_view prompt) {
  Console& console = state.console();
  console.GotoXY(1, row);
  console.WriteText(prompt);
  const std::uint8_t key = ReadWholeKey(state.machine);
  if (key == ctrl::kEscape) return std::nullopt;
  console.WriteText(IsYes(key) ? "Y" : "N");
  return IsYes(key);
}

std::optional<ReplaceRequest> AnswersOf(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, kFindRow);
  console.WriteText(kFindPrompt);
  console.GotoXY(1, kReplacementRow);
  console.WriteText(kReplacementPrompt);
  ReplaceRequest request;
  const std::optional<std::string> find =
      TextField(console, FieldColumn(kFindPrompt), kFindRow, state.searchText.str())
          .Read(state, true);
  if (!find) return std::nullopt;
  request.find = *find;
  const std::optional<std::string> replacement =
      TextField(console, FieldColumn(kReplacementPrompt), kReplacementRow, "")
          .Read(state, false);
  if (!replacement) return std::nullopt;
  request.replacement = *replacement;
  const std::optional<bool> anyCase = AskYesNoOrEscape(state, kAnyCaseRow, " Any case? (Y/N) ");
  if (!anyCase) return std::nullopt;
  const std::optional<bool> wholeWords =
      AskYesNoOrEscape(state, kWholeWordsRow, " Whole words only? (Y/N) ");
  if (!wholeWords) return std::nullopt;
  request.rule = MatchRule{.caseBlind = *anyCase, .wholeWords = *wholeWords};
  return request;
}

}  // namespace

std::optional<ReplaceRequest> AskForReplace(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70), "REPLACE");
  Explain(state.console());
  std::optional<ReplaceRequest> request = AnswersOf(state);
  state.toolkit.CloseWindow();
  return request;
}

}  // namespace scrivo
