// The settings file "define.scv": the frame, the mode, the printer letters, the ruler and
// the start-up file.

#include <gtest/gtest.h>

#include "printing/printer_setup.h"
#include "document_run.h"
#include "documents/ruler.h"
#include "documents/settings.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::SettingsFile;

// The text area follows from the edges: its width is right - left - 1 and its height bottom - top
// - 3. For 8, 4, 71, 20 that gives 62 by 13. A new case has to keep to both.
struct Frame {
  int left, top, right, bottom, textWidth, textHeight;
  bool operator==(const Frame&) const = default;
};

// The values are matched to the fields of Frame by position, so the order here must follow the
// order there.
Frame FrameOf(const EditorState& s) {
  return {s.geometry.frameLeft,   s.geometry.frameTop,  s.geometry.frameRight,
          s.geometry.frameBottom, s.geometry.textWidth, s.geometry.textHeight};
}

// Lets a failed comparison print the frame in readable form. It has to stay in the namespace of
// Frame for the test library to find it.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
  return out << f.left << "," << f.top << "," << f.right << "," << f.bottom << " " << f.textWidth
             << "x" << f.textHeight;
}

// The frame used when the file's numbers are refused. Its bottom is 21, while without any file it
// is 20; that one row tells a refused file from a missing one.
constexpr Frame kFallback{8, 4, 71, 21, 62, 14};

// One bad number among records four to seven drops all four. An absent optional means no file at
// all, an empty string a file without records.
TEST(Settings, FrameGeometryIsTakenOnlyAsAWhole) {
  struct Case {
    std::vector<std::string> parameters;
    std::optional<std::string> file;
    Frame frame;
    bool valid;
  };
  // A number with a trailing blank reads as 0. As the left edge 0 is allowed, so "8 " gives a
  // frame from column 0; as the top it is not, so "4 " loses the whole frame. Top 21 with bottom
  // 25 leaves 25 - 21 - 3 = 1 text row and passes, top 22 leaves none. Bottom 26 is too low on the
  // usual screen, though 43 is accepted with "-43".
  const Case cases[] = {
      {{}, std::nullopt, {8, 4, 71, 20, 62, 13}, true},
      {{}, SettingsFile({"Ann", "Sales", "HQ"}), kFallback, false},
      {{}, SettingsFile({"", "", "", "8 ", "4", "71", "20"}), {0, 4, 71, 20, 70, 13}, true},
      {{}, SettingsFile({"", "", "", "8", "4 ", "71", "20"}), kFallback, false},
      {{}, SettingsFile({"", "", "", "0", "1", "81", "25"}), {0, 1, 81, 25, 80, 21}, true},
      {{}, SettingsFile({"", "", "", "10", "21", "60", "25"}), {10, 21, 60, 25, 49, 1}, true},
      {{}, SettingsFile({"", "", "", "10", "22", "60", "25"}), kFallback, false},
      {{}, SettingsFile({"", "", "", "10", "5", "60", "26"}), kFallback, false},
      {{"-43"}, SettingsFile({"", "", "", "10", "5", "60", "43"}), {10, 5, 60, 43, 49, 35}, true},
      {{}, SettingsFile({"", "", "", "10", "5", "24", "20"}), kFallback, false},
      {{}, SettingsFile({"", "", "", "+8", "  4", "71", "20"}), {8, 4, 71, 20, 62, 13}, true},
      {{}, "", kFallback, false},
      // The "~" parameter takes the whole screen whatever the file says.
      {{"~"}, SettingsFile({"", "", "", "10", "5", "60", "18"}), {0, 1, 81, 25, 80, 21}, true},
  };
  for (const Case& c : cases) {
    EditorRun run(c.parameters);
    if (c.file) run.folder.Write("define.scv", *c.file);
    run.Run(KeyScript());
    EXPECT_EQ(FrameOf(run.state), c.frame) << (c.file ? *c.file : "no file");
    // Validity is judged only by the difference from the fallback, so a valid case must not use
    // the fallback's own numbers.
    EXPECT_EQ(FrameOf(run.state) != kFallback, c.valid);
  }
}

