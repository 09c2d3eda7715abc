#include "platform/terminal/row_shifts.h"

#include <algorithm>

namespace scrivo {
namespace {

using Prints = std::vector<std::uint64_t>;
using Code = std::optional<std::string>;

struct Candidate {
  RowShift shift;
  int score = 0;
};

bool Right(const Prints& wanted, const Prints& shown, int row) {
  return shown[row] != 0 && wanted[row] == shown[row];
}

// The band whose rows first..last (those that keep their contents) shift by `by`, scored by
// the rows it makes right less the rows it blanks that were right.
Candidate Score(const Prints& wanted, const Prints& shown, int first, int last, int by) {
  Candidate candidate;
  candidate.shift = by > 0 ? RowShift{first, last + by, by} : RowShift{first + by, last, by};
  for (int row = first; row <= last; ++row) candidate.score += Right(wanted, shown, row) ? 0 : 1;
  const int comingFirst = by > 0 ? last + 1 : first + by;
  const int comingLast = by > 0 ? last + by : first - 1;
  for (int row = comingFirst; row <= comingLast; ++row) {
    candidate.score -= Right(wanted, shown, row) ? 1 : 0;
  }
  return candidate;
}

// Every run of rows that `by` makes match, as a candidate.
void ScoreRuns(const Prints& wanted, const Prints& shown, int by, Candidate& best) {
  const int rows = static_cast<int>(wanted.size());
  const int first = std::max(0, -by), end = std::min(rows, rows - by);
  int runStart = -1;
  for (int row = first; row <= end; ++row) {
    const bool matches = row < end && shown[row + by] != 0 && wanted[row] == shown[row + by];
    if (matches && runStart < 0) runStart = row;
    if (matches || runStart < 0) continue;
    if (row - runStart >= kShiftedRowsAtLeast) {
      const Candidate candidate = Score(wanted, shown, runStart, row - 1, by);
      if (candidate.score > best.score) best = candidate;
    }
    runStart = -1;
  }
}

Code Repeated(const std::string& step, int times) {
  if (step.empty()) return std::nullopt;
  std::string code;
  for (int i = 0; i < times; ++i) code += step;
  return code;
}

Code Counted(const TerminalCodes::Code1& code, int count) {
  if (!code) return std::nullopt;
  std::string bytes = code(count);
  return bytes.empty() ? Code() : Code(std::move(bytes));
}

Code Either(const TerminalCodes::Code1& counted, const std::string& step, int times) {
  Code best = Counted(counted, times);
  const Code repeated = Repeated(step, times);
  if (repeated && (!best || repeated->size() <= best->size())) best = repeated;
  return best;
}

// Inside a scroll region set to the band, the cursor at the edge the rows leave by.
Code ShiftInRegion(const TerminalCodes& codes, const RowShift& shift, int terminalRows) {
  if (!codes.scrollRegion) return std::nullopt;
  const int count = shift.by > 0 ? shift.by : -shift.by;
  const Code scroll = shift.by > 0 ? Either(codes.scrollForwardBy, codes.scrollForward, count)
                                   : Either(codes.scrollReverseBy, codes.scrollReverse, count);
  if (!scroll) return std::nullopt;
  const int edge = shift.by > 0 ? shift.bottom : shift.top;
  return codes.scrollRegion(shift.top, shift.bottom) + CursorMove(codes, std::nullopt, {edge, 0}) +
         *scroll + codes.scrollRegion(0, terminalRows - 1);
}

// Lines deleted where the rows leave and inserted where they come in, which leaves the rows
// outside the band where they were.
Code ShiftByLines(const TerminalCodes& codes, const RowShift& shift, int terminalRows,
                  std::optional<Position> cursor) {
  const int count = shift.by > 0 ? shift.by : -shift.by;
  const Code remove = Either(codes.deleteLines, codes.deleteLine, count);
  const Code insert = Either(codes.insertLines, codes.insertLine, count);
  const bool belowStays = shift.bottom < terminalRows - 1;
  const bool removes = shift.by > 0 || belowStays;
  const bool inserts = shift.by < 0 || belowStays;
  if ((removes && !remove) || (inserts && !insert)) return std::nullopt;
  const int removeAt = shift.by > 0 ? shift.top : shift.bottom - count + 1;
  const int insertAt = shift.by > 0 ? shift.bottom - count + 1 : shift.top;
  std::string code;
  if (removes) code = CursorMove(codes, cursor, {removeAt, 0}) + *remove;
  // Where the cursor stands after a line is deleted differs between terminals.
  if (inserts) code += CursorMove(codes, removes ? std::nullopt : cursor, {insertAt, 0}) + *insert;
  return code;
}

}  // namespace

std::optional<RowShift> FindRowShift(const Prints& wanted, const Prints& shown) {
  const int rows = static_cast<int>(std::min(wanted.size(), shown.size()));
  Candidate best;
  // Nearer shifts first, so that they win a tie.
  for (int distance = 1; distance <= rows - kShiftedRowsAtLeast; ++distance) {
    ScoreRuns(wanted, shown, distance, best);
    ScoreRuns(wanted, shown, -distance, best);
  }
  if (best.score < kNetRowsAtLeast) return std::nullopt;
  return best.shift;
}

std::optional<std::string> ShiftCode(const TerminalCodes& codes, const RowShift& shift,
                                     int terminalRows, std::optional<Position> cursor) {
  Code best = ShiftInRegion(codes, shift, terminalRows);
  const Code byLines = ShiftByLines(codes, shift, terminalRows, cursor);
  if (byLines && (!best || byLines->size() < best->size())) best = byLines;
  return best;
}

}  // namespace scrivo
