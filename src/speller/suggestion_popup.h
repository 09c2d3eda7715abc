#pragma once
// S in the possible-errors list: a pick list of suggestions for the highlighted word, from
// the word lists the check used. Enter replaces the word throughout the document with the
// highlighted suggestion; Esc goes back to the list unchanged.

#include <optional>
#include <string_view>

#include "editor/editor_state.h"
#include "speller/word_replacement.h"

namespace scrivo {

// Opens the suggestions popup over the list for `word` (lower case, as the list holds it).
// The word lists are read into memory for the popup alone and freed when it closes. What
// was replaced when a suggestion was taken; nothing after Esc or when there was none.
std::optional<ReplacementCount> OfferSuggestions(EditorState& state, std::string_view word);

}  // namespace scrivo
