// A document that holds every byte, shown by the real program on a pseudo-terminal: each
// byte reaches the terminal as its glyph, and the only control bytes the terminal receives
// are those of the escape sequences of the terminal database.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "../support/utf8_text.h"
#include "program_run.h"
#include "pty_child.h"
#include "platform/cp437.h"
#include "platform/terminal/alt_key_mode.h"
#include "platform/terminal/bracketed_paste.h"
#include "platform/terminal/keyboard_protocol.h"
#include "platform/terminal/terminal_database.h"
#include "platform/terminal/wheel_scroll.h"
#include "xterm_screen.h"

namespace scrivo {
namespace {

using testing::PtyChild;
using testing::Utf8;

constexpr int kRows = 25, kColumns = 80;
constexpr int kBytesPerLine = 32;
// Where line n (from 1) of the document stands: the text window of the frame without settings
// starts in row 6, column 9.
constexpr int kFirstTextRow = 5, kFirstTextColumn = 8;

// CR and LF end a line in a document file and 0x1A ends the file, so those three cannot be
// in a document: a line read from the disk never holds them, Enter makes a new line, and
// Ctrl/Z is the undo key, never a character (in a line it would cut off the rest of the file
// at the next Get).
bool EndsLineOrFile(int byte) { return byte == 0x0D || byte == 0x0A || byte == 0x1A; }

std::vector<std::string> DocumentLines() {
  std::vector<std::string> lines;
  for (int first = 0; first < 256; first += kBytesPerLine) {
    std::string line;
    for (int byte = first; byte < first + kBytesPerLine; ++byte) {
      if (!EndsLineOrFile(byte)) line += static_cast<char>(byte);
    }
    lines.push_back(line);
  }
  return lines;
}

// The glyph text of a document line as the terminal should show it. The no-break blank 0xFF
// goes out as the plain blank it looks like.
std::string Glyphs(const std::string& line) {
  std::string text;
  for (unsigned char byte : line) text += byte == 0xFF ? std::string(" ") : Utf8(Cp437Glyph(byte));
  return text;
}

// Every code the terminal database gives the program, with their parameters filled in for
// this screen. The pen's codes (ESC [ ... m) may reach the terminal merged into one, so their
// parameter lists are kept apart, and what such a code holds before its ESC [ ... m (sgr0's
// character set choice) stands on its own.
struct DatabaseCodes {
  std::set<std::string> whole;
  std::set<std::string> attributeParameters;
};

bool IsAttribute(const std::string& code) {
  return code.size() >= 3 && code.compare(0, 2, "\x1b[") == 0 && code.back() == 'm' &&
         code.find_first_not_of("0123456789;", 2) == code.size() - 1;
}

void AddAttribute(DatabaseCodes& all, const std::string& code) {
  if (code.empty()) return;
  all.whole.insert(code);
  const std::size_t tail = code.rfind("\x1b[");
  if (tail == std::string::npos || !IsAttribute(code.substr(tail))) return;
  const std::string parameters = code.substr(tail + 2, code.size() - tail - 3);
  all.attributeParameters.insert(parameters.empty() ? "0" : parameters);
  if (tail > 0) all.whole.insert(code.substr(0, tail));
}

DatabaseCodes CodesOf(const TerminalCodes& codes, int rows, int columns) {
  DatabaseCodes all;
  for (const std::string& code :
       {codes.home, codes.carriageReturn, codes.down, codes.up, codes.left, codes.right,
        codes.scrollForward, codes.scrollReverse, codes.insertLine, codes.deleteLine,
        codes.clearScreen, codes.clearToLineEnd, codes.hideCursor, codes.showCursor,
        codes.enterFullScreen, codes.leaveFullScreen, codes.ringBell}) {
    if (!code.empty()) all.whole.insert(code);
  }
  for (const std::string& code :
       {codes.plain, codes.bold, codes.blink, codes.reverse, codes.underline}) {
    AddAttribute(all, code);
  }
  for (int n = 0; n < 256; ++n) {
    if (codes.foreground) AddAttribute(all, codes.foreground(n));
    if (codes.background) AddAttribute(all, codes.background(n));
  }
  const int most = std::max(rows, columns);
  for (const auto& code :
       {codes.downBy, codes.upBy, codes.leftBy, codes.rightBy, codes.toColumn, codes.toRow,
        codes.scrollForwardBy, codes.scrollReverseBy, codes.insertLines, codes.deleteLines,
        codes.eraseCharacters}) {
    if (!code) continue;
    for (int n = 0; n <= most; ++n) all.whole.insert(code(n));
  }
  for (const auto& code : {codes.cursorTo, codes.scrollRegion}) {
    if (!code) continue;
    for (int a = 0; a < most; ++a) {
      for (int b = 0; b < most; ++b) all.whole.insert(code(a, b));
    }
  }
  all.whole.insert("\a");  // the bell the program rings when the database names none
  // How Alt keys, the wheel, pastes and the keyboard come, which no database entry says.
  for (const std::string_view mode :
       {kAltSendsEscape, kAltAsBefore, kWheelAsArrows, kWheelAsBefore, kPasteMarksOn,
        kPasteMarksOff, kKeyboardQuestion, kKeyboardProtocolOn, kKeyboardProtocolOff}) {
    all.whole.insert(std::string(mode));
  }
  return all;
}

// The length of the merged pen code at the front of `text`, or 0 when it is none or when its
// parameters are not a row of the database's pen codes.
std::size_t MergedAttribute(const std::string& text, const DatabaseCodes& codes) {
  if (text.compare(0, 2, "\x1b[") != 0) return 0;
  const std::size_t end = text.find_first_not_of("0123456789;", 2);
  if (end == std::string::npos || text[end] != 'm') return 0;
  std::vector<std::string> parts;
  std::size_t from = 2;
  while (true) {
    const std::size_t semicolon = text.find(';', from);
    if (semicolon == std::string::npos || semicolon > end) {
      parts.push_back(text.substr(from, end - from));
      break;
    }
    parts.push_back(text.substr(from, semicolon - from));
    from = semicolon + 1;
  }
  // Whether parts[0..i) splits into the database's parameter lists.
  std::vector<bool> splits(parts.size() + 1, false);
  splits[0] = true;
  for (std::size_t i = 1; i <= parts.size(); ++i) {
    std::string joined;
    for (std::size_t j = i; j-- > 0 && !splits[i];) {
      joined = parts[j] + (joined.empty() && j + 1 == i ? "" : ";" + joined);
      if (splits[j] && codes.attributeParameters.count(joined.empty() ? "0" : joined) != 0) {
        splits[i] = true;
      }
    }
  }
  return splits.back() ? end + 1 : 0;
}

// The control bytes of `output` that are not part of a database code, described.
std::vector<std::string> StrayControls(const std::string& output, const DatabaseCodes& codes) {
  std::size_t longest = 0;
  for (const std::string& code : codes.whole) longest = std::max(longest, code.size());
  std::vector<std::string> strays;
  std::size_t at = 0;
  while (at < output.size() && strays.size() < 10) {
    const unsigned char byte = static_cast<unsigned char>(output[at]);
    if (byte >= 0x20 && byte != 0x7F) {
      ++at;
      continue;
    }
    std::size_t length = MergedAttribute(output.substr(at, 200), codes);
    if (length == 0) {
      length = std::min(longest, output.size() - at);
      while (length > 0 && codes.whole.count(output.substr(at, length)) == 0) --length;
    }
    if (length == 0) {
      strays.push_back("byte " + std::to_string(byte) + " at " + std::to_string(at) + " before \"" +
                       output.substr(at + 1, 12) + "\"");
      ++at;
    }
    at += length;
  }
  return strays;
}

TEST(DocumentBytes, EveryByteShowsAsItsGlyphAndNoneAsAControl) {
  testing::TempFolder folder;
  const std::vector<std::string> lines = DocumentLines();
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  folder.Write("BYTES.SCV", file);

  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {"\"BYTES.SCV\""}); },
                 kRows, kColumns);
  ASSERT_TRUE(child.WaitFor("BYTES.SCV")) << child.output();
  const std::size_t shown = child.output().size();
  // End of line 1, then Ctrl/Z, which has nothing to undo: it rings and types nothing.
  child.Send("\x1b[F");
  child.Send("\x1a");
  ASSERT_TRUE(child.WaitFor("\a", shown)) << child.output();
  child.ReadUntilQuiet(200);
  const std::string onScreen = child.output();

  testing::XtermScreen screen(kRows, kColumns);
  screen.Play(onScreen);
  EXPECT_EQ(screen.faults(), std::vector<std::string>{}) << screen.Text();
  const std::vector<std::string>& expected = lines;
  EXPECT_EQ(onScreen.find(Utf8(Cp437Glyph(0x1A))), std::string::npos) << "Ctrl/Z was typed";
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const int row = kFirstTextRow + static_cast<int>(n);
    EXPECT_EQ(screen.Cells(row, kFirstTextColumn, static_cast<int>(expected[n].size())),
              Glyphs(expected[n]))
        << "line " << n + 1 << "\n" << screen.Text();
  }

  child.Send("\x1b[21~");  // F10, and yes
  ASSERT_TRUE(child.WaitFor("QUIT!", onScreen.size())) << child.output();
  child.Send("y");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.output();

  setenv("TERM", "xterm-256color", 1);
  const DatabaseCodes codes = CodesOf(LoadTerminalCodes(STDERR_FILENO), kRows, kColumns);
  EXPECT_EQ(StrayControls(child.output(), codes), std::vector<std::string>{});
  // No C1 control either: every byte from 0x80 up is part of a well-formed UTF-8 character,
  // none of them U+0080..U+009F (the model checks both).
  testing::XtermScreen whole(kRows, kColumns);
  whole.Play(child.output());
  EXPECT_EQ(whole.faults(), std::vector<std::string>{});
}

// The check itself: merged pen codes of the database pass, a control byte of a document and a
// code the database does not have do not.
TEST(DocumentBytes, TheCheckTellsTheDatabasesCodesFromStrayControls) {
  setenv("TERM", "xterm-256color", 1);
  const DatabaseCodes codes = CodesOf(LoadTerminalCodes(STDERR_FILENO), kRows, kColumns);
  EXPECT_EQ(StrayControls("\x1b(B\x1b[0;37;40m\x1b[4;8Hab\x1b[97;41m\r\n", codes),
            std::vector<std::string>{});
  EXPECT_EQ(StrayControls("a\x01b", codes).size(), 1u);
  EXPECT_EQ(StrayControls("\x1b[31;99m", codes).size(), 1u);
  EXPECT_EQ(StrayControls("\x1b]0;title\a", codes).size(), 1u);
}

}  // namespace
}  // namespace scrivo
