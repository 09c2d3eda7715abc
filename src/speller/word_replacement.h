#pragma once
// A suggestion taken from the possible-errors list: every occurrence of the misspelt word in
// the document, as a whole word by the spelling checker's word rule, becomes the
// suggestion, written in the occurrence's case.

#include <string>
#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// The replacement written the way the occurrence is: all capitals (TEH gives THE), a capital
// first letter (Teh gives The), else lower case as the word lists hold it.
std::string CarryCase(std::string_view occurrence, std::string_view replacement);

struct ReplacementCount {
  int replaced = 0;
  int tooLong = 0;  // left as they were: the line would not have fitted the text window
};

// Replaces, in lines 1..lastLine, each occurrence of `word` (lower case, as the list holds
// it) whose letters, folded, are exactly the word: a word inside a longer one, or the start
// of a word longer than the checker's 16 letters, is not an occurrence. An occurrence whose
// line would grow past the text window's width is left.
ReplacementCount ReplaceThroughout(EditorState& state, std::string_view word,
                                   std::string_view replacement);

}  // namespace scrivo
