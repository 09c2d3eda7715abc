#include "printer/emulation/control_codes.h"

#include <gtest/gtest.h>

#include <random>

#include "emulation_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

// Codes of either family that take parameter or data bytes, some of which look like text:
// none of those bytes may print.
TEST(ControlCodes, ParameterAndDataBytesNeverPrintAsText) {
  struct Case {
    PrinterFamily family;
    std::string code;
  };
  const Case cases[] = {
      {PrinterFamily::kEpson, "\x1B\x52" "X"},                        // national characters
      {PrinterFamily::kEpson, "\x1B\x74" "1"},                        // character table
      {PrinterFamily::kEpson, "\x1B\x3A\x00" "AB"s},                  // copy the ROM
      {PrinterFamily::kEpson, "\x1B\x4B\x03\x00" "XYZ"s},             // bit image, 3 columns
      {PrinterFamily::kEpson, "\x1B\x2A\x21\x02\x00" "ABCDEF"s},      // 24-pin image, 3 bytes each
      {PrinterFamily::kEpson, "\x1B\x28\x55\x01\x00" "Q"s},           // extended command
      {PrinterFamily::kEpson, "\x1B\x26\x00" "AB"s + std::string(24, 'M')},  // two loaded letters
      {PrinterFamily::kEpson, "\x1B\x62\x01" "AB\x00"s},              // channel tabs
      {PrinterFamily::kEpson, "\x1B\x44" "ZZ\x00"s},                   // tab stops
      {PrinterFamily::kEpson, "\x1B\x43\x00" "X"s},                    // page length in inches
      {PrinterFamily::kEpson, "\x1B\x7E"},                             // unknown: ESC and letter
      {PrinterFamily::kProprinter, "\x1B\x50" "1"},                   // proportional
      {PrinterFamily::kProprinter, "\x1B\x5F" "1"},                   // overscore
      {PrinterFamily::kProprinter, "\x1B\x3D\x02\x00" "XY"s},         // loaded characters
      {PrinterFamily::kProprinter, "\x1B\x5B\x40\x03\x00" "XYZ"s},     // ESC [ with a count
      {PrinterFamily::kProprinter, "\x1B\x58" "AB"},                   // margins
      {PrinterFamily::kProprinter, "\x1B\x49" "2"},                   // print quality
      {PrinterFamily::kProprinter, "\x1B\x35" "1"},                   // automatic line feed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto pages = Printed(c.family, "[" + c.code + "]");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(PageText(pages[0]), "[]");
  }
}

// Each key's bytes are whole commands of its family, none of them text to print.
TEST(ControlCodes, EveryCodeOfTheFontMenusIsACommandOfItsFamily) {
  for (const FontMenuTable* menu : {&EpsonCodes(), &ProprinterCodes()}) {
    std::vector<std::string> sequences{std::string(menu->typePrefix)};
    for (const FontKey& key : menu->keys) sequences.emplace_back(key.bytes);
    for (const std::string& bytes : sequences) {
      SCOPED_TRACE(bytes);
      std::string_view rest = bytes;
      while (!rest.empty()) {
        auto command = NextPrinterCommand(FamilyOf(*menu), rest);
        ASSERT_TRUE(command);
        EXPECT_NE(command->action, PrinterAction::kPrint);
        rest.remove_prefix(command->length);
      }
    }
  }
}

TEST(ControlCodes, ControlBytesWithoutAMeaningAreSkipped) {
  std::string job = "a";
  for (int byte = 0; byte < 0x20; ++byte) {
    if (byte == 0x08 || (byte >= 0x09 && byte <= 0x0F) || byte == 0x1B) continue;
    job += static_cast<char>(byte);
  }
  job += "\x7F" "b";
  for (PrinterFamily family : {PrinterFamily::kEpson, PrinterFamily::kProprinter}) {
    EXPECT_EQ(PageText(Printed(family, job)[0]), "ab");
  }
}

TEST(ControlCodes, TheProprinterPrintsTheGlyphsItIsToldToPrint) {
  auto pages = Printed(PrinterFamily::kProprinter, "\x1B\x5E\x03" "\x1B\x5C\x02\x00\x01\x0C"s);
  EXPECT_EQ(PageText(pages[0]), "\x03\x01\x0C");
  EXPECT_EQ(pages.size(), 1u);  // the 0x0C printed as a glyph fed no page
}

TEST(ControlCodes, AnIncompleteCommandWaitsForItsBytes) {
  EXPECT_FALSE(NextPrinterCommand(PrinterFamily::kEpson, "\x1B"));
  EXPECT_FALSE(NextPrinterCommand(PrinterFamily::kEpson, "\x1B\x44\x05\x09"));
  EXPECT_FALSE(NextPrinterCommand(PrinterFamily::kEpson, "\x1B\x4B\x05\x00" "abcd"s));
  auto image = NextPrinterCommand(PrinterFamily::kEpson, "\x1B\x4B\x05\x00" "abcde!"s);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->length, 9u);
}

TEST(ControlCodes, TabStopsEndAfterAsManyAsThePrinterHolds) {
  std::string stops;
  for (int i = 1; i <= 40; ++i) stops += static_cast<char>(i);
  auto command = NextPrinterCommand(PrinterFamily::kEpson, "\x1B\x44" + stops);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->args.size(), 32u);
  EXPECT_EQ(command->length, 34u);
}

// Random jobs, with many escapes among them, never crash the printer, never leave it
// waiting for ever and never print anything outside the print line or the page.
TEST(ControlCodes, RandomJobsNeverCrashThePrinter) {
  std::mt19937 random(1989);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 600);
  for (int job = 0; job < 3000; ++job) {
    std::string bytes;
    const int size = length(random);
    for (int i = 0; i < size; ++i) {
      const int b = byte(random);
      bytes += static_cast<char>(b < 40 ? 0x1B : b);
    }
    for (PrinterFamily family : {PrinterFamily::kEpson, PrinterFamily::kProprinter}) {
      EmulatedPrinter printer(family, A4Paper());
      // In pieces, as the print command writes it.
      for (std::size_t at = 0; at < bytes.size(); at += 7) printer.Feed(bytes.substr(at, 7));
      auto pages = printer.EndJob();
      ASSERT_FALSE(pages.empty());
      for (const PrintedPage& page : pages) {
        for (const TextRun& run : page.runs) {
          ASSERT_GE(run.x, 0);
          ASSERT_LE(run.end(), 8 * kHorizontalUnitsPerInch);
          ASSERT_GE(run.top, 0);
          ASSERT_LT(run.top, 22 * kVerticalUnitsPerInch);
          ASSERT_FALSE(run.text.empty());
        }
      }
    }
  }
}

}  // namespace
}  // namespace scrivo
