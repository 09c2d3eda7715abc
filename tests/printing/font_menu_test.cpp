/*
 * Drives the print command's font menu with scripted keys and checks what the user sees and hears
 * and what reaches the printer. Each test picks a menu, runs an editor session that opens it with
 * F5, then reads the screen, the beeps or clicks, the stored font name and the bytes in lpt1.out.
 * Two tables of key sequences run through one shared routine, one for each printer menu. The
 * remaining tests cover what outlives a command, the form feed switch, and names and codes too
 * long for their space. A menu must be chosen before the keys run, and a script that stops short
 * of Enter or Esc leaves the popup open to be read.
 */
#include <gtest/gtest.h>

#include "printing/printer_setup.h"
#include "print_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

// The name in force until a type is chosen. A type key replaces it whole, while a style key
// appends to it, so B alone gives this text plus "/BOLD". Its 26 characters enter into the length
// sums of the tests on long names below.
const std::string kStartName = "AS SET WHEN Scrivo ENTERED";

// F5 in a document holding "Hi", then the menu keys.
KeyScript PrintWith(const KeyScript& menuKeys) {
  // The text goes in first so that the job has a line to print. With an empty menuKeys the script
  // ends with the popup open.
  KeyScript keys = KeyScript().Text("Hi").Key(scan::kF5);
  for (std::uint8_t byte : menuKeys.bytes()) keys.Char(byte);
  return keys;
}

// Holds only while the codes and the tab commands together fit in 80 bytes. The tests of that
// limit build their expected bytes by hand.
std::string JobWithCodes(const std::string& codes) { return codes + kTabsAtColumnOne + "\tHi\r\n"; }

// Expects the popup still open and no key pressed in it yet, since row 8 must show the starting
// name. Popup row n is screen row 7 + n and its text begins in column 12, so the TYPES line, row
// 5, is checked for colour at row 12.
void ExpectMenuText(const EditorRun& run, const std::string& typesLine,
                    const std::string& stylesLine) {
  EXPECT_EQ(PopupRow(run, 1), PaddedTo("Be sure printer ready and paper set properly. You can", 54));
  EXPECT_EQ(PopupRow(run, 2), PaddedTo("select ONE of the font TYPES then any number of the", 54));
  EXPECT_EQ(PopupRow(run, 3), PaddedTo("STYLES listed. Some combinations are not compatible.", 54));
  EXPECT_EQ(PopupRow(run, 4), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 5), PaddedTo(typesLine, 54));
  EXPECT_EQ(PopupRow(run, 6), PaddedTo(stylesLine, 54));
  EXPECT_EQ(PopupRow(run, 7), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 8), PaddedTo("Current Setting => " + kStartName, 54));
  EXPECT_EQ(run.Text(13, 17, 51), "ENTER = Print[current setting]   ESC = Do not print");
  EXPECT_EQ(run.Attribute(13, 17), 0x30);
  // Colours: TYPES in cyan, STYLES in white, the rest yellow, all on black.
  EXPECT_EQ(run.Attribute(12, 8), 0x0E);
  // "TYPES" sits at offsets 23 to 27 of "select ONE of the font TYPES", so offset 28 is the first
  // cell after it. Testing both cells shows that the colour stops with the word.
  EXPECT_EQ(run.Attribute(12 + 23, 9), 0x03);
  EXPECT_EQ(run.Attribute(12 + 28, 9), 0x0E);
  EXPECT_EQ(run.Attribute(12, 10), 0x0F);
  EXPECT_EQ(run.Attribute(12 + 6, 10), 0x0E);
  EXPECT_EQ(run.Attribute(12, 12), 0x03);
  EXPECT_EQ(run.Attribute(12, 13), 0x0F);
  EXPECT_EQ(run.Attribute(12, 15), 0x0E);
  // The cursor waits just after "Current Setting => ".
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 19);
  EXPECT_EQ(run.machine.console().CursorRow(), 15);
}

