#pragma once
// The REPLACE popup: what to find, what to put in its place, and how a match is told.

#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/text_match.h"

namespace scrivo {

struct ReplaceRequest {
  std::string find;         // never empty
  std::string replacement;  // empty: each match is deleted
  MatchRule rule;
};

// Opens the popup over the editing frame, reads its four answers from the keyboard and
// closes it again; nothing when the user left it with Esc. The Find field starts with
// searchText, which Enter keeps and the first typed character replaces.
std::optional<ReplaceRequest> AskForReplace(EditorState& state);

}  // namespace scrivo