// The record is read as a number and only 12 gives enhanced mode. A leading blank, plus sign or
// zero does not matter, but a trailing blank makes the number 0 and the mode normal.
TEST(Settings, RecordNineChoosesTheMode) {
  struct Case {
    std::string record;
    EditorMode mode;
  };
  const Case cases[] = {{"12", EditorMode::kEnhanced},  {" 12", EditorMode::kEnhanced},
                        {"+12", EditorMode::kEnhanced}, {"12 ", EditorMode::kNormal},
                        {"E", EditorMode::kNormal},     {"", EditorMode::kNormal},
                        {"012", EditorMode::kEnhanced}, {"8", EditorMode::kNormal}};
  for (const Case& c : cases) {
    EditorRun run;
    // The eighth record, the ruler, is left empty to bring the tested one to ninth place.
    run.folder.Write("define.scv", SettingsFile({"", "", "", "8", "4", "71", "20", "", c.record}));
    run.Run(KeyScript());
    EXPECT_EQ(run.state.mode, c.mode) << "\"" << c.record << "\"";
  }
}

// What is not a number, or does not fit in 16 bits, becomes 0: 32768 is neither cut to 32767 nor
// wrapped to -32768. Leading blanks are skipped, but a tab is not.
TEST(Settings, NumbersReadAsSixteenBitIntegers) {
  struct Case {
    std::string record;
    int value;
  };
  const Case cases[] = {{"71", 71},         {"  -5", -5}, {"-", 0},           {"1 2", 0},
                        {"32767", 32767},   {"32768", 0}, {"-32768", -32768}, {"-32769", 0},
                        {"99999999999", 0}, {"+-3", 0},   {"\t8", 0}};
  for (const Case& c : cases) EXPECT_EQ(SettingsNumber(c.record), c.value) << c.record;
}

TEST(Settings, TheLettersOfRecordsTenAndElevenAndTheSenderLines) {
  EditorRun run;
  // The twelfth record is one more than the settings use here; it must not disturb the eleven
  // before it.
  run.folder.Write("define.scv", SettingsFile({"Ann Lee", " Sales", "", "8", "4", "71", "20", "",
                                               "", "Fonts please", "ibm"}) +
                                     "twelfth record\r\n");
  run.Run(KeyScript());
  EditorState& s = run.state;
  // Only the first character of each record counts, and its case is kept: "Fonts please" gives F,
  // "ibm" gives a small i.
  EXPECT_EQ(FontMenuLetter(s), 'F');
  EXPECT_EQ(PrinterLetter(s), 'i');
  // The index is the record's number, counted from 1. The blank before "Sales" is kept.
  EXPECT_EQ(s.startup.settingsRecords[1].str(), "Ann Lee");
  EXPECT_EQ(s.startup.settingsRecords[2].str(), " Sales");
  EXPECT_EQ(s.startup.settingsRecords[11].str(), "ibm");
  EXPECT_EQ(s.startup.settingsFileName.str(), "define.scv");
}

TEST(Settings, RecordsAreReadByTheDocumentRules) {
  // CR alone ends a record, 80 characters are taken, 0x1A ends the file.
  EditorRun run;
  // The first record loses its last 5 characters and ends at the lone CR. The LF after "2nd" comes
  // before a CR, not after one, so it stays in the text. The 0x1A right after "4" ends the
  // reading, so "71" is not seen and record six stays empty. With the right and bottom edges
  // missing, the frame falls back.
  run.folder.Write("define.scv", std::string(85, 'x') + "\r2nd\n\r\n3rd\r\n8\r\n4\x1A\r\n71\r\n");
  run.Run(KeyScript());
  EditorState& s = run.state;
  EXPECT_EQ(s.startup.settingsRecords[1].str(), std::string(80, 'x'));
  EXPECT_EQ(s.startup.settingsRecords[2].str(), "2nd\n");
  EXPECT_EQ(s.startup.settingsRecords[3].str(), "3rd");
  EXPECT_EQ(s.startup.settingsRecords[5].str(), "4");
  EXPECT_TRUE(s.startup.settingsRecords[6].empty());
  EXPECT_EQ(FrameOf(s), kFallback);
}

// Without any CR in the file, LF ends the records, unlike in the test above, where an LF before a
// CR was part of the text.
TEST(Settings, AFileWithLfLineEndsAndNoCrSetsItsFrameAndRuler) {
  EditorRun run;
  run.folder.Write("define.scv", "Ann Lee\n\n\n5\n3\n75\n22\n..P.......R\n12\n");
  run.Run(KeyScript());
  EditorState& s = run.state;
  EXPECT_EQ(FrameOf(s), (Frame{5, 3, 75, 22, 69, 16}));
  EXPECT_EQ(s.ruler.rulerLine.str().substr(0, 15), "..P.......R...+");
  EXPECT_EQ(s.ruler.rightMargin, 11);
  EXPECT_EQ(s.ruler.printerOffset, 3);
  EXPECT_EQ(s.mode, EditorMode::kEnhanced);
  EXPECT_EQ(s.startup.settingsRecords[1].str(), "Ann Lee");
}

