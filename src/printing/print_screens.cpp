#include "printing/print_screens.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/answer_keys.h"
#include "files/utf8_cp437.h"

namespace scrivo {

namespace {

struct PicturePiece {
  int column, row;
  std::uint8_t attribute;
  std::string_view text;
};

constexpr std::uint8_t kPrinterAttribute = 0x03;
// The spooler's reason stands under the message's first line, in the popup's text colour, from
// the popup's column 2 to its right edge (screen columns 13 to 65, row 10).
constexpr int kReasonColumn = 13;
constexpr int kReasonRow = 10;
constexpr std::size_t kReasonWidth = 53;
constexpr std::uint8_t kMessageAttribute = 0x0E;
constexpr std::uint8_t kPaperAttribute = 0x70;

constexpr std::array kPrinterPicture{
    // The paper guides.
    PicturePiece{32, 10, kPrinterAttribute, "\xDA\xBF            \xDA\xBF"},
    PicturePiece{32, 11, kPrinterAttribute, "\xB3\xB3            \xB3\xB3"},
    PicturePiece{32, 12, kPrinterAttribute, "\xB3\xB3            \xB3\xB3"},
    // The sheet.
    PicturePiece{34, 9, kPaperAttribute, ". Loading  ."},
    PicturePiece{34, 10, kPaperAttribute, ". buffer,  ."},
    PicturePiece{34, 11, kPaperAttribute, ". Please   ."},
    PicturePiece{34, 12, kPaperAttribute, ". wait     ."},
    // The printer.
    PicturePiece{29, 13, kPrinterAttribute,
                 "\xDA\xC4\xC4\xCF\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF\xCF\xC4"
                 "\xC4\xBF"},
    PicturePiece{29, 14, kPrinterAttribute, "\xB3\xDF\xDF\xDF             \xFE\xFE\xFE \xB3"},
    PicturePiece{29, 15, kPrinterAttribute,
                 "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                 "\xCD\xCD\xBE"},
};

// The length of the UTF-8 character at `at`: 1 for ASCII, 2 to 4 for a whole sequence, 0 for
// a byte that starts none.
std::size_t CharacterLength(std::string_view utf8, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(utf8[at]);
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || utf8.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<std::uint8_t>(utf8[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The spooler's UTF-8 text as the popup can show it: a character that code page 437 lacks (or
// a byte that is no character) becomes "?", a control character a blank; cut to the row.
std::string ShownReason(std::string_view utf8) {
  std::string shown;
  std::size_t at = 0;
  while (at < utf8.size() && shown.size() < kReasonWidth) {
    const std::size_t length = CharacterLength(utf8, at);
    const auto lead = static_cast<std::uint8_t>(utf8[at]);
    if (length == 1) {
      shown += lead < 0x20 || lead == 0x7F ? ' ' : static_cast<char>(lead);
    } else {
      const std::string character = length > 1 ? Cp437FromUtf8(utf8.substr(at, length)) : "";
      shown += character.size() == 1 ? character : "?";
    }
    at += std::max<std::size_t>(length, 1);
  }
  return shown;
}

}  // namespace

void ShowPrinterPicture(EditorState& state) {
  state.console().ClearViewport();
  for (const PicturePiece& piece : kPrinterPicture) {
    state.toolkit.PutText(piece.text, piece.column, piece.row, piece.attribute);
  }
  // A terminal shows the screen only while the program waits; a slow printer should be
  // watched with the picture up, not with the menu that came before it.
  state.machine.Pause(0);
}

void ShowPrinterNotReady(EditorState& state, std::string_view reason) {
  state.toolkit.Beep();
  Console& console = state.console();
  console.ClearViewport();
  console.GotoXY(2, 2);
  console.WriteLine("Your printer is for some reason not ready!");
  console.WriteLine();
  console.WriteLine(" Correct the problem before trying to print.");
  console.WriteLine();
  console.WriteText("     Press any key to return...");
  // In the empty row under the first line, where it leaves the cursor where it was.
  state.toolkit.PutText(ShownReason(reason), kReasonColumn, kReasonRow, kMessageAttribute);
  ReadWholeKey(state.machine);
}

}  // namespace scrivo
