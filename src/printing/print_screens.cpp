#include "printing/print_screens.h"

#include <array>
#include <string_view>

#include "screen/answer_keys.h"

namespace scrivo {

namespace {

struct PicturePiece {
  int column, row;
  std::uint8_t attribute;
  std::string_view text;
};

constexpr std::uint8_t kPrinterAttribute = 0x03;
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

void ShowPrinterNotReady(EditorState& state) {
  state.toolkit.Beep();
  Console& console = state.console();
  console.ClearViewport();
  console.GotoXY(2, 2);
  console.WriteLine("Your printer is for some reason not ready!");
  console.WriteLine();
  console.WriteLine(" Correct the problem before trying to print.");
  console.WriteLine();
  console.WriteText("     Press any key to return...");
  ReadWholeKey(state.machine);
}

}  // namespace scrivo
