// The settings reader: any bytes as "define.scv" (and as the start-up file it may name),
// read by the real start-up, then some typing. Whatever the records say, the frame must fit
// the screen, the text window must have room, the ruler's marks must lie inside it, and the
// document must stay within its limits.

#include <string>
#include <vector>

#include "../support/editor_run.h"
#include "fuzz_support.h"

namespace scrivo {
namespace {

std::vector<std::string> Parameters(std::uint8_t choice) {
  switch (choice % 6) {
    case 1: return {"-43"};
    case 2: return {"-50"};
    case 3: return {"~"};
    case 4: return {"\"START.SCV\""};
    case 5: return {"START"};
    default: return {};
  }
}

// Typing only: characters, Enter, Tab and Backspace, so the run stays in the editing screen
// where the frame and the ruler are used. The backtick, which ends the program at once in
// enhanced mode, is typed as an apostrophe.
KeyScript Typing(std::string_view bytes) {
  KeyScript keys;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '`') {
      keys.Char('\'');
    } else if (byte >= 0x20 && byte != 0x7F) {
      keys.Char(byte);
    } else {
      static const std::uint8_t kControls[] = {ctrl::kEnter, ctrl::kTab, ctrl::kBackspace};
      keys.Char(kControls[byte % 3]);
    }
  }
  return keys;
}

void CheckState(const EditorState& state) {
  const WindowGeometry& g = state.geometry;
  FUZZ_CHECK(g.screenRows >= 25 && g.screenRows <= 50);
  FUZZ_CHECK(g.frameLeft >= 0 && g.frameRight <= 81 && g.frameLeft + 15 <= g.frameRight);
  FUZZ_CHECK(g.frameTop >= 1 && g.frameBottom <= g.screenRows && g.frameTop + 4 <= g.frameBottom);
  FUZZ_CHECK(g.textWidth >= 1 && g.textWidth <= 80);
  FUZZ_CHECK(g.textWidth <= g.frameRight - g.frameLeft - 1);
  FUZZ_CHECK(g.textHeight >= 1 && g.textHeight == g.frameBottom - g.frameTop - 3);
  const Ruler& ruler = state.ruler;
  FUZZ_CHECK(ruler.rulerLine.size() == static_cast<std::size_t>(g.textWidth));
  FUZZ_CHECK(ruler.rightMargin >= 1 && ruler.rightMargin <= g.textWidth);
  FUZZ_CHECK(ruler.printerOffset >= 1 && ruler.printerOffset <= g.textWidth);
  FUZZ_CHECK(state.mode == EditorMode::kNormal || state.mode == EditorMode::kEnhanced);
  FUZZ_CHECK(state.startup.startupFileName.size() <= 80);
  const Document& document = state.document;
  FUZZ_CHECK(document.lastLine >= 1 && document.lastLine <= kDocumentLines);
  FUZZ_CHECK(document.currentLine >= 1 && document.currentLine <= document.lastLine);
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  fuzz::InputParts input(data, size);
  scrivo::testing::EditorRun run(Parameters(input.Byte()));
  run.folder.Write("define.scv", input.Part(fuzz::kFileSeparator));
  run.folder.Write("START.SCV", input.Part(fuzz::kFileSeparator));
  const bool ended = run.Run(Typing(input.Rest()));
  FUZZ_CHECK(!ended);  // only Quit ends the program, and typing holds no Quit
  CheckState(run.state);
  return 0;
}
