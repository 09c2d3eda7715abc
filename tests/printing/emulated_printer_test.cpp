/*
 * Feeds byte streams to the emulated dot-matrix printer and compares the pages it gives back, run
 * by run: text, look, x in 1/720 inch and top in 1/216 inch. Where one job is enough, Printed
 * takes it from bytes to pages; tests about what lasts between writes or jobs keep an
 * EmulatedPrinter, call Feed as often as needed and close each job with EndJob. Job joins a code
 * string with the lines to print, and MenuCodes turns font menu keys into such a string. Expected
 * places are whole steps of pitch or line spacing counted from the left edge and from kTopBand.
 */
#include "printer/emulation/emulated_printer.h"

#include <gtest/gtest.h>

#include "emulation_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

// Advances in 1/720 inch: 720 / 72 is 10 characters per inch, 720 / 60 is 12, and 720 / 42 is
// about 17.1.
constexpr int kPica = 72, kElite = 60, kCondensed = 42;
// Line feeds in 1/216 inch: 216 / 6 = 36, 216 / 8 = 27, and 15 is 5/72 inch.
constexpr int kSixth = 36, kEighth = 27, kTinyLine = 15;
// The first line stands a quarter inch below the sheet's top edge, the last one at least a
// quarter inch above its bottom edge.
constexpr int kTopBand = 54, kBottomBand = 54;

struct LookCase {
  const char* keys;  // font menu keys, types and styles
  // The rows leave lineHeight out; ExpectLooks fills it in from lineSpacing before it compares.
  TextLook look;
  int lineSpacing;  // 1/216 inch
};

// What each font type and style of a menu makes of the text.
void ExpectLooks(const FontMenuTable& menu, const std::vector<LookCase>& cases) {
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::string codes = MenuCodes(menu, c.keys);
    auto pages = Printed(FamilyOf(menu), Job(codes, {"Known text", "Line two"}));
    ASSERT_EQ(pages.size(), 1u);
    // One run for each line: a code byte that printed, or a look that changed within a line, would
    // alter the texts or the count.
    ASSERT_EQ(pages[0].runs.size(), 2u);
    const TextRun& first = pages[0].runs[0];
    const TextRun& second = pages[0].runs[1];
    EXPECT_EQ(first.text, "Known text");
    EXPECT_EQ(second.text, "Line two");
    // The whole look is compared, so a style that a row doesn't name must be off.
    TextLook look = c.look;
    look.lineHeight = c.lineSpacing;
    EXPECT_EQ(first.look, look);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.top, kTopBand);
    // The distance between the two lines shows the feed that really happened, apart from the
    // height the look reports.
    EXPECT_EQ(second.top - first.top, c.lineSpacing);
  }
}

TEST(EmulatedPrinter, EveryEpsonTypeAndStyleHasItsLook) {
  // D doubles whatever advance the other keys give: PBCDI is 2 * 42 = 84. C and T also tighten the
  // line spacing, to 27 and 15.
  ExpectLooks(EpsonCodes(), {
      {"", {kPica}, kSixth},
      {"P", {kPica}, kSixth},
      {"Q", {kPica}, kSixth},  // near letter quality: the same face
      {"E", {kElite}, kSixth},
      {"T", {kCondensed, true, false, false, Script::kSuperscript}, kTinyLine},
      {"PB", {kPica, true}, kSixth},
      {"PC", {kCondensed}, kEighth},
      {"PD", {2 * kPica}, kSixth},
      {"PI", {kPica, false, true}, kSixth},
      {"EB", {kElite, true}, kSixth},
      {"EC", {36}, kEighth},  // elite condensed: 20 per inch
      {"ED", {2 * kElite}, kSixth},
      {"EI", {kElite, false, true}, kSixth},
      {"QD", {2 * kPica}, kSixth},
      {"TD", {2 * kCondensed, true, false, false, Script::kSuperscript}, kTinyLine},
      {"TI", {kCondensed, true, true, false, Script::kSuperscript}, kTinyLine},
      {"PBCDI", {2 * kCondensed, true, true}, kEighth},
  });
}

