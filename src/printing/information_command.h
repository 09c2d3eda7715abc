#pragma once
// Alt/I "INFORMATION": what the document, or the marked block, holds and how many pages it
// prints on.

#include "editor/editor_state.h"
#include "editor/text_counts.h"

namespace scrivo {

// What the popup shows: the lines counted (the marked block, or the whole document when no
// block is marked), what they hold (text_counts.h), and the pages they come out on as F5
// would print them now: its set-up without a new font choice, the ruler's offset, the page
// breaks, the form feed at the end when it is on, the printer's paper and line spacing.
struct DocumentInformation {
  BlockOrDocumentLines lines;
  TextCounts counts;
  int pages = 0;
};
DocumentInformation GatherInformation(EditorState& state);

// Alt/I: the popup of GatherInformation; any key closes it. Nothing changes, the status
// line neither.
void ShowInformation(EditorState& state);

}  // namespace scrivo
