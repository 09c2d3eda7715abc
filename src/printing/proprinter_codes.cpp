// IBM Proprinter codes. The printer has no single reset command, so every type starts by
// switching off each mode a style or an earlier type may have left on.

#include <array>

#include "printing/font_codes.h"

namespace scrivo {

namespace {

using namespace std::string_view_literals;

// Fast draft quality, emphasized off, super/subscript off, 12/72-inch lines (six per inch)
// started by ESC 2, double width off, double strike off, condensed off.
constexpr std::string_view kProprinterReset =
    "\x1B\x49\x00\x1B\x46\x1B\x54\x1B\x41\x0C\x1B\x57\x00\x1B\x32\x1B\x48\x12"sv;

constexpr std::array kProprinterKeys{
    FontKey{'P', FontKeyRole::kType, "PICA", "\x12"sv, kPica},
    FontKey{'Q', FontKeyRole::kType, "QUALITY", "\x1B\x49\x02"sv, kQuality},
    FontKey{'E', FontKeyRole::kType, "ELITE", "\x1B\x3A"sv, kElite},
    FontKey{'T', FontKeyRole::kType, "TINY", "\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x41\x05\x1B\x32"sv,
            kTiny},
    FontKey{'B', FontKeyRole::kStyle, "/BOLD", "\x1B\x45"sv, kNoFontType,
            FontTypes({kQuality, kTiny})},
    FontKey{'C', FontKeyRole::kStyle, "/COMP", "\x1B\x30\x0F"sv, kNoFontType,
            FontTypes({kQuality, kElite, kTiny})},
    FontKey{'D', FontKeyRole::kStyle, "/DBLWTH", "\x1B\x57\x01"sv},
};

constexpr FontMenuTable kProprinterMenu{
    " IBM PROPRINTER ",
    "TYPES: (P)ica     (E)lite     (Q)uality    (T)iny",
    "STYLES: (C)ompressed    (D)oubleWidth      (B)old",
    kProprinterReset,
    kProprinterKeys,
    false,
};

}  // namespace

const FontMenuTable& ProprinterCodes() { return kProprinterMenu; }

}  // namespace scrivo