TEST(EmulatedPrinter, EveryProprinterTypeAndStyleHasItsLook) {
  // Key strings that also stand in the Epson table have the same look here, though the codes
  // behind them come from the other family's menu.
  ExpectLooks(ProprinterCodes(), {
      {"", {kPica}, kSixth},
      {"P", {kPica}, kSixth},
      {"Q", {kPica}, kSixth},
      {"E", {kElite}, kSixth},
      {"T", {kCondensed, true, false, false, Script::kSuperscript}, kTinyLine},
      {"PB", {kPica, true}, kSixth},
      {"PC", {kCondensed}, kEighth},
      {"PD", {2 * kPica}, kSixth},
      {"EB", {kElite, true}, kSixth},
      {"ED", {2 * kElite}, kSixth},
      {"QD", {2 * kPica}, kSixth},
      {"TD", {2 * kCondensed, true, false, false, Script::kSuperscript}, kTinyLine},
      {"PBCD", {2 * kCondensed, true}, kEighth},
  });
}

TEST(EmulatedPrinter, ATypeAfterAnotherStartsOverFromItsReset) {
  // Each family's type undoes what the styles of an earlier job left on.
  for (const FontMenuTable* menu : {&EpsonCodes(), &ProprinterCodes()}) {
    // One printer takes both jobs, since a new one would have nothing to undo. TD leaves double
    // width, condensed, superscript and 15-unit lines behind, and P alone has to clear them all.
    EmulatedPrinter printer(FamilyOf(*menu), LetterPaper());
    printer.Feed(Job(MenuCodes(*menu, "TD"), {"tiny"}));
    printer.EndJob();
    printer.Feed(Job(MenuCodes(*menu, "P"), {"pica"}));
    auto pages = printer.EndJob();
    ASSERT_EQ(pages[0].runs.size(), 1u);
    EXPECT_EQ(pages[0].runs[0].look, TextLook{kPica});
    EXPECT_EQ(pages[0].runs[0].top, kTopBand);  // each job starts on a fresh sheet
  }
}

TEST(EmulatedPrinter, ModesStayFromOneJobToTheNextUntilSetAgain) {
  EmulatedPrinter printer(PrinterFamily::kEpson, LetterPaper());
  printer.Feed(Job(MenuCodes(EpsonCodes(), "EB"), {"first"}));
  printer.EndJob();
  printer.Feed(Job("\x08", {"second"}));  // Enter at once: no codes chosen
  auto pages = printer.EndJob();
  // The second job sent no font codes, so elite and the B style can only come from the first;
  // EndJob must not reset them.
  EXPECT_EQ(pages[0].runs[0].look, (TextLook{kElite, true}));
}

TEST(EmulatedPrinter, TheTabStopAtThePrinterOffsetMovesEveryLine) {
  struct Case {
    const char* keys;
    int offset;
    int x;
  };
  // Offsets count from 1, so the stop lies offset - 1 columns in: 11 in pica is 10 * 72 = 720, one
  // inch, while 6 in condensed is 5 * 42 = 210.
  const Case cases[] = {
      {"P", 1, 0}, {"P", 11, 10 * kPica}, {"E", 11, 10 * kElite}, {"PC", 6, 5 * kCondensed},
      {"PD", 6, 5 * 2 * kPica},  // the stop is counted in the pitch in force when it is set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " offset " + std::to_string(c.offset));
    auto pages = Printed(PrinterFamily::kEpson,
                         Job(MenuCodes(EpsonCodes(), c.keys), {"abc", "", "de"}, c.offset));
    // The empty middle line makes no run, so runs[1] is the third line. That is why its top lies
    // two feeds down: 54 + 2 * 36 = 126, or 54 + 2 * 27 = 108 when condensed.
    ASSERT_EQ(pages[0].runs.size(), 2u);
    EXPECT_EQ(pages[0].runs[0].x, c.x);
    EXPECT_EQ(pages[0].runs[1].x, c.x);
    const bool condensed = std::string(c.keys).find('C') != std::string::npos;
    EXPECT_EQ(pages[0].runs[1].top, kTopBand + 2 * (condensed ? kEighth : kSixth));
  }
}

TEST(EmulatedPrinter, TabsWithoutAnyStopStayWhereTheyAre) {
  // ESC D closed at once by its NUL leaves no stops at all. The tab then moves nothing, and "b"
  // joins the run of "a". The s suffix keeps that NUL in the string.
  auto pages = Printed(PrinterFamily::kEpson, "\x1B\x44\x00"s + "a\tb\r\n");
  ASSERT_EQ(pages[0].runs.size(), 1u);
  EXPECT_EQ(pages[0].runs[0].text, "ab");
}

