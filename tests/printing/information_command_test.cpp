// Alt/I: the INFORMATION popup's counts on a table of documents, the words against `wc -w`
// and the pages against what the printer makes of F5's own bytes.

#include "printing/information_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../documents/document_run.h"
#include "files/utf8_cp437.h"
#include "print_test_support.h"
#include "printer/emulation/emulated_printer.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::StartWith;

// The printer's paper is the test's, whatever the machine's /etc/papersize says.
struct LetterRun : EditorRun {
  LetterRun() : EditorRun({}, {{"PAPERSIZE", "letter"}}) {}
};

// What `wc -w` counts in the lines' UTF-8 as the screen shows them, in a UTF-8 locale.
int WcWords(const EditorRun& run, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Utf8AsShownFromCp437(line) + "\n";
  run.folder.Write("wc.txt", text);
  const std::string command = "LC_ALL=C.UTF-8 wc -w < '" + run.folder.File("wc.txt") + "'";
  FILE* wc = popen(command.c_str(), "r");
  if (wc == nullptr) return -1;
  int words = -1;
  if (std::fscanf(wc, "%d", &words) != 1) words = -1;
  return pclose(wc) == 0 ? words : -1;
}

// The pages the emulated printer makes of the bytes F5 sent to LPT1.
int PagesOfTheJobSent(const EditorRun& run) {
  EmulatedPrinter printer(PrinterFamily::kEpson, LetterPaper());
  printer.Feed(run.folder.Read("lpt1.out"));
  return static_cast<int>(printer.EndJob().size());
}

// The number on the popup's row (2: words .. 6: pages), behind its label.
int Shown(const EditorRun& run, int row) {
  return std::stoi(testing::PopupRow(run, row).substr(14, 10));
}

std::vector<std::string> Numbered(int count, const std::string& text) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back(text + " " + std::to_string(n));
  return lines;
}

TEST(InformationCommand, CountsWordsAsWcDoesAndPagesAsThePrinterMakesThem) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int lastLine;
    BlockMarks block;
    int printerOffset;
    int words, characters, lineCount, paragraphs, pages;
  };
  const std::string full(80, 'x');
  const Case cases[] = {
      {"empty", {""}, 1, {}, 1, 0, 0, 0, 0, 1},
      {"one word", {"Hello"}, 1, {}, 1, 1, 5, 1, 1, 1},
      {"blank lines between paragraphs",
       {"Dear Ann,", " ", "It was a fine day.", "We walked.", "", "Yours,  ", "Bob", "", ""},
       9, {}, 1, 11, 46, 7, 3, 1},
      {"page breaks", {"one", "\f", "two", "\fthree"}, 4, {}, 1, 3, 13, 4, 2, 3},
      {"code page 437, a heart and a no-break space", {"caf\x82 \x03 x\xFFy"}, 1, {}, 1, 4, 10,
       1, 1, 1},
      {"a block", {"Dear Ann,", " ", "It was a fine day.", "We walked.", "", "Bob"}, 6, {3, 4},
       1, 7, 28, 2, 1, 1},
      {"a block over a page break", {"a", "b c", "\f", "d"}, 4, {2, 4}, 1, 3, 5, 3, 2, 2},
      {"more lines than a sheet holds", Numbered(100, "line"), 100, {}, 1, 200, 692, 100, 1, 2},
      {"full lines at the offset", std::vector<std::string>(40, full), 40, {}, 1, 40, 3200, 40,
       1, 1},
      {"full lines behind an offset of 30 wrap", std::vector<std::string>(40, full), 40, {}, 30,
       40, 3200, 40, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LetterRun run;
    StartWith(run, c.lines, c.lastLine);
    run.state.ruler.printerOffset = c.printerOffset;
    run.state.document.block = c.block;
    EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltI)));
    EXPECT_EQ(run.Text(13, 7, c.block.blockBegin != 0 ? 27 : 13),
              c.block.blockBegin != 0 ? " INFORMATION: MARKED BLOCK " : " INFORMATION ");
    EXPECT_EQ(testing::PopupRow(run, 2).substr(0, 14), " Words        ");
    const int first = c.block.blockBegin != 0 ? c.block.blockBegin : 1;
    const int last = c.block.blockBegin != 0 ? c.block.blockEnd : c.lastLine;
    const std::vector<std::string> counted(c.lines.begin() + first - 1, c.lines.begin() + last);
    EXPECT_EQ(Shown(run, 2), c.words);
    EXPECT_EQ(Shown(run, 2), WcWords(run, counted));
    EXPECT_EQ(Shown(run, 3), c.characters);
    EXPECT_EQ(Shown(run, 4), c.lineCount);
    EXPECT_EQ(Shown(run, 5), c.paragraphs);
    EXPECT_EQ(Shown(run, 6), c.pages);
    if (c.block.blockBegin != 0) continue;
    // F5 now: the printer makes as many pages of the bytes it gets.
    LetterRun printed;
    StartWith(printed, c.lines, c.lastLine);
    printed.state.ruler.printerOffset = c.printerOffset;
    EXPECT_FALSE(printed.Continue(KeyScript().Key(scan::kF5).Char(' ')));
    EXPECT_EQ(PagesOfTheJobSent(printed), c.pages);
  }
}

TEST(InformationCommand, AnyKeyClosesItAndNoFieldOfTheStatusLineChanges) {
  LetterRun run;
  run.machine.SetClock({.dayOfWeek = 1, .year = 1989, .month = 5, .day = 1, .hour = 9,
                        .minute = 5, .second = 7});
  StartWith(run, {"Dear Ann,"}, 1);
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(run.Row(row));
  const int column = run.machine.console().CursorColumn(), row = run.machine.console().CursorRow();
  // The clock has moved on, but the status line shows the time of the last key handled.
  run.machine.SetClock({.dayOfWeek = 1, .year = 1989, .month = 5, .day = 1, .hour = 10,
                        .minute = 17, .second = 42});
  EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltI).Key(scan::kF1)));  // F1 taken whole
  for (int n = 1; n <= 25; ++n) EXPECT_EQ(run.Row(n), before[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(run.machine.console().CursorColumn(), column);
  EXPECT_EQ(run.machine.console().CursorRow(), row);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

}  // namespace
}  // namespace scrivo