TEST(FontMenu, EpsonMenuScreen) {
  EditorRun run;
  UseEpsonMenu(run);
  run.Run(KeyScript().Key(scan::kF5));
  EXPECT_EQ(run.Text(13, 7, 7), " PRINT ");
  EXPECT_EQ(run.Text(25, 7, 39), " EPSON COMPATIBLE \xCD\xCD (F)ormfeed is OFF ");
  EXPECT_EQ(run.Attribute(25, 7), 0x30);
  // The O of OFF: the title starts in column 25 and has 35 characters before it. The form feed
  // test reads the switch from this same column.
  EXPECT_EQ(run.Attribute(60, 7), 0x30);
  ExpectMenuText(run, "TYPES: (P)ica       (E)lite       (Q)uality  (T)iny",
                 "STYLES:(C)ompressed (D)oubleWidth (B)old     (I)talic");
}

TEST(FontMenu, ProprinterMenuScreen) {
  EditorRun run;
  UseProprinterMenu(run);
  run.Run(KeyScript().Key(scan::kF5));
  // The border character follows the printer's name directly, with no form feed switch in between
  // as on the Epson menu.
  EXPECT_EQ(run.Text(25, 7, 17), " IBM PROPRINTER \xCD");
  EXPECT_EQ(run.Attribute(25, 7), 0x30);
  ExpectMenuText(run, "TYPES: (P)ica     (E)lite     (Q)uality    (T)iny",
                 "STYLES: (C)ompressed    (D)oubleWidth      (B)old");
}

TEST(FontMenu, SettingsLettersCountInEitherCase) {
  struct Case {
    std::string fontMenu, printer, header;
  };
  // Covers both cases, a single letter against a whole word, and an empty printer setting, which
  // gives the Epson menu.
  const Case cases[] = {{"f", "", " EPSON COMPATIBLE "},
                        {"Font", "Epson", " EPSON COMPATIBLE "},
                        {"F", "i", " IBM PROPRINTER "},
                        {"F", "IBM", " IBM PROPRINTER "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontMenu + " " + c.printer);
    EditorRun run;
    // The settings must be in the folder before Run, as they decide which menu F5 opens.
    run.folder.Write("define.scv", SettingsFile("", c.fontMenu, c.printer));
    run.Run(KeyScript().Key(scan::kF5));
    EXPECT_EQ(run.Text(25, 7, static_cast<int>(c.header.size())), c.header);
  }
}

// No Enter is sent, so the menu is still open and its rows can be read. The cursor follows the
// name: "PICA/BOLD" has 9 characters, which puts it in column 12 + 19 + 9 = 40.
TEST(FontMenu, TheChosenSettingIsShownAfterEachKey) {
  EditorRun run;
  UseEpsonMenu(run);
  run.Run(PrintWith(KeyScript().Text("PB")));
  EXPECT_EQ(PopupRow(run, 8), PaddedTo("Current Setting => PICA/BOLD", 54));
  EXPECT_EQ(PopupRow(run, 9), PaddedTo("", 54));
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 19 + 9);
}

// One key sequence with all its expected results. The keys must include the Enter that sends the
// job.
struct MenuCase {
  const char* what;
  KeyScript keys;
  std::string codes;  // what precedes the tab-stop commands
  std::string name;
  // One for each key the menu refuses or does not know.
  int beeps;
};

// Every case gets its own EditorRun, because the font name and the form feed switch would
// otherwise carry over into the next one.
void ExpectJobs(bool proprinter, const std::vector<MenuCase>& cases) {
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    if (proprinter) {
      UseProprinterMenu(run);
    } else {
      UseEpsonMenu(run);
    }
    run.Run(PrintWith(c.keys));
    // Compares the entire output, so a refused style must leave no byte behind and a repeated one
    // must appear twice.
    EXPECT_EQ(run.folder.Read("lpt1.out"), JobWithCodes(c.codes));
    EXPECT_EQ(PrinterSetupOf(run.state).printerFontName.str(), c.name);
    EXPECT_EQ(run.machine.BeepCount(), c.beeps);
    // The same depth as after Esc: the menu's window is gone once the job is sent.
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  }
}

