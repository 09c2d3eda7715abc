#pragma once
// The size of the document's table and of its lines.

#include "platform/bounded_text.h"

namespace scrivo {

inline constexpr int kDocumentLines = 500;
inline constexpr int kLastEditableLine = 498;
inline constexpr int kLastLoadableLine = 497;
inline constexpr int kLineLength = 81;
// CursorDown stops on this line; the page and end keys never go further down either.
inline constexpr int kCursorDownLimit = 497;

using LineText = Text<kLineLength>;

}  // namespace scrivo