TEST(EmulatedPrinter, PowerOnTabStopsLieEveryEightColumns) {
  auto pages = Printed(PrinterFamily::kEpson, "a\tb\r\n");
  ASSERT_EQ(pages[0].runs.size(), 2u);
  // "a" ends at 72 and the tab goes on to 8 * 72 = 576, which starts a second run.
  EXPECT_EQ(pages[0].runs[1].x, 8 * kPica);
}

TEST(EmulatedPrinter, CarriageReturnAndLineFeedAsThePrinterDoesThem) {
  // CR goes back without feeding: the second text is struck over the first.
  auto overstruck = Printed(PrinterFamily::kEpson, "abc\r___\r\n");
  ASSERT_EQ(overstruck[0].runs.size(), 2u);
  EXPECT_EQ(overstruck[0].runs[1].x, 0);
  EXPECT_EQ(overstruck[0].runs[1].top, kTopBand);
  // LF feeds one line and starts it at the left margin.
  for (PrinterFamily family : {PrinterFamily::kEpson, PrinterFamily::kProprinter}) {
    auto fed = Printed(family, "abc\ndef");
    ASSERT_EQ(fed[0].runs.size(), 2u);
    EXPECT_EQ(fed[0].runs[1].x, 0);
    EXPECT_EQ(fed[0].runs[1].top, kTopBand + kSixth);
  }
}

TEST(EmulatedPrinter, BackspaceStepsBackOneCharacterButNotBeyondTheMargin) {
  // The first two backspaces meet the margin and do nothing. After "ab" the head is at 144, and
  // one step back puts "_" at 72, over the "b". The literal is split because "\x08ab" would be
  // read as one long hex escape.
  auto pages = Printed(PrinterFamily::kEpson, "\x08\x08" "ab\x08_");
  ASSERT_EQ(pages[0].runs.size(), 2u);
  EXPECT_EQ(pages[0].runs[0].x, 0);
  EXPECT_EQ(pages[0].runs[1].x, kPica);
}

TEST(EmulatedPrinter, AFormFeedStartsTheNextPage) {
  auto pages = Printed(PrinterFamily::kEpson, Job("\x08", {"one", "\x0C", "two"}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(PageText(pages[0]), "one");
  EXPECT_EQ(PageText(pages[1]), "two");
  // The page-break line's CR LF comes after the form feed: "two" is on the second line.
  EXPECT_EQ(pages[1].runs[0].top, kTopBand + kSixth);
}

TEST(EmulatedPrinter, AFormFeedAtTheEndEjectsNoEmptySheet) {
  auto pages = Printed(PrinterFamily::kEpson, Job("\x08", {"one"}) + "\x0C");
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(Printed(PrinterFamily::kEpson, "").size(), 1u);  // a job is at least one sheet
  // The blank sheet between the two form feeds counts, because "b" follows it; only an empty sheet
  // at the very end is dropped.
  EXPECT_EQ(Printed(PrinterFamily::kEpson, "a\x0C\x0C" "b").size(), 3u);
}

TEST(EmulatedPrinter, APageHoldsAsManyLinesAsThePaperIsLong) {
  struct Case {
    Paper paper;
    const char* keys;
    std::size_t linesPerPage;
  };
  // Letter is 11 * 216 = 2376 units high, less 54 at either end 2268: 63 lines of 36, 84 of 27, or
  // 151 of 15 with 3 units over. Legal leaves 3024 - 108 = 2916, which is 81 lines.
  const Case cases[] = {
      // What lies between the bands of a quarter inch at the top and at the bottom.
      {LetterPaper(), "P", 63},   // 10.5 inches at 6 lines per inch
      {A4Paper(), "P", 67},       // 11.19 inches
      {LetterPaper(), "PC", 84},  // 1/8-inch lines
      {LetterPaper(), "T", 151},  // 5/72-inch lines
      {Paper{"legal", 612, 1008}, "P", 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper.name) + " " + c.keys);
    std::vector<std::string> lines;
    // 200 lines are more than the fullest page here, 151, so each case has to run over to a second
    // page.
    for (std::size_t i = 0; i < 200; ++i) lines.push_back("line " + std::to_string(i + 1));
    auto pages = Printed(PrinterFamily::kEpson, Job(MenuCodes(EpsonCodes(), c.keys), lines),
                         c.paper);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].runs.size(), c.linesPerPage);
    EXPECT_EQ(pages[1].runs[0].text, "line " + std::to_string(c.linesPerPage + 1));
    EXPECT_EQ(pages[1].runs[0].top, kTopBand);
    const TextRun& last = pages[0].runs.back();
    // Points are 1/72 inch, so one point is 3 units: 1008 points make 3024.
    const int sheet = static_cast<int>(c.paper.heightPoints * kVerticalUnitsPerInch / 72);
    // On letter in pica this is met exactly: 54 + 63 * 36 = 2322 = 2376 - 54.
    EXPECT_LE(last.top + last.look.lineHeight, sheet - kBottomBand);
  }
}