// A type replaces all codes so far, the leading 08 included, and a style appends to them. "EBP"
// therefore leaves just Pica's codes, and "B" alone gives 08 1B 47. Literals holding a zero byte
// need the s suffix, or the string would end at that byte.
TEST(FontMenu, EpsonKeysGiveTheirCodes) {
  ExpectJobs(false, {
      {"P B", KeyScript().Text("PB\r"), "\x1B\x40\x1B\x50\x1B\x47"s, "PICA/BOLD", 0},
      {"lower case p d", KeyScript().Text("pd\r"), "\x1B\x40\x1B\x50\x1B\x57\x01"s,
       "PICA/DBLWTH", 0},
      {"E C accepted", KeyScript().Text("EC\r"), "\x1B\x40\x1B\x4D\x1B\x0F\x1B\x30"s,
       "ELITE/COMP", 0},
      {"Q B refused", KeyScript().Text("QB\r"), "\x1B\x40\x1B\x78\x01"s, "QUALITY", 1},
      {"Q I refused", KeyScript().Text("QI\r"), "\x1B\x40\x1B\x78\x01"s, "QUALITY", 1},
      {"Q C refused", KeyScript().Text("QC\r"), "\x1B\x40\x1B\x78\x01"s, "QUALITY", 1},
      {"Q D accepted", KeyScript().Text("QD\r"), "\x1B\x40\x1B\x78\x01\x1B\x57\x01"s,
       "QUALITY/DBLWTH", 0},
      {"T C and T B refused", KeyScript().Text("TCB\r"),
       "\x1B\x40\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x30\x1B\x41\x05"s, "TINY", 2},
      {"T I accepted", KeyScript().Text("TI\r"),
       "\x1B\x40\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x30\x1B\x41\x05\x1B\x34"s, "TINY/ITALIC", 0},
      {"a style twice", KeyScript().Text("PII\r"), "\x1B\x40\x1B\x50\x1B\x34\x1B\x34"s,
       "PICA/ITALIC/ITALIC", 0},
      {"a type drops the styles before it", KeyScript().Text("EBP\r"), "\x1B\x40\x1B\x50"s,
       "PICA", 0},
      {"a style without a type", KeyScript().Text("B\r"), "\x08\x1B\x47"s, kStartName + "/BOLD",
       0},
      {"Enter at once", KeyScript().Char(ctrl::kEnter), "\x08", kStartName, 0},
      {"other keys beep", KeyScript().Text("xZ5 ").Key(scan::kF1).Key(scan::kAltP).Char(ctrl::kEnter),
       "\x08", kStartName, 6},
  });
}

TEST(FontMenu, ProprinterKeysGiveTheirCodes) {
  ExpectJobs(true, {
      {"P C", KeyScript().Text("PC\r"), kProprinterReset + "\x12\x1B\x30\x0F", "PICA/COMP", 0},
      {"P B D", KeyScript().Text("pbd\r"), kProprinterReset + "\x12\x1B\x45\x1B\x57\x01",
       "PICA/BOLD/DBLWTH", 0},
      {"E C refused", KeyScript().Text("EC\r"), kProprinterReset + "\x1B\x3A", "ELITE", 1},
      {"E B accepted", KeyScript().Text("EB\r"), kProprinterReset + "\x1B\x3A\x1B\x45",
       "ELITE/BOLD", 0},
      {"Q B and Q C refused", KeyScript().Text("QBC\r"), kProprinterReset + "\x1B\x49\x02",
       "QUALITY", 2},
      {"T D", KeyScript().Text("TD\r"),
       kProprinterReset + "\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x41\x05\x1B\x32"s + "\x1B\x57\x01",
       "TINY/DBLWTH", 0},
      {"T B and T C refused", KeyScript().Text("TBC\r"),
       kProprinterReset + "\x1B\x53\x00\x1B\x47\x1B\x0F\x1B\x41\x05\x1B\x32"s, "TINY", 2},
      {"no italic and no form feed", KeyScript().Text("FfIi\r"), "\x08", kStartName, 4},
      {"Enter at once", KeyScript().Char(ctrl::kEnter), "\x08", kStartName, 0},
  });
}

