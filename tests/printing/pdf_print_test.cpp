// F5 with SCRIVO_LPT1 naming a PDF: every font type and style of both menus, read back with
// poppler's tools.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "printing/printer_setup.h"
#include "emulation_test_support.h"
#include "pdf_tools.h"
#include "printer/emulation/emulated_printer.h"
#include "printer/cairo/pdf_renderer.h"
#include "print_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

constexpr double kLeftEdge = 18;  // points from the sheet's left edge to the print line
const std::string kForty = "0123456789012345678901234567890123456789";

// A run with the ruler's P in column 11, the document loaded at start-up, printing to a PDF on
// Letter paper.
struct PdfRun {
  explicit PdfRun(const std::string& printer, const std::string& document,
                  const std::string& ruler = "..........P", const std::string& paper = "letter")
      : run({"\"letter.scv\""},
            {{"SCRIVO_LPT1", TempPath("print.pdf")}, {"PAPERSIZE", paper}}) {
    run.folder.Write("define.scv", SettingsFile(ruler, "F", printer));
    run.folder.Write("letter.scv", document);
  }
  std::string TempPath(const std::string& name) { return pdfFolder / name; }
  std::string pdf() { return pdfFolder / "print.pdf"; }

  void Print(const std::string& menuKeys) {
    KeyScript keys = KeyScript().Key(scan::kF5);
    for (char key : menuKeys) keys.Char(static_cast<std::uint8_t>(key));
    run.Run(keys.Char(ctrl::kEnter));
  }

  TempFolder pdfFolder;
  EditorRun run;
};

struct FontCase {
  const char* printer;  // settings record 11
  const char* keys;
  double advance;  // points from one character to the next
  const char* font;
  int offset = 10;  // columns before the text: a double-width line of 40 needs all 80
};

std::size_t Column(const std::string& layout, const std::string& text) {
  std::size_t at = layout.find(text);
  if (at == std::string::npos) return std::string::npos;
  std::size_t lineStart = layout.rfind('\n', at);
  return lineStart == std::string::npos ? at : at - lineStart - 1;
}

TEST(PdfPrint, EveryFontTypeAndStyleOfBothMenusPrintsInItsFacePitchAndColumns) {
  const FontCase cases[] = {
      {"", "P", 7.2, "DejaVuSansMono"},
      {"", "Q", 7.2, "DejaVuSansMono"},
      {"", "E", 6.0, "DejaVuSansMono"},
      {"", "T", 4.2, "DejaVuSansMono-Bold"},
      {"", "PB", 7.2, "DejaVuSansMono-Bold"},
      {"", "PC", 4.2, "DejaVuSansMono"},
      {"", "PD", 14.4, "DejaVuSansMono", 0},
      {"", "PI", 7.2, "DejaVuSansMono-Oblique"},
      {"", "EC", 3.6, "DejaVuSansMono"},
      {"", "EI", 6.0, "DejaVuSansMono-Oblique"},
      {"", "PBI", 7.2, "DejaVuSansMono-BoldOblique"},
      {"", "TI", 4.2, "DejaVuSansMono-BoldOblique"},
      {"I", "P", 7.2, "DejaVuSansMono"},
      {"I", "Q", 7.2, "DejaVuSansMono"},
      {"I", "E", 6.0, "DejaVuSansMono"},
      {"I", "T", 4.2, "DejaVuSansMono-Bold"},
      {"I", "PB", 7.2, "DejaVuSansMono-Bold"},
      {"I", "PC", 4.2, "DejaVuSansMono"},
      {"I", "PD", 14.4, "DejaVuSansMono", 0},
      {"I", "ED", 12.0, "DejaVuSansMono", 3},
      {"", "ED", 12.0, "DejaVuSansMono", 3},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(std::string(*c.printer ? "Proprinter " : "Epson ") + c.keys);
    PdfRun print(c.printer, "Known text\r\n    four in\r\n" + kForty + "\r\n",
                 std::string(static_cast<std::size_t>(c.offset), '.') + "P");
    print.Print(c.keys);
    ASSERT_TRUE(TempFolder::Exists(print.pdf()));
    EXPECT_EQ(PageCount(print.pdf()), 1);

    const std::string layout = LayoutText(print.pdf());
    EXPECT_NE(layout.find("Known text"), std::string::npos) << layout;
    EXPECT_NE(layout.find(kForty), std::string::npos) << layout;
    EXPECT_EQ(Column(layout, "four in"), Column(layout, "Known text") + 4) << layout;

    const auto words = Words(print.pdf());
    const PdfWord* known = FindWord(words, "Known");
    const PdfWord* forty = FindWord(words, kForty);
    ASSERT_TRUE(known != nullptr && forty != nullptr);
    // The ruler's printer offset: columns of the pitch in force.
    EXPECT_NEAR(known->xMin, kLeftEdge + c.offset * c.advance, 0.05);
    EXPECT_NEAR(forty->xMin, known->xMin, 0.05);
    EXPECT_NEAR(forty->xMax - forty->xMin, 40 * c.advance, 0.05);

    const auto fonts = FontNames(print.pdf());
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0], c.font);
  }
}