TEST(EmulatedPrinter, AFormLongerThanThePaperEndsWithTheSheet) {
  struct Case {
    const char* what;
    std::string codes;
  };
  const Case cases[] = {
      {"a 14-inch form", "\x1B\x43\x00\x0E"s},
      {"a form of 100 lines", "\x1B\x43\x64"s},
      {"a vertical tab below the paper", "\x1B\x43\x64\x1B\x42\x5A\x00\x0B"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines(70, "text");
    auto pages = Printed(PrinterFamily::kEpson, c.codes + Job("\x08", lines));
    std::size_t printed = 0;
    for (const PrintedPage& page : pages) {
      for (const TextRun& run : page.runs) {
        EXPECT_LE(run.top + kSixth, 11 * kVerticalUnitsPerInch - kBottomBand);
        EXPECT_GE(run.top, kTopBand);
        printed += run.text == "text" ? 1 : 0;
      }
    }
    // No line may get lost or be printed twice where the sheet ends before the form does.
    EXPECT_EQ(printed, lines.size());
  }
}

TEST(EmulatedPrinter, SeventyLinesOnLetterMakeTwoPages) {
  std::vector<std::string> lines(70, "text");
  auto pages = Printed(PrinterFamily::kEpson, Job("\x08", lines));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].runs.size(), 63u);
  EXPECT_EQ(pages[1].runs.size(), 7u);
}

