/*
 * Builds the candidate byte strings for a cursor move and keeps the shortest. CursorMove starts
 * from the absolute code, which needs no known position, then weighs home and a vertical move
 * joined to a horizontal one. An empty optional means that a way does not exist, an empty string
 * that no bytes are needed.
 */
#include "platform/terminal/cursor_moves.h"

namespace scrivo {
namespace {

using Move = std::optional<std::string>;

// Beyond this, a code with a count is always shorter than the one-step code repeated.
constexpr int kLongestRepeat = 8;

// On a tie the earlier candidate stays, so the order of calls decides between equals.
void KeepShorter(Move& best, const Move& candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = candidate;
}

Move Repeated(const std::string& step, int times) {
  if (step.empty() || times > kLongestRepeat) return std::nullopt;
  std::string move;
  for (int i = 0; i < times; ++i) move += step;
  return move;
}

Move Counted(const TerminalCodes::Code1& code, int count) {
  if (!code) return std::nullopt;
  std::string move = code(count);
  return move.empty() ? Move() : Move(std::move(move));
}

// One missing half rules out the whole move.
Move Joined(const Move& first, const Move& second) {
  return first && second ? Move(*first + *second) : Move();
}

// Up or down in the same column.
Move Vertical(const TerminalCodes& codes, int from, int to) {
  if (from == to) return std::string();
  Move best = Counted(codes.toRow, to);
  if (to > from) {
    KeepShorter(best, Repeated(codes.down, to - from));
    KeepShorter(best, Counted(codes.downBy, to - from));
  } else {
    KeepShorter(best, Repeated(codes.up, from - to));
    KeepShorter(best, Counted(codes.upBy, from - to));
  }
  return best;
}

// Left or right in the same row.
Move Horizontal(const TerminalCodes& codes, int from, int to) {
  if (from == to) return std::string();
  Move best = Counted(codes.toColumn, to);
  if (to > from) {
    KeepShorter(best, Repeated(codes.right, to - from));
    KeepShorter(best, Counted(codes.rightBy, to - from));
    return best;
  }
  KeepShorter(best, Repeated(codes.left, from - to));
  KeepShorter(best, Counted(codes.leftBy, from - to));
  if (!codes.carriageReturn.empty()) {
    const Move home = codes.carriageReturn;
    // From column 70 to 2, a one-byte return and two three-byte steps right make 7 bytes.
    KeepShorter(best, to == 0 ? home : Joined(home, Repeated(codes.right, to)));
    // Terminals commonly take a count of 0 as 1, so column 0 must not get here.
    if (to > 0) KeepShorter(best, Joined(home, Counted(codes.rightBy, to)));
  }
  return best;
}

}  // namespace

std::string CursorMove(const TerminalCodes& codes, std::optional<Position> from, Position to) {
  // An empty `from` never equals `to`, so an unknown position still gets a move.
  if (from == to) return {};
  Move best = codes.cursorTo(to.row, to.column);
  if (to == Position{} && !codes.home.empty()) KeepShorter(best, codes.home);
  if (from) {
    KeepShorter(best, Joined(Vertical(codes, from->row, to.row),
                             Horizontal(codes, from->column, to.column)));
  }
  return *best;
}

}  // namespace scrivo
