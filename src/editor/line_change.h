#pragma once
// One change of the document's table of lines, as the Document reports it: enough to take the
// change back and to make it again, and no more than the one line the change wrote over.

#include <cstdint>

#include "editor/document_lines.h"

namespace scrivo {

struct LineChange {
  enum class Kind : std::uint8_t {
    kWritten,    // line `first` got another text; `text` holds the one it does not hold now
    kMovedDown,  // lines first..last-1 went to first+1..last; `text` was line last's
    kMovedUp,    // lines first+1..last went to first..last-1; `text` was line first's
  };
  Kind kind = Kind::kWritten;
  std::int16_t first = 0;
  std::int16_t last = 0;
  LineText text;
};

// What the Document tells of each change, before it makes it.
class LineChangeSink {
 public:
  virtual void LineWritten(int n, const LineText& before) = 0;
  // `overwritten` is the line the move writes over: `last` moving down, `first` moving up.
  virtual void LinesMoved(LineChange::Kind kind, int first, int last,
                          const LineText& overwritten) = 0;
  // lastLine was set by a change of the text (a split, a new end), which may have written no
  // line: ENTER behind the last line adds an empty one.
  virtual void EndMoved() = 0;

 protected:
  ~LineChangeSink() = default;
};

}  // namespace scrivo