// The file must not even exist, which is stricter than an empty job. The name, however, is stored
// as the keys are pressed, so Esc does not bring the old one back.
TEST(FontMenu, EscSendsNothingButKeepsTheName) {
  for (bool proprinter : {false, true}) {
    EditorRun run;
    if (proprinter) {
      UseProprinterMenu(run);
    } else {
      UseEpsonMenu(run);
    }
    run.Run(PrintWith(KeyScript().Text("PB").Char(ctrl::kEscape)));
    EXPECT_FALSE(run.folder.Holds("lpt1.out"));
    EXPECT_EQ(PrinterSetupOf(run.state).printerFontName.str(), "PICA/BOLD");
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  }
}

TEST(FontMenu, TheNameOutlivesThePrintCommandButTheTypeDoesNot) {
  EditorRun run;
  UseEpsonMenu(run);
  // Quality refuses Bold; in the next command nothing is chosen yet, so Bold is taken.
  run.Run(PrintWith(KeyScript().Text("Q\r")).Key(scan::kF5));
  EXPECT_EQ(PopupRow(run, 8), PaddedTo("Current Setting => QUALITY", 54));

  EditorRun again;
  UseEpsonMenu(again);
  // The second command starts again from 08, so its job carries Bold without Quality's codes,
  // while the stored name grows to "QUALITY/BOLD". The output file holds both jobs, one after the
  // other.
  again.Run(PrintWith(KeyScript().Text("Q\r")).Key(scan::kF5).Text("B\r"));
  EXPECT_EQ(again.folder.Read("lpt1.out"),
            JobWithCodes("\x1B\x40\x1B\x78\x01"s) + "\x08\x1B\x47"s + kTabsAtColumnOne +
                "\tHi\r\n");
  EXPECT_EQ(PrinterSetupOf(again.state).printerFontName.str(), "QUALITY/BOLD");
  EXPECT_EQ(again.machine.BeepCount(), 0);
}

// F acts on the switch alone: it adds no codes, leaves the name as it is, and clicks where a
// refused key would beep.
TEST(FontMenu, FormfeedTogglesWithAClickAndEndsTheJob) {
  EditorRun once;
  UseEpsonMenu(once);
  once.Run(PrintWith(KeyScript().Char('F')));
  EXPECT_EQ(once.Text(60, 7, 3), "ON ");
  EXPECT_EQ(once.Attribute(60, 7), 0x30);
  EXPECT_EQ(ClickCount(once.machine), 1);
  // The name stays as it was.
  EXPECT_EQ(PopupRow(once, 8), PaddedTo("Current Setting => " + kStartName, 54));

  EditorRun twice;
  UseEpsonMenu(twice);
  twice.Run(PrintWith(KeyScript().Text("Ff\r")));
  EXPECT_EQ(ClickCount(twice.machine), 2);
  EXPECT_EQ(twice.machine.BeepCount(), 0);
  EXPECT_FALSE(PrinterSetupOf(twice.state).formfeedOn);
  EXPECT_EQ(twice.folder.Read("lpt1.out"), JobWithCodes("\x08"));

  // Turned on, the form feed ends this job and the next; the next menu opens showing ON.
  EditorRun kept;
  UseEpsonMenu(kept);
  // The first F5 switches the form feed on and prints, the second prints with nothing but Enter,
  // and the third just opens the menu so that its title can be read.
  kept.Run(PrintWith(KeyScript().Text("f\r")).Key(scan::kF5).Char(ctrl::kEnter).Key(scan::kF5));
  EXPECT_EQ(kept.folder.Read("lpt1.out"), JobWithCodes("\x08") + "\x0C" + JobWithCodes("\x08") +
                                              "\x0C");
  EXPECT_EQ(kept.Text(60, 7, 3), "ON ");
}

