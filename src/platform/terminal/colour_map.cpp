#include "platform/terminal/colour_map.h"

#include <array>

namespace scrivo {
namespace {

// The PC counts blue, green, red as bits 0, 1, 2; ANSI counts red, green, blue.
constexpr std::array<short, 8> kAnsiForPcColour = {
    ansi::kBlack, ansi::kBlue, ansi::kGreen, ansi::kCyan,
    ansi::kRed,   ansi::kMagenta, ansi::kYellow, ansi::kWhite,  // PC brown is dark yellow
};

constexpr int kMonochromeUnderline = 1;  // blue on the PC's monochrome display

CellStyle MonochromeStyle(int foreground, int background, bool blink) {
  CellStyle style;
  style.reverse = background != 0;
  style.bold = (foreground & 8) != 0;
  style.underline = !style.reverse && (foreground & 7) == kMonochromeUnderline;
  style.blink = blink;
  return style;
}

}  // namespace

CellStyle StyleForAttribute(std::uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool blink = (attribute & 0x80) != 0;
  if (colours <= 0) return MonochromeStyle(foreground, background, blink);
  const bool bright = (foreground & 8) != 0;
  CellStyle style;
  style.foreground = kAnsiForPcColour[foreground & 7];
  if (bright && colours >= 16) {
    style.foreground = static_cast<short>(style.foreground + ansi::kBright);
  }
  style.bold = bright && colours < 16;
  style.background = kAnsiForPcColour[background];
  style.blink = blink;
  return style;
}

}  // namespace scrivo
