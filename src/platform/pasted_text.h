#pragma once
// A paste: text that the terminal marked as pasted (its bracketed paste mode), which the
// program types as text and never takes for keys. The terminal's bytes become code page 437
// text here, with the line ends and tabs that the paste had and no other control byte.

#include <cstdint>
#include <string>
#include <string_view>

namespace scrivo {

inline constexpr char kPastedLineEnd = '\r';  // CR, LF and CR LF are each one line end
inline constexpr char kPastedTab = '\t';

struct PastedText {
  // Code page 437 characters, kPastedLineEnd and kPastedTab.
  std::string text;
  // Characters with neither a glyph here nor a plain text to stand for them, typed as "?".
  int unknownCharacters = 0;

  // The text before the first line end, a tab as one blank: what a one-line field takes.
  std::string FirstLine() const;
};

// How the terminal sends characters: as UTF-8, or (a terminal in another locale) as single
// bytes, taken as the code page 437 characters they are.
enum class PasteEncoding { kUtf8, kBytes };

PastedText ReadPastedBytes(std::string_view bytes, PasteEncoding encoding);

}  // namespace scrivo
