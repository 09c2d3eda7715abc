#pragma once
// Typing at the cursor: insert and overtype, the word wrap at the right margin, the page
// break, the typed date and the character table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

inline constexpr std::uint8_t kFormFeed = 12;
// Ctrl/Z: the end of a document file, which no line may hold.
inline constexpr std::uint8_t kEndOfFile = 0x1A;

// Puts c at the cursor. In insert mode inside the text a full line refuses c with a Beep;
// otherwise c replaces or extends the text (a gap behind the text filled with blanks) and
// a cursor pushed past the right margin wraps the last word to a new next line.
void TypeCharacter(EditorState& state, std::uint8_t c);
// TypeCharacter without the Beep: false when c was refused.
bool TypeCharacterQuietly(EditorState& state, std::uint8_t c);
// The next character typed goes past the right margin and wraps its word.
bool NextCharacterWraps(const EditorState& state);
// Types the first of `characters` (no line end among them) as TypeCharacterQuietly would one
// after another, as many as go in before the right margin (in insert mode inside the text, as
// the line has room), with one change of the line and one status. Returns how many it typed:
// 0 when the first would wrap or be refused, which TypeCharacterQuietly must decide.
std::size_t TypeBeforeMargin(EditorState& state, std::string_view characters);

// Alt/P: a form feed typed in column 1; in any other column nothing.
void PageBreak(EditorState& state);
// Ctrl/D: the short date typed as if by hand.
void TypeDate(EditorState& state);
// Alt/L: every code from 1 to 255 typed on a line of its own.
void CharacterTable(EditorState& state);

}  // namespace scrivo
