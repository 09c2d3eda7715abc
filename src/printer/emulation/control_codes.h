#pragma once
// Splitting a printer's byte stream into its commands: a character to print, a control
// code, or an escape sequence with its parameter and data bytes. A code the printer family
// does not know is one command that does nothing, so its bytes never print as text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "printer/emulation/printer_family.h"

namespace scrivo {

enum class PrinterAction : std::uint8_t {
  kNothing,
  kPrint,          // args: the one character
  kPrintGlyphs,    // args: bytes printed as characters, control codes included
  kBackspace,
  kTab,
  kLineFeed,
  kVerticalTab,
  kFormFeed,
  kCarriageReturn,
  kWideLineOn,     // double width up to the end of the line
  kWideLineOff,
  kCondensedOn,
  kCondensedOff,   // Epson DC2
  kTenPerInch,     // Proprinter DC2: condensed off and 10 per inch
  kInitialize,
  kPica,
  kElite,
  kFifteenPerInch,
  kEmphasizedOn,
  kEmphasizedOff,
  kDoubleStrikeOn,
  kDoubleStrikeOff,
  kItalicOn,
  kItalicOff,
  kUnderline,      // args: n, bit 0 on or off
  kDoubleWidth,    // args: n, bit 0 on or off
  kScript,         // args: n, 0 superscript, 1 subscript
  kScriptOff,
  kMasterSelect,   // args: n, the mode bits
  kSpacingEighth,
  kSpacingSevenSeventySecond,
  kSpacingSixth,
  kSpacing216,     // args: n/216 inch
  kSpacing360,     // args: n/360 inch
  kSpacing72,      // args: n/72 inch, at once (Epson)
  kStoreSpacing72, // args: n/72 inch, used from the next ESC 2 (Proprinter)
  kUseStoredSpacing,
  kPageLength,     // args: n lines, or 0 and n inches
  kSkipPerforation,
  kSkipPerforationOff,
  kTabStops,       // args: columns, ended by NUL
  kDefaultTabStops,
  kVerticalTabStops,
  kFeed216,
  kReverseFeed216,
  kLeftMargin,
  kRightMargin,
  kMargins,        // args: left and right column (Proprinter ESC X)
  kAbsolutePosition,  // args: nL nH, 1/60 inch
  kRelativePosition,  // args: nL nH, signed, 1/120 inch
  kBitImage,       // args: the columns' count, data skipped; `dotsPerInch` says their width
};

struct PrinterCommand {
  PrinterAction action = PrinterAction::kNothing;
  std::string_view args;
  std::size_t length = 0;  // the bytes taken from the stream, all of them
  int dotsPerInch = 0;     // of a bit image
};

// The command at the start of `bytes` (not empty), or nothing when its last bytes have not
// arrived yet.
std::optional<PrinterCommand> NextPrinterCommand(PrinterFamily family, std::string_view bytes);

}  // namespace scrivo