// The editor's own folder has no settings file. The first folder of PATH does not exist and must
// be passed over; the name kept is the full path of the file that was found.
TEST(Settings, AFileFoundAlongPathIsUsedLikeOneHere) {
  testing::TempFolder elsewhere;
  elsewhere.Write("define.scv", SettingsFile({"", "", "", "5", "3", "75", "22", "", "12"}));
  EditorRun run({}, {{"PATH", "/nonexistent:" + elsewhere.path()}});
  run.Run(KeyScript());
  EXPECT_EQ(FrameOf(run.state), (Frame{5, 3, 75, 22, 69, 16}));
  EXPECT_EQ(run.state.mode, EditorMode::kEnhanced);
  EXPECT_EQ(run.state.startup.settingsFileName.str(), elsewhere.path() + "/define.scv");
}

// The record replaces the ruler from column 1 for its own length, and the default scale goes on in
// the next column. "P....T" covers columns 1 to 6, so the default T in column 8 remains. The
// column of P becomes the printer offset, and that of the first R the right margin: with R in
// column 11 the margin is 11, though the default R in column 62 is still in the line.
TEST(Settings, RecordEightStartsTheRulerAndTheDefaultScaleGoesOn) {
  struct Case {
    std::optional<std::string> record;
    std::string ruler;
    int rightMargin, printerOffset;
  };
  const std::string standard = "P..T+..T.1....+....2....+....T....+....4....+....5.T..+....6.R";
  const Case cases[] = {
      {std::nullopt, standard, 62, 1},
      {"", standard, 62, 1},
      {"P....T", "P....T.T.1....+....2....+....T....+....4....+....5.T..+....6.R", 62, 1},
      {"..P.......R", "..P.......R...+....2....+....T....+....4....+....5.T..+....6.R", 11, 3},
  };
  for (const Case& c : cases) {
    EditorRun run;
    if (c.record) {
      // This is the same frame as without a file, so the text is 62 wide in each case and only the
      // ruler record differs.
      run.folder.Write("define.scv", SettingsFile({"", "", "", "8", "4", "71", "20", *c.record}));
    }
    run.Run(KeyScript());
    EXPECT_EQ(run.state.ruler.rulerLine.str(), c.ruler);
    EXPECT_EQ(run.state.ruler.rightMargin, c.rightMargin);
    EXPECT_EQ(run.state.ruler.printerOffset, c.printerOffset);
  }
}

// A dot in a folder's name is no extension, so "sub.d/LETTER" is still completed. A name of 76
// characters grows to 80 and is kept; one of 77 would need 81 and is dropped entirely. In enhanced
// mode nothing is added, so 77 characters fit.
TEST(Settings, TheStartupNameIsCompletedInNormalModeOnly) {
  const std::string long77(77, 'n');
  struct Case {
    bool enhanced;
    std::string parameter;
    std::string currentFile;
  };
  const Case cases[] = {
      {false, "\"LETTER\"", "LETTER.SCV"},
      {true, "\"LETTER\"", "LETTER"},
      {false, "\"NOTES.TXT\"", "NOTES.TXT"},
      {false, "\"sub.d/LETTER\"", "sub.d/LETTER.SCV"},
      {false, "\"" + long77.substr(0, 76) + "\"", long77.substr(0, 76) + ".SCV"},
      // Completed it would not fit: cut, it would name another file.
      {false, "\"" + long77 + "\"", ""},
      {true, "\"" + long77 + "\"", long77},
  };
  for (const Case& c : cases) {
    EditorRun run({c.parameter});
    if (c.enhanced) run.folder.Write("define.scv", testing::EnhancedModeSettings());
    run.Run(KeyScript());
    EXPECT_EQ(run.state.currentFileName.str(), c.currentFile) << c.parameter;
    // The request to load is used up after the start, also when the name was dropped.
    EXPECT_FALSE(run.state.startup.loadStartupFile);
  }
}

}  // namespace
}  // namespace scrivo
