#pragma once
// PC attribute bytes to terminal colours: foreground in bits 0-3 (bit 3 bright), background in
// bits 4-6, blink in bit 7. The colour numbers are the terminal's ANSI ones, which curses uses
// as its COLOR_ constants.

#include <array>
#include <cstdint>
#include <functional>

namespace scrivo {

namespace ansi {
inline constexpr short kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5,
                       kCyan = 6, kWhite = 7;
inline constexpr short kBright = 8;  // added to a colour on terminals of 16 colours or more
}  // namespace ansi

struct CellStyle {
  short foreground = ansi::kWhite;
  short background = ansi::kBlack;
  bool bold = false;
  bool blink = false;
  bool reverse = false;    // only without colours
  bool underline = false;  // only without colours
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// How a cell of `attribute` looks on a terminal of `colours` colours (0: none at all, where
// the monochrome display's rules apply: light backgrounds reverse, blue underlines, bright
// is bold). With fewer than 16 colours, a bright foreground is bold instead.
CellStyle StyleForAttribute(std::uint8_t attribute, int colours);

// Colour pairs, defined as the combinations first appear, since a terminal may have few.
class ColourPairs {
 public:
  using Define = std::function<void(short pair, short foreground, short background)>;

  // Pairs 1 .. `pairsAvailable` - 1 may be defined; pair 0 is the terminal's default.
  ColourPairs(int pairsAvailable, Define define);

  // The pair for the combination, defining it on first use; 0 when the pairs are used up.
  short PairFor(short foreground, short background);

 private:
  static constexpr int kForegrounds = 16, kBackgrounds = 8;
  std::array<short, kForegrounds * kBackgrounds> assigned_{};
  int available_;
  short next_ = 1;
  Define define_;
};

}  // namespace scrivo