TEST(PdfPrint, WithThePrinterOffsetAtColumnOneTheTextStartsAtTheLeftEdge) {
  PdfRun print("", "Left\r\n", "");
  print.Print("P");
  const auto words = Words(print.pdf());
  const PdfWord* word = FindWord(words, "Left");
  ASSERT_NE(word, nullptr);
  EXPECT_NEAR(word->xMin, kLeftEdge, 0.05);
}

TEST(PdfPrint, APageBreakLineStartsPageTwo) {
  PdfRun print("", "one\r\ntwo\r\n\x0C\r\nthree\r\n");
  print.Print("P");
  EXPECT_EQ(PageCount(print.pdf()), 2);
  EXPECT_EQ(CommandOutput("pdftotext -f 2 -l 2 " + Quoted(print.pdf()) + " -"), "three\n\n\f");
}

TEST(PdfPrint, SixtyFiveLinesMakeTwoLetterPagesAndOneA4Page) {
  std::string document;
  for (int line = 1; line <= 65; ++line) document += "Line " + std::to_string(line) + "\r\n";
  PdfRun letter("", document);
  letter.Print("P");
  EXPECT_EQ(PageCount(letter.pdf()), 2);
  EXPECT_EQ(PageSize(letter.pdf()), "612 x 792");
  const auto words = Words(letter.pdf());
  EXPECT_EQ(words.back().page, 2);
  for (const PdfWord& word : words) {
    if (word.text == "63") {
      EXPECT_EQ(word.page, 1);
    }
    if (word.text == "64") {
      EXPECT_EQ(word.page, 2);
    }
  }

  PdfRun a4("", document, "..........P", "a4");
  a4.Print("P");
  EXPECT_EQ(PageCount(a4.pdf()), 1);  // 67 lines of 1/6 inch fit between A4's bands
  EXPECT_EQ(PageSize(a4.pdf()), "595.276 x 841.89");
}

// The sheet as the emulated printer prints it, with the codes of the font menus and lines as
// wide as each pitch allows (a document line can hold only the window's width): every glyph box inside the sheet with a white band of a quarter inch at
// its top and bottom, lines no wider than the sheet, and no line's glyphs reaching into the
// next line, whatever the line spacing (1/6, 1/8 and Tiny's 5/72 inch) and width.
TEST(PdfPrint, EveryGlyphStaysOnTheSheetAndInItsOwnLine) {
  struct Case {
    const char* paper;
    const char* printer;
    const char* keys;
    double linePitch;  // points
    int columns;       // characters that fill the print line
  };
  const Case cases[] = {
      {"letter", "", "P", 12, 80},        {"a4", "", "P", 12, 80},
      {"letter", "", "PC", 9, 137},       {"a4", "", "PCD", 9, 68},
      {"letter", "", "T", 5, 137},        {"a4", "", "TD", 5, 68},
      {"a4", "", "PD", 12, 40},           {"legal", "", "ED", 12, 48},
      {"letter", "I", "T", 5, 137},       {"a4", "I", "PC", 9, 137},
      {"letter", "", "PBI", 12, 80},
  };
  constexpr double kBand = 18;
  constexpr double kRounding = 0.01;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + (*c.printer ? "Proprinter " : "Epson ") + c.keys);
    // Two sheets of lines, each as wide as the line holds, with capitals, accents, descenders
    // and box characters; the last word of each line is its number.
    std::vector<std::string> lines;
    for (int line = 1; line <= 170; ++line) {
      std::string text = "\x90\xC9\xCD\xBBgjpq\xDB ";
      while (static_cast<int>(text.size()) < c.columns) text += text;
      text.resize(static_cast<std::size_t>(c.columns) - 4);
      lines.push_back(text + " " + std::to_string(line % 1000));
    }
    const Paper paper = SystemPaper(c.paper, "/nonexistent");
    const FontMenuTable& menu = *c.printer ? ProprinterCodes() : EpsonCodes();
    EmulatedPrinter printer(FamilyOf(menu), paper);
    printer.Feed(Job(MenuCodes(menu, c.keys), lines));
    const std::optional<std::string> bytes = PdfRenderer().Render(printer.EndJob(), paper);
    ASSERT_TRUE(bytes);
    TempFolder folder;
    folder.Write("sheets.pdf", *bytes);
    const std::string pdf = folder / "sheets.pdf";
    std::smatch size;
    const std::string pageSize = PageSize(pdf);
    ASSERT_TRUE(std::regex_search(pageSize, size, std::regex(R"(([0-9.]+) x ([0-9.]+))")));
    const double width = std::stod(size[1]), height = std::stod(size[2]);

    const auto words = Words(pdf);
    ASSERT_FALSE(words.empty());
    std::map<int, std::map<double, std::pair<double, double>>> boxes;  // page, top: top, bottom
    for (const PdfWord& word : words) {
      EXPECT_GE(word.xMin, 0) << word.text;
      EXPECT_LE(word.xMax, width) << word.text;
      EXPECT_GE(word.yMin, kBand - kRounding) << word.text;
      EXPECT_LE(word.yMax, height - kBand + kRounding) << word.text;
      auto& line = boxes[word.page][std::round(word.yMin * 100) / 100];
      line = {word.yMin, std::max(line.second, word.yMax)};
    }
    EXPECT_GE(boxes.size(), 2u);
    for (const auto& [page, tops] : boxes) {
      EXPECT_NEAR(tops.begin()->second.first, kBand, kRounding) << "page " << page;
      const std::pair<double, double>* above = nullptr;
      for (const auto& [top, box] : tops) {
        if (above != nullptr) {
          EXPECT_LE(above->second, box.first + kRounding) << "page " << page << " at " << top;
          EXPECT_NEAR(box.first - above->first, c.linePitch, kRounding);
        }
        above = &box;
      }
    }
    // Nothing was lost to the right edge: every line ends with its number.
    int numbered = 0;
    for (const PdfWord& word : words) {
      numbered += word.xMax > width - 72 && word.text.find_first_not_of("0123456789") ==
                                                std::string::npos;
    }
    EXPECT_EQ(numbered, 170);
  }
}

