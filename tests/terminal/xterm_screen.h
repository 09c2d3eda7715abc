#pragma once
// A small model of what an xterm shows for the bytes it is sent: the character cells only
// (no colours), for the codes of the xterm-256color terminfo entry. What it cannot read (an
// unknown sequence, a control byte outside one, broken UTF-8) is noted in faults(), so that a
// test of the real program learns of anything the program writes outside the database.

#include <string>
#include <string_view>
#include <vector>

namespace scrivo::testing {

class XtermScreen {
 public:
  XtermScreen(int rows, int columns);

  // A new size, as the terminal's window gives it: the cells keep their places, what no
  // longer fits is lost, and the scroll region is the whole screen again.
  void Resize(int rows, int columns);
  void Play(std::string_view bytes);

  // Row r (0-based) as UTF-8 text, every cell one character.
  std::string Row(int r) const;
  // `count` cells of row r from column c (0-based), as UTF-8 text.
  std::string Cells(int r, int c, int count) const;
  std::string Text() const;  // all rows, each ended by a line feed
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::size_t Escape(std::string_view bytes, std::size_t at);
  void Csi(char final, const std::vector<int>& parameters, bool privateMarker);
  void Put(std::string glyph);
  void LineFeed();
  void ScrollUp(int top, int bottom, int by);
  void ScrollDown(int top, int bottom, int by);
  void Fault(std::string what);

  int rows_, columns_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 0, column_ = 0;
  bool pendingWrap_ = false;  // the last column was written: the next glyph wraps first
  int top_ = 0, bottom_;
  std::vector<std::string> faults_;
};

}  // namespace scrivo::testing