// A name longer than its row shows its end there, the menu's rows staying in their places,
// both while it is chosen and when the next menu opens; the codes are the same.
TEST(FontMenu, ALongNameKeepsToItsRow) {
  const std::string longName = kStartName + "/BOLD/ITALIC";
  // The name has 26 + 12 = 38 characters, so its first 7, "AS SET ", give way to the dots. Label,
  // dots and tail take 19 + 3 + 31 = 53 of the row's 54 columns.
  const std::string shown = "Current Setting => ..." + longName.substr(longName.size() - 31);
  const std::vector<std::string> menuRows = {
      PaddedTo("Be sure printer ready and paper set properly. You can", 54),
      PaddedTo("select ONE of the font TYPES then any number of the", 54),
      PaddedTo("STYLES listed. Some combinations are not compatible.", 54),
      PaddedTo("", 54),
      PaddedTo("TYPES: (P)ica       (E)lite       (Q)uality  (T)iny", 54),
      PaddedTo("STYLES:(C)ompressed (D)oubleWidth (B)old     (I)talic", 54),
      PaddedTo("", 54)};
  // Reads all nine rows, so a name running over into row 9 or pushing the text upwards would show
  // as a difference.
  auto rows = [](const EditorRun& run) {
    std::vector<std::string> shownRows;
    for (int row = 1; row <= 9; ++row) shownRows.push_back(PopupRow(run, row));
    return shownRows;
  };
  auto withName = [&](const std::string& nameRow) {
    std::vector<std::string> expected = menuRows;
    expected.push_back(PaddedTo(nameRow, 54));
    expected.push_back(PaddedTo("", 54));
    return expected;
  };

  EditorRun chosen;
  UseEpsonMenu(chosen);
  chosen.Run(PrintWith(KeyScript().Text("BI")));
  EXPECT_EQ(rows(chosen), withName(shown));
  EXPECT_EQ(chosen.machine.console().CursorRow(), 15);

  EditorRun next;
  UseEpsonMenu(next);
  next.Run(PrintWith(KeyScript().Text("BI\r")).Key(scan::kF5));
  // Only the display is shortened; the stored name stays whole.
  EXPECT_EQ(PrinterSetupOf(next.state).printerFontName.str(), longName);
  EXPECT_EQ(next.folder.Read("lpt1.out"), JobWithCodes("\x08\x1B\x47\x1B\x34"));
  EXPECT_EQ(rows(next), withName(shown));

  EditorRun typed;
  UseEpsonMenu(typed);
  // A short name after a long one: the row must be blank behind "PICA", with nothing left of the
  // old tail.
  typed.Run(PrintWith(KeyScript().Text("BI\r")).Key(scan::kF5).Char('P'));
  EXPECT_EQ(rows(typed), withName("Current Setting => PICA"));
}

// 40 styles would need 1 + 120 bytes. The 08 and 26 whole styles make 79, so the 80th byte is the
// 1B of the 27th. The name is cut at 80 too: 26 characters, seven times "/DBLWTH", then "/DBLW".
// Keys beyond the limit are still accepted without a beep.
TEST(FontMenu, ManyStylesStopAt80Bytes) {
  EditorRun run;
  UseEpsonMenu(run);
  run.Run(PrintWith(KeyScript().Text(std::string(40, 'D') + "\r")));
  // The codes fill all 80 bytes, the last style cut short; no room is left for the tab
  // commands.
  std::string codes = "\x08";
  std::string name = kStartName;
  for (int i = 0; i < 40; ++i) {
    codes += "\x1B\x57\x01";
    name += "/DBLWTH";
  }
  codes.resize(80);
  name.resize(80);
  EXPECT_EQ(run.folder.Read("lpt1.out"), codes + "\tHi\r\n");
  EXPECT_EQ(PrinterSetupOf(run.state).printerFontName.str(), name);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

// The limit covers the codes and the tab commands together but not the document's text, which
// follows complete.
TEST(FontMenu, TheTabCommandsAreCutAt80Bytes) {
  // 08 and 25 times Double Width leave four bytes: the first tab command and half the second.
  EditorRun run;
  UseEpsonMenu(run);
  run.Run(PrintWith(KeyScript().Text(std::string(25, 'D') + "\r")));
  std::string codes = "\x08";
  for (int i = 0; i < 25; ++i) codes += "\x1B\x57\x01";
  EXPECT_EQ(run.folder.Read("lpt1.out"), codes + "\x1B\x44\x00\x1B"s + "\tHi\r\n");
}

}  // namespace
}  // namespace scrivo