TEST(PdfPrint, EpsonFormfeedOnEjectsTheSheetWithoutAnEmptyOne) {
  PdfRun print("", "Hi\r\n");
  print.Print("PF");
  EXPECT_TRUE(PrinterSetupOf(print.run.state).formfeedOn);
  EXPECT_EQ(PageCount(print.pdf()), 1);
}

TEST(PdfPrint, CodePage437CharactersAreTheirUnicodeGlyphs) {
  PdfRun print("", "caf\x82 \xE1 \xC9\xCD\xBB \x9C" "5\r\n");
  print.Print("P");
  const std::string layout = LayoutText(print.pdf());
  EXPECT_NE(layout.find("café ß ╔═╗ £5"), std::string::npos) << layout;
}

TEST(PdfPrint, EachJobReplacesThePdf) {
  PdfRun print("", "First\r\n");
  print.run.Run(KeyScript().Key(scan::kF5).Char('P').Char(ctrl::kEnter).Key(scan::kHome));
  const std::string first = LayoutText(print.pdf());
  // Typed over the first word.
  print.run.Continue(KeyScript().Text("Later").Key(scan::kF5).Char(ctrl::kEnter));
  const std::string second = LayoutText(print.pdf());
  EXPECT_NE(first.find("First"), std::string::npos);
  EXPECT_NE(second.find("Later"), std::string::npos) << second;
  EXPECT_EQ(second.find("First"), std::string::npos) << second;
  EXPECT_EQ(PageCount(print.pdf()), 1);
  // Nothing else is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(print.pdfFolder.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(PdfPrint, APdfThatCannotBeWrittenIsAPrinterNotReady) {
  EditorRun run({}, {{"SCRIVO_LPT1", "/nonexistent-scrivo-folder/print.pdf"}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_EQ(PopupRow(run, 2).substr(0, 42), " Your printer is for some reason not ready");
}

// Random jobs, escapes among them, always draw a whole PDF.
TEST(PdfPrint, RandomJobsAlwaysDrawAPdf) {
  std::mt19937 random(437);
  std::uniform_int_distribution<int> byte(0, 255);
  PdfRenderer renderer;
  for (int job = 0; job < 150; ++job) {
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
      const int b = byte(random);
      bytes += static_cast<char>(b < 30 ? 0x1B : b);
    }
    EmulatedPrinter printer(job % 2 ? PrinterFamily::kEpson : PrinterFamily::kProprinter,
                            LetterPaper());
    printer.Feed(bytes);
    std::optional<std::string> pdf = renderer.Render(printer.EndJob(), LetterPaper());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
  }
}

// A page for a reviewer to look at, in the test's output folder: a document printed in bold
// italic pica with the printer offset at column 11 (scvprint_test draws every style).
TEST(PdfPrint, OnePageAsAPicture) {
  std::string document = "Scrivo prints on any printer: \xC9\xCD\xCD\xBB caf\x82 \x9C" "5\r\n";
  PdfRun print("", document + kForty + "\r\n    indented four\r\n\x0C\r\n");
  print.Print("PBI");
  const std::string folder = SCRIVO_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  const std::string png = folder + "/pdf_print_page";
  std::filesystem::remove(png + ".png");
  CommandOutput("pdftoppm -png -r 72 -singlefile -f 1 -l 1 " + Quoted(print.pdf()) + " " +
                Quoted(png));
  EXPECT_TRUE(std::filesystem::exists(png + ".png"));
}

}  // namespace
}  // namespace scrivo
