/*
 * Reads a file name in the SAVE and GET popups and judges whether a name may be used.
 * AskForFileName draws the prompt and the empty field, then EnterFileName collects keys until
 * Enter or Esc. The tests build on each other: SafeFileName looks at length and characters,
 * NamesAFile at the last part, and the two UsableFileName forms combine them, one adding the rule
 * on dots for normal mode.
 */
#include "documents/file_name_entry.h"

#include <string>

#include "screen/answer_keys.h"

namespace scrivo {

namespace {

// Both prompts are 30 characters long, so the opening mark stands in column 31 and the field
// begins here; a prompt of another length would part the two.
constexpr int kFieldColumn = 32;
constexpr int kFieldRow = 5;
// The longest name each mode takes.
constexpr std::size_t kNormalNameLength = 8;
// Room for a full DOS name with its extension: 8 + 1 + 3.
constexpr std::size_t kEnhancedNameLength = 12;

void ExplainExtension(Console& console) {
  console.GotoXY(1, 1);
  console.WriteLine(" Since Scrivo has a special format requirement, all  ");
  console.WriteLine(" SAVES (F2) and GETS (F3) will be completed with the ");
  console.WriteLine(" extension \".SCV\" - Do not input an extension below. ");
}

void ShowField(Console& console, std::size_t width, std::string_view name) {
  console.GotoXY(kFieldColumn, kFieldRow);
  console.WriteText(std::string(width, ' '));
  console.GotoXY(kFieldColumn, kFieldRow);
  console.WriteText(name);
}

}  // namespace

bool EnterFileName(EditorState& state, Text<81>& name) {
  Console& console = state.console();
  const bool normalMode = state.mode != EditorMode::kEnhanced;
  const std::size_t maximum = normalMode ? kNormalNameLength : kEnhancedNameLength;
  if (normalMode) ExplainExtension(console);
  console.GotoXY(kFieldColumn, kFieldRow);
  name.clear();

  std::uint8_t key;
  do {
    // Taken byte by byte: an extended key arrives as two characters, 0 and its scan code.
    key = state.machine.ReadKey();
    // In a full field each key beeps, Enter, Esc and Backspace included, but those three still
    // take effect below.
    if (name.size() >= maximum) {
      state.toolkit.Beep();
    } else if (key != ctrl::kEnter && key != ctrl::kEscape && key != ctrl::kBackspace) {
      name.append(static_cast<char>(key));
    }
    if (key == ctrl::kBackspace && !name.empty()) name.erase(name.size() - 1);
    ShowField(console, maximum, name);
  } while (key != ctrl::kEnter && key != ctrl::kEscape);

  // Added after Esc as well, so a caller must go by the result and not by the name; Enter on an
  // empty field leaves ".SCV".
  if (normalMode) name.append(".SCV");
  return key == ctrl::kEnter;
}

bool AskForFileName(EditorState& state, std::string_view prompt, Text<81>& name) {
  Console& console = state.console();
  console.GotoXY(1, 5);
  console.WriteText(prompt);
  console.WriteText(state.mode == EditorMode::kEnhanced ? "\xAF            \xAE"
                                                        : "\xAF        \xAE.SCV");
  return EnterFileName(state, name);
}

bool SafeFileName(std::string_view name) {
  if (name.size() > kLongestFileName) return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would be refused as control
    // characters without the cast.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool NamesAFile(std::string_view name) {
  // A file name needs a name before its extension: ".SCV" alone (what Enter on an empty
  // field gives) would otherwise become a hidden file that no listing shows.
  std::size_t folder = name.find_last_of("/\\:");
  // A name that ends in a separator, such as "DOCS\", leaves an empty last part and is refused.
  std::string_view last = folder == std::string_view::npos ? name : name.substr(folder + 1);
  return last == ".." || last == "." || (!last.empty() && last[0] != '.');
}

bool UsableFileName(std::string_view name) { return SafeFileName(name) && NamesAFile(name); }

bool UsableFileName(std::string_view name, EditorMode mode) {
  if (!UsableFileName(name)) return false;
  if (mode == EditorMode::kEnhanced) return true;
  std::size_t folder = name.find_last_of("/\\:");
  std::string_view last = folder == std::string_view::npos ? name : name.substr(folder + 1);
  // Without a dot both searches give npos and agree; "A.B.SCV" gives 1 and 3 and is refused. Dots
  // in the folder part do not count.
  return last.find('.') == last.rfind('.');
}

}  // namespace scrivo
