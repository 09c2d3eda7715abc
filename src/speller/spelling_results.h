#pragma once
// What the last spell check found, kept from one Alt/Q or Alt/X to the next.

#include <array>

#include "editor/editor_state.h"

namespace scrivo {

inline constexpr int kPossibleErrorEntries = 300;

// How a spell check, or the list of its words, ended: a word chosen (or the run done), or
// left with Esc or not possible.
enum class SpellStatus { kCompleted, kAbandoned };

struct SpellingResults {
  SpellStatus spellStatus = SpellStatus::kCompleted;
  std::array<Text<36>, kPossibleErrorEntries + 1> possibleErrors{};  // [1..300]
  int possibleErrorCount = 0;
  bool spellChecked = false;  // possibleErrors holds the last run's result for this text
  int checkedGeneration = 0;  // the editor's textGeneration that spellChecked speaks of
};

// The spelling results of this editor; once the text has been replaced since the check,
// it has not been checked.
SpellingResults& Spelling(EditorState& state);

}  // namespace scrivo
