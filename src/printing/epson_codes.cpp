// ESC/P codes. Every type begins with ESC @, so that no style of an earlier job survives.

#include <array>

#include "printing/font_codes.h"

namespace scrivo {

namespace {

using namespace std::string_view_literals;

constexpr std::array kEpsonKeys{
    FontKey{'P', FontKeyRole::kType, "PICA", "\x1B\x50"sv, kPica},
    FontKey{'Q', FontKeyRole::kType, "QUALITY", "\x1B\x78\x01"sv, kQuality},
    FontKey{'E', FontKeyRole::kType, "ELITE", "\x1B\x4D"sv, kElite},
    // Superscript, double strike, condensed and 5/72-inch lines: the smallest print there is.
    FontKey{'T', FontKeyRole::kType, "TINY",
            "\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x30\x1B\x41\x05"sv, kTiny},
    FontKey{'B', FontKeyRole::kStyle, "/BOLD", "\x1B\x47"sv, kNoFontType,
            FontTypes({kQuality, kTiny})},
    FontKey{'C', FontKeyRole::kStyle, "/COMP", "\x1B\x0F\x1B\x30"sv, kNoFontType,
            FontTypes({kQuality, kTiny})},
    FontKey{'D', FontKeyRole::kStyle, "/DBLWTH", "\x1B\x57\x01"sv},
    FontKey{'I', FontKeyRole::kStyle, "/ITALIC", "\x1B\x34"sv, kNoFontType,
            FontTypes({kQuality})},
    FontKey{'F', FontKeyRole::kFormfeed, "", ""},
};

constexpr FontMenuTable kEpsonMenu{
    " EPSON COMPATIBLE \xCD\xCD (F)ormfeed is     ",
    "TYPES: (P)ica       (E)lite       (Q)uality  (T)iny",
    "STYLES:(C)ompressed (D)oubleWidth (B)old     (I)talic",
    "\x1B\x40"sv,
    kEpsonKeys,
    true,
};

}  // namespace

const FontMenuTable& EpsonCodes() { return kEpsonMenu; }

}  // namespace scrivo
