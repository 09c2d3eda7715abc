/*
 * Detects outdated spelling results on access, by comparing generation numbers.
 */
#include "speller/spelling_results.h"

namespace scrivo {

SpellingResults& Spelling(EditorState& state) {
  SpellingResults& results = state.families.Of<SpellingResults>();
  if (results.checkedGeneration != state.textGeneration) {
    results.spellChecked = false;
    // Without this, the next call would clear a new check's mark.
    results.checkedGeneration = state.textGeneration;
  }
  return results;
}

}  // namespace scrivo
