// The two families' command sets. Epson follows ESC/P as the 9-pin and 24-pin printers
// share it; the Proprinter follows IBM's Proprinter command set. Each escape sequence is one
// row: its letter, what it does and how many bytes it takes.

#include "printer/emulation/control_codes.h"

#include <algorithm>
#include <array>
#include <span>

namespace scrivo {

namespace {

using A = PrinterAction;

enum class Shape : std::uint8_t {
  kFixed,          // `count` parameter bytes
  kUntilNul,       // at most `count` bytes, then the NUL that ends them
  kPageLength,     // n, or 0 and n
  kBitImage,       // nL nH, then that many columns of one byte at `count` dots per inch
  kStarImage,      // m nL nH, then the columns (three bytes each for m from 32)
  kCaretImage,     // m nL nH, then columns of two bytes (9-pin ESC ^)
  kCounted,        // a letter, nL nH, then that many bytes
  kLengthData,     // nL nH, then that many bytes
  kPrintedData,    // nL nH, then that many bytes printed as characters
  kDownload,       // 0 first last, then twelve bytes for each character
  kChannelTabs,    // a channel, then at most 16 bytes and the NUL that ends them
};

struct EscapeCode {
  char code;
  A action;
  Shape shape = Shape::kFixed;
  int count = 0;
};

constexpr int kEpsonTabStops = 32;
constexpr int kProprinterTabStops = 28;
constexpr int kVerticalTabStops = 16;
constexpr int kProprinterVerticalTabStops = 64;
constexpr int kDownloadBytesPerCharacter = 12;

constexpr std::array kEpsonEscapes{
    EscapeCode{'\x0E', A::kWideLineOn},
    EscapeCode{'\x0F', A::kCondensedOn},
    EscapeCode{'\x19', A::kNothing, Shape::kFixed, 1},  // cut-sheet feeder
    EscapeCode{' ', A::kNothing, Shape::kFixed, 1},     // space between characters
    EscapeCode{'!', A::kMasterSelect, Shape::kFixed, 1},
    EscapeCode{'#', A::kNothing},
    EscapeCode{'$', A::kAbsolutePosition, Shape::kFixed, 2},
    EscapeCode{'%', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'&', A::kNothing, Shape::kDownload},
    EscapeCode{'(', A::kNothing, Shape::kCounted},
    EscapeCode{'*', A::kBitImage, Shape::kStarImage},
    EscapeCode{'+', A::kSpacing360, Shape::kFixed, 1},
    EscapeCode{'-', A::kUnderline, Shape::kFixed, 1},
    EscapeCode{'/', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'0', A::kSpacingEighth},
    EscapeCode{'1', A::kSpacingSevenSeventySecond},
    EscapeCode{'2', A::kSpacingSixth},
    EscapeCode{'3', A::kSpacing216, Shape::kFixed, 1},
    EscapeCode{'4', A::kItalicOn},
    EscapeCode{'5', A::kItalicOff},
    EscapeCode{'6', A::kNothing},
    EscapeCode{'7', A::kNothing},
    EscapeCode{'8', A::kNothing},
    EscapeCode{'9', A::kNothing},
    EscapeCode{':', A::kNothing, Shape::kFixed, 3},  // copy the ROM characters
    EscapeCode{'<', A::kNothing},
    EscapeCode{'=', A::kNothing},
    EscapeCode{'>', A::kNothing},
    EscapeCode{'?', A::kNothing, Shape::kFixed, 2},
    EscapeCode{'@', A::kInitialize},
    EscapeCode{'A', A::kSpacing72, Shape::kFixed, 1},
    EscapeCode{'B', A::kVerticalTabStops, Shape::kUntilNul, kVerticalTabStops},
    EscapeCode{'C', A::kPageLength, Shape::kPageLength},
    EscapeCode{'D', A::kTabStops, Shape::kUntilNul, kEpsonTabStops},
    EscapeCode{'E', A::kEmphasizedOn},
    EscapeCode{'F', A::kEmphasizedOff},
    EscapeCode{'G', A::kDoubleStrikeOn},
    EscapeCode{'H', A::kDoubleStrikeOff},
    EscapeCode{'I', A::kNothing, Shape::kFixed, 1},  // control codes printable
    EscapeCode{'J', A::kFeed216, Shape::kFixed, 1},
    EscapeCode{'K', A::kBitImage, Shape::kBitImage, 60},
    EscapeCode{'L', A::kBitImage, Shape::kBitImage, 120},
    EscapeCode{'M', A::kElite},
    EscapeCode{'N', A::kSkipPerforation, Shape::kFixed, 1},
    EscapeCode{'O', A::kSkipPerforationOff},
    EscapeCode{'P', A::kPica},
    EscapeCode{'Q', A::kRightMargin, Shape::kFixed, 1},
    EscapeCode{'R', A::kNothing, Shape::kFixed, 1},  // national character set
    EscapeCode{'S', A::kScript, Shape::kFixed, 1},
    EscapeCode{'T', A::kScriptOff},
    EscapeCode{'U', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'W', A::kDoubleWidth, Shape::kFixed, 1},
    EscapeCode{'X', A::kNothing, Shape::kFixed, 3},  // pitch in 1/360 inch
    EscapeCode{'Y', A::kBitImage, Shape::kBitImage, 120},
    EscapeCode{'Z', A::kBitImage, Shape::kBitImage, 240},
    EscapeCode{'\\', A::kRelativePosition, Shape::kFixed, 2},
    EscapeCode{'^', A::kBitImage, Shape::kCaretImage},
    EscapeCode{'a', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'b', A::kNothing, Shape::kChannelTabs},
    EscapeCode{'c', A::kNothing, Shape::kFixed, 2},
    EscapeCode{'e', A::kNothing, Shape::kFixed, 2},
    EscapeCode{'f', A::kNothing, Shape::kFixed, 2},
    EscapeCode{'g', A::kFifteenPerInch},
    EscapeCode{'h', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'i', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'j', A::kReverseFeed216, Shape::kFixed, 1},
    EscapeCode{'k', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'l', A::kLeftMargin, Shape::kFixed, 1},
    EscapeCode{'m', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'p', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'q', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'r', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'s', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'t', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'w', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'x', A::kNothing, Shape::kFixed, 1},  // near letter quality: the same face
};

constexpr std::array kProprinterEscapes{
    EscapeCode{'\x0E', A::kWideLineOn},
    EscapeCode{'\x0F', A::kCondensedOn},
    EscapeCode{'-', A::kUnderline, Shape::kFixed, 1},
    EscapeCode{'0', A::kSpacingEighth},
    EscapeCode{'1', A::kSpacingSevenSeventySecond},
    EscapeCode{'2', A::kUseStoredSpacing},
    EscapeCode{'3', A::kSpacing216, Shape::kFixed, 1},
    EscapeCode{'4', A::kNothing},  // top of form here
    EscapeCode{'5', A::kNothing, Shape::kFixed, 1},  // automatic line feed
    EscapeCode{'6', A::kNothing},
    EscapeCode{'7', A::kNothing},
    EscapeCode{'8', A::kNothing},
    EscapeCode{'9', A::kNothing},
    EscapeCode{':', A::kElite},
    EscapeCode{'<', A::kNothing},
    EscapeCode{'=', A::kNothing, Shape::kLengthData},  // characters loaded into the printer
    EscapeCode{'A', A::kStoreSpacing72, Shape::kFixed, 1},
    EscapeCode{'B', A::kVerticalTabStops, Shape::kUntilNul, kProprinterVerticalTabStops},
    EscapeCode{'C', A::kPageLength, Shape::kPageLength},
    EscapeCode{'D', A::kTabStops, Shape::kUntilNul, kProprinterTabStops},
    EscapeCode{'E', A::kEmphasizedOn},
    EscapeCode{'F', A::kEmphasizedOff},
    EscapeCode{'G', A::kDoubleStrikeOn},
    EscapeCode{'H', A::kDoubleStrikeOff},
    EscapeCode{'I', A::kNothing, Shape::kFixed, 1},  // print quality: the same face
    EscapeCode{'J', A::kFeed216, Shape::kFixed, 1},
    EscapeCode{'K', A::kBitImage, Shape::kBitImage, 60},
    EscapeCode{'L', A::kBitImage, Shape::kBitImage, 120},
    EscapeCode{'N', A::kSkipPerforation, Shape::kFixed, 1},
    EscapeCode{'O', A::kSkipPerforationOff},
    EscapeCode{'P', A::kNothing, Shape::kFixed, 1},  // proportional spacing
    EscapeCode{'Q', A::kNothing, Shape::kFixed, 1},  // deselect
    EscapeCode{'R', A::kDefaultTabStops},
    EscapeCode{'S', A::kScript, Shape::kFixed, 1},
    EscapeCode{'T', A::kScriptOff},
    EscapeCode{'U', A::kNothing, Shape::kFixed, 1},
    EscapeCode{'W', A::kDoubleWidth, Shape::kFixed, 1},
    EscapeCode{'X', A::kMargins, Shape::kFixed, 2},
    EscapeCode{'Y', A::kBitImage, Shape::kBitImage, 120},
    EscapeCode{'Z', A::kBitImage, Shape::kBitImage, 240},
    EscapeCode{'[', A::kNothing, Shape::kCounted},
    EscapeCode{'\\', A::kPrintGlyphs, Shape::kPrintedData},
    EscapeCode{'^', A::kPrintGlyphs, Shape::kFixed, 1},
    EscapeCode{'_', A::kNothing, Shape::kFixed, 1},  // overscore
    EscapeCode{'j', A::kNothing},                     // stop printing
};

A SingleControlCode(PrinterFamily family, std::uint8_t byte) {
  switch (byte) {
    case 0x08: return A::kBackspace;
    case 0x09: return A::kTab;
    case 0x0A: return A::kLineFeed;
    case 0x0B: return A::kVerticalTab;
    case 0x0C: return A::kFormFeed;
    case 0x0D: return A::kCarriageReturn;
    case 0x0E: return A::kWideLineOn;
    case 0x0F: return A::kCondensedOn;
    case 0x12: return family == PrinterFamily::kProprinter ? A::kTenPerInch : A::kCondensedOff;
    case 0x14: return A::kWideLineOff;
    default: return A::kNothing;  // NUL, BEL, DC1, DC3, CAN, DEL and the unassigned ones
  }
}

std::size_t LittleEndian(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) +
         256u * static_cast<std::uint8_t>(bytes[at + 1]);
}

int StarImageDotsPerInch(std::uint8_t mode) {
  switch (mode) {
    case 1: case 2: case 33: return 120;
    case 3: return 240;
    case 4: return 80;
    case 5: return 72;
    case 6: case 38: return 90;
    case 7: return 144;
    case 39: return 180;
    case 40: return 360;
    default: return 60;
  }
}

// `bytes` starts with ESC and its letter; `row` describes them.
std::optional<PrinterCommand> DecodeEscape(const EscapeCode& row, std::string_view bytes) {
  const std::string_view rest = bytes.substr(2);
  PrinterCommand command{row.action, {}, 0, row.count};
  auto taking = [&](std::size_t params, std::size_t data) -> std::optional<PrinterCommand> {
    if (rest.size() < params + data) return std::nullopt;
    command.args = rest.substr(0, params);
    command.length = 2 + params + data;
    return command;
  };
  switch (row.shape) {
    case Shape::kFixed:
      return taking(static_cast<std::size_t>(row.count), 0);
    case Shape::kUntilNul:
    case Shape::kChannelTabs: {
      const std::size_t skip = row.shape == Shape::kChannelTabs ? 1 : 0;
      const std::size_t most = row.shape == Shape::kChannelTabs ? kVerticalTabStops
                                                                : static_cast<std::size_t>(row.count);
      std::size_t nul = rest.find('\0', skip);
      if (nul != std::string_view::npos && nul <= skip + most) {
        command.args = rest.substr(skip, nul - skip);
        command.length = 2 + nul + 1;
        return command;
      }
      if (rest.size() < skip + most) return std::nullopt;
      command.args = rest.substr(skip, most);  // as many stops as the printer holds
      command.length = 2 + skip + most;
      return command;
    }
    case Shape::kPageLength:
      if (rest.empty()) return std::nullopt;
      return taking(rest[0] == '\0' ? 2 : 1, 0);
    case Shape::kBitImage:
    case Shape::kLengthData:
      if (rest.size() < 2) return std::nullopt;
      return taking(2, LittleEndian(rest, 0));
    case Shape::kPrintedData: {
      if (rest.size() < 2) return std::nullopt;
      const std::size_t count = LittleEndian(rest, 0);
      if (rest.size() < 2 + count) return std::nullopt;
      command.args = rest.substr(2, count);
      command.length = 4 + count;
      return command;
    }
    case Shape::kStarImage:
    case Shape::kCaretImage: {
      if (rest.size() < 3) return std::nullopt;
      const auto mode = static_cast<std::uint8_t>(rest[0]);
      const std::size_t columns = LittleEndian(rest, 1);
      std::size_t perColumn = mode >= 32 ? 3 : 1;
      command.dotsPerInch = StarImageDotsPerInch(mode);
      if (row.shape == Shape::kCaretImage) {
        perColumn = 2;
        command.dotsPerInch = mode == 0 ? 60 : 120;
      }
      std::optional<PrinterCommand> taken = taking(3, columns * perColumn);
      if (taken) taken->args = rest.substr(1, 2);
      return taken;
    }
    case Shape::kCounted:
      if (rest.size() < 3) return std::nullopt;
      return taking(3, LittleEndian(rest, 1));
    case Shape::kDownload: {
      if (rest.size() < 3) return std::nullopt;
      const int first = static_cast<std::uint8_t>(rest[1]);
      const int last = static_cast<std::uint8_t>(rest[2]);
      const std::size_t characters = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
      return taking(3, characters * kDownloadBytesPerCharacter);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PrinterCommand> NextPrinterCommand(PrinterFamily family, std::string_view bytes) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  // Both printers are taken to be set to the PC's character set, as the documents are: the
  // bytes from 0x80 up print as code page 437 characters, not as a second set of controls.
  if (first >= 0x20 && first != 0x7F) return PrinterCommand{A::kPrint, bytes.substr(0, 1), 1};
  if (first != 0x1B) return PrinterCommand{SingleControlCode(family, first), {}, 1};
  if (bytes.size() < 2) return std::nullopt;
  const auto& table = family == PrinterFamily::kProprinter
                          ? std::span<const EscapeCode>(kProprinterEscapes)
                          : std::span<const EscapeCode>(kEpsonEscapes);
  auto row = std::find_if(table.begin(), table.end(),
                          [&](const EscapeCode& code) { return code.code == bytes[1]; });
  if (row == table.end()) return PrinterCommand{A::kNothing, {}, 2};
  return DecodeEscape(*row, bytes);
}

}  // namespace scrivo