TEST(EmulatedPrinter, CountingPagesOnlyGivesThePagesThatPrintingMakes) {
  struct Case {
    const char* what;
    std::string job;
    std::size_t pages;
  };
  std::vector<std::string> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back("line " + std::to_string(i));
  const std::vector<std::string> full(40, std::string(80, 'x'));
  // The counts depend on wrapping. Behind offset 30, 29 columns are gone and 51 of the 80
  // characters fit, so 40 lines take 80 rows: 2 pages. At double width 40 of the 45 characters
  // fit, so 70 lines take 140 rows: 3 pages, at 63 rows each.
  const Case cases[] = {
      {"nothing", Job("\x08", {}), 1},
      {"page breaks", Job("\x08", {"one", "\x0C", "two", "\x0Cthree"}), 3},
      {"a form feed at the end", Job("\x08", {"one"}) + "\x0C", 1},
      {"a hundred lines", Job("\x08", hundred), 2},
      {"tiny lines", Job(MenuCodes(EpsonCodes(), "T"), hundred), 1},
      {"full lines behind the offset wrap", Job("\x08", full, 30), 2},
      {"one-line double width at the end of the line",
       Job("\x08", std::vector<std::string>(70, "\x0E" + std::string(45, 'w'))), 3},
      {"a form of 20 lines", "\x1B\x43\x14"s + Job("\x08", hundred), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmulatedPrinter counting(PrinterFamily::kEpson, LetterPaper());
    // Set before the first Feed, so that the whole job is only counted.
    counting.CountPagesOnly();
    counting.Feed(c.job);
    const std::vector<PrintedPage> counted = counting.EndJob();
    // Counting has to agree with real printing as well as with the figure in the table, so the two
    // ways cannot drift apart.
    EXPECT_EQ(counted.size(), Printed(PrinterFamily::kEpson, c.job).size());
    EXPECT_EQ(counted.size(), c.pages);
    for (const PrintedPage& page : counted) EXPECT_TRUE(page.runs.empty());
  }
}

TEST(EmulatedPrinter, ALineLongerThanTheCarriageGoesOnOnTheNextLine) {
  auto pages = Printed(PrinterFamily::kEpson, Job("\x08", {std::string(85, 'x')}, 1));
  ASSERT_EQ(pages[0].runs.size(), 2u);
  // The carriage is 8 inches wide, 80 pica columns; the other 5 characters go to the left edge one
  // line down.
  EXPECT_EQ(pages[0].runs[0].text.size(), 80u);
  EXPECT_EQ(pages[0].runs[1].x, 0);
  EXPECT_EQ(pages[0].runs[1].top, kTopBand + kSixth);
}

// What a job's own codes could do to push a glyph off the sheet.
TEST(EmulatedPrinter, NoCodesPutAGlyphBeyondTheSheet) {
  const int sheet = 11 * kVerticalUnitsPerInch;
  struct Case {
    const char* what;
    std::string job;
  };
  std::string footOfSheet = "\x1B\x33\x01";  // 1/216-inch lines, down to the bottom band
  // The loop feeds 2376 - 54 - 54 - 1 = 2267 units from the top at 54, which leaves the head at
  // 2321, one unit above the bottom band.
  for (int i = 0; i < sheet - kTopBand - kBottomBand - 1; ++i) footOfSheet += "\n";
  // Each job moves the head first and then changes the rule that made the place valid. In the
  // first, an X 36 units high at 2321 would end at 2357, past 2322. In the last, the margin at
  // column 79 is x 5688, and a double-width character of 144 would end at 5832, past the 5760 of
  // the carriage.
  const Case cases[] = {
      {"a larger spacing set at the foot of the sheet", footOfSheet + "\x1B\x33\x24X"},
      {"a shorter form set below its new end", std::string(60, '\n') + "\x1B\x43\x0AX"},
      {"a left margin with no room for a double-width character",
       "\x1B\x6C\x4F\x1B\x57\x01\rXY"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pages = Printed(PrinterFamily::kEpson, c.job);
    for (const PrintedPage& page : pages) {
      for (const TextRun& run : page.runs) {
        EXPECT_GE(run.top, 0);
        EXPECT_LE(run.top + run.look.lineHeight, sheet - kBottomBand);
        EXPECT_LE(run.end(), 8 * kHorizontalUnitsPerInch);
      }
    }
  }
}

TEST(EmulatedPrinter, OneLineDoubleWidthEndsWithTheLine) {
  // "\x0E" stands apart from "ab" because both letters are hex digits and would be taken into the
  // escape.
  auto pages = Printed(PrinterFamily::kEpson, "\x0E" "ab\r\ncd");
  ASSERT_EQ(pages[0].runs.size(), 2u);
  EXPECT_EQ(pages[0].runs[0].look.advance, 2 * kPica);
  EXPECT_EQ(pages[0].runs[1].look.advance, kPica);
}

TEST(EmulatedPrinter, StylesSwitchOffWithTheirOwnCodes) {
  const std::string on = "\x1B\x45\x1B\x47\x1B\x34\x1B\x2D\x01\x1B\x57\x01\x0F\x1B\x53\x01";
  // Each code in `on` has its counterpart here, in the same order. The s suffix is needed for the
  // NUL parameters of ESC - and ESC W; without it the string would end at the first of them.
  const std::string off = "\x1B\x46\x1B\x48\x1B\x35\x1B\x2D\x00\x1B\x57\x00\x12\x1B\x54"s;
  auto pages = Printed(PrinterFamily::kEpson, on + "a" + off + "b");
  ASSERT_EQ(pages[0].runs.size(), 2u);
  EXPECT_EQ(pages[0].runs[0].look,
            (TextLook{2 * kCondensed, true, true, true, Script::kSubscript}));
  EXPECT_EQ(pages[0].runs[1].look, TextLook{kPica});
}

TEST(EmulatedPrinter, TheFamiliesReadTheirOwnSpacingCodes) {
  // Epson: ESC A takes effect at once and ESC 2 is 1/6 inch. Proprinter: ESC A waits for
  // ESC 2.
  const std::string job = "\x1B\x41\x05" "a\r\nb\r\n\x1B\x32" "c\r\nd";
  auto epson = Printed(PrinterFamily::kEpson, job);
  auto ibm = Printed(PrinterFamily::kProprinter, job);
  auto tops = [](const PrintedPage& page) {
    std::vector<int> result;
    for (const TextRun& run : page.runs) result.push_back(run.top);
    return result;
  };
  auto lineTops = [](std::vector<int> fromFirst) {
    for (int& top : fromFirst) top += kTopBand;
    return fromFirst;
  };
  // ESC A with 5 means 5/72 inch, 15 units. Epson feeds 15, 15 and, after ESC 2, 36. The
  // Proprinter goes on with 36, 36 and takes up the stored 15 only at ESC 2, for the last feed.
  EXPECT_EQ(tops(epson[0]), lineTops({0, 15, 30, 66}));
  EXPECT_EQ(tops(ibm[0]), lineTops({0, 36, 72, 87}));
}

// Where the character after a positioning code lands: (x in 1/720 inch, top in 1/216 inch).
TEST(EmulatedPrinter, PositioningCodesPlaceTheNextCharacter) {
  struct Case {
    const char* what;
    PrinterFamily family;
    std::string job;  // ends with the character "X"
    int x;
    int top;  // from the first line's: the band above it is added
  };
  const auto epson = PrinterFamily::kEpson;
  const auto ibm = PrinterFamily::kProprinter;
  // Two-byte parameters come low byte first: F4 FF is -12, so the head goes from 4 * 72 = 288 back
  // 12 * 6 to 216. Epson's left margin of 5 skips five columns, while the Proprinter's 3 names the
  // third column and skips two. With a 4-line form and a skip of 2, one skipped line lies above
  // the text, so X on the second page has its top at 36.
  const Case cases[] = {
      {"absolute 1/60 inch", epson, "ab\x1B\x24\x78\x00X"s, 120 * 12, 0},
      {"relative 1/120 inch, backwards", epson, "abcd\x1B\x5C\xF4\xFFX"s, 4 * 72 - 12 * 6, 0},
      {"left margin in columns", epson, "\x1B\x6C\x05\r\nX"s, 5 * 72, 36},
      {"right margin wraps", epson, "\x1B\x51\x03" "abcX"s, 0, 36},
      {"Proprinter margins", ibm, "\x1B\x58\x03\x50\r\nX"s, 2 * 72, 36},
      {"vertical tab stops", epson, "\x1B\x42\x04\x0A\x00\x0BX"s, 0, 4 * 36},
      {"vertical tab without stops", epson, "\x0BX", 0, 36},
      {"feed n/216", ibm, "\x1B\x4A\x64X", 0, 100},
      {"master select: elite, then a tab stop", epson,
       "\x1B\x21\x01\x1B\x44\x02\x00\tX"s, 2 * 60, 0},
      // A form shorter than the sheet has no band; a skip is split around the perforation.
      {"page length of 2 lines", epson, "\x1B\x43\x02" "a\r\nb\r\nX"s, 0, -kTopBand},
      {"skip over the perforation", epson,
       "\x1B\x43\x04\x1B\x4E\x02" "a\r\nb\r\nX"s, 0, 36 - kTopBand},
      {"skip with a full-length form", epson,
       "\x1B\x4E\x06" "a\r\nX"s, 0, 3 * 36 - kTopBand + 36},
      {"bit image moves the head", epson, "\x1B\x4B\x06\x00" "abcdefX"s, 6 * 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pages = Printed(c.family, c.job);
    const TextRun& last = pages.back().runs.back();
    EXPECT_EQ(last.text.back(), 'X');
    // X may share a run with text before it, so its own left edge is found by going back one
    // advance from the run's end.
    EXPECT_EQ(last.end() - last.look.advance, c.x);
    EXPECT_EQ(last.top, kTopBand + c.top);
  }
}

TEST(EmulatedPrinter, ACommandSplitBetweenWritesIsStillOneCommand) {
  // ESC W 1 arrives in three writes. The printer has to keep the unfinished bytes from one Feed to
  // the next; otherwise the "W" would print as text and "A" would stay at single width.
  EmulatedPrinter printer(PrinterFamily::kEpson, LetterPaper());
  printer.Feed("\x1B");
  printer.Feed("\x57");
  printer.Feed("\x01" "A");
  auto pages = printer.EndJob();
  ASSERT_EQ(pages[0].runs.size(), 1u);
  EXPECT_EQ(pages[0].runs[0].text, "A");
  EXPECT_EQ(pages[0].runs[0].look.advance, 2 * kPica);
}

}  // namespace
}  // namespace scrivo
