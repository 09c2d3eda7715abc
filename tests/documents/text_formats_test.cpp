// Files made on POSIX: LF line ends and UTF-8 are read, shown in code page 437 and saved
// back as they came; every other file keeps the program's own rules byte for byte.

#include <gtest/gtest.h>

#include "document_run.h"
#include "documents/document_file.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::GetNamed;
using testing::Join;
using testing::PopupText;
using testing::SaveAs;
using testing::StartWith;

// Loads the bytes as DOC.SCV through F3 with the answer Y, and as many Esc as warnings.
void Load(EditorRun& run, std::string_view bytes, int warnings = 0) {
  run.folder.Write("DOC.SCV", bytes);
  KeyScript keys = Join({GetNamed("DOC"), KeyScript().Char('Y')});
  for (int i = 0; i < warnings; ++i) keys.Char(27);
  run.Run(keys);
}

struct RoundTrip {
  const char* name;
  std::string bytes;
  std::string firstLine;  // as the Document holds it, in code page 437
  int warnings;           // Esc keys the load needs
  std::string unchanged;  // what a save writes back
  std::string typed;      // after typing 0x82 (é) over the second column
};

// A file that came in by the LF or UTF-8 rules is written back with the ending it had; the
// program's own CR LF files keep its rule (lines 1 to lastLine, one empty line after the
// text).
const RoundTrip kRoundTrips[] = {
    {"CR LF, code page 437", "Caf\x82\r\nline two\r\n", "Caf\x82", 0,
     "Caf\x82\r\nline two\r\n\r\n", "C\x82" "f\x82\r\nline two\r\n\r\n"},
    {"LF, ASCII", "Dear Ann,\nthanks\n", "Dear Ann,", 0, "Dear Ann,\nthanks\n",
     "D\x82" "ar Ann,\nthanks\n"},
    {"LF, empty lines at the end", "Dear Ann,\n\nthanks\n\n\n", "Dear Ann,", 0,
     "Dear Ann,\n\nthanks\n\n\n", "D\x82" "ar Ann,\n\nthanks\n\n\n"},
    {"LF, no line end at the end", "Dear Ann,\nthanks", "Dear Ann,", 0, "Dear Ann,\nthanks",
     "D\x82" "ar Ann,\nthanks"},
    // The empty lines the file ended with follow the text typed into one of them.
    {"LF, empty lines only", "\n\n", "", 0, "\n\n", " \x82\n\n\n"},
    {"LF, UTF-8 accents", "Caf\xC3\xA9 cr\xC3\xA8me\n\xC3\x9C\n", "Caf\x82 cr\x8Ame", 0,
     "Caf\xC3\xA9 cr\xC3\xA8me\n\xC3\x9C\n", "C\xC3\xA9" "f\xC3\xA9 cr\xC3\xA8me\n\xC3\x9C\n"},
    {"CR LF, UTF-8", "Gr\xC3\xBC\xC3\x9F\r\n", "Gr\x81\xE1", 0, "Gr\xC3\xBC\xC3\x9F\r\n",
     "G\xC3\xA9\xC3\xBC\xC3\x9F\r\n"},
    {"CR LF, UTF-8, no line end at the end", "Gr\xC3\xBC\xC3\x9F", "Gr\x81\xE1", 0,
     "Gr\xC3\xBC\xC3\x9F", "G\xC3\xA9\xC3\xBC\xC3\x9F"},
    // Not converted: the bytes stay as they are, so an unchanged save gives them back.
    {"UTF-8 with an emoji", "hi \xF0\x9F\x98\x80\nok\n", "hi \xF0\x9F\x98\x80", 1,
     "hi \xF0\x9F\x98\x80\nok\n", "h\x82 \xF0\x9F\x98\x80\nok\n"},
    // Code page 437 that happens to be valid UTF-8 converts, and still comes back whole.
    {"code page 437 \xC3\xA9 as UTF-8", "\xC3\xA9t\xC3\xA9\r\n", "\x82t\x82", 0,
     "\xC3\xA9t\xC3\xA9\r\n", "\xC3\xA9\xC3\xA9\xC3\xA9\r\n"},
    {"lone CR", "one\rtwo\r", "one", 0, "one\r\ntwo\r\n\r\n", "o\x82" "e\r\ntwo\r\n\r\n"},
    {"mixed CR LF and LF", "a\r\nb\nc\r\n", "a", 0, "a\r\nb\nc\r\n\r\n", "a\x82\r\nb\nc\r\n\r\n"},
    {"empty", "", "", 0, "\r\n", " \x82\r\n"},
};

TEST(TextFormats, AnUnchangedDocumentSavesTheBytesItWasReadFrom) {
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EditorRun run;
    Load(run, c.bytes, c.warnings);
    EXPECT_EQ(run.state.line(1).str(), c.firstLine);
    run.Continue(SaveAs("OUT"));
    EXPECT_EQ(run.folder.Read("OUT.SCV"), c.unchanged);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
  }
}

// Opened and saved over itself, again and again: the file stays what it was, byte for byte.
TEST(TextFormats, AnLfOrUtf8FileSavedOverItselfStaysTheSame) {
  for (const RoundTrip& c : kRoundTrips) {
    if (c.unchanged != c.bytes) continue;
    SCOPED_TRACE(c.name);
    EditorRun run;
    Load(run, c.bytes, c.warnings);
    for (int round = 1; round <= 3; ++round) {
      KeyScript again = Join({GetNamed("DOC"), KeyScript().Char('Y')});
      for (int i = 0; i < c.warnings; ++i) again.Char(27);
      run.Continue(Join({SaveAs("DOC"), KeyScript().Char('Y'), again}));
      ASSERT_EQ(run.folder.Read("DOC.SCV"), c.bytes) << "round " << round;
    }
  }
}

TEST(TextFormats, ATypedCharacterIsSavedInTheFilesEncodingAndLineEnds) {
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EditorRun run;
    Load(run, c.bytes, c.warnings);
    run.Continue(Join({KeyScript().Key(scan::kRight).Char(0x82), SaveAs("OUT")}));
    EXPECT_EQ(run.folder.Read("OUT.SCV"), c.typed);
  }
}

TEST(TextFormats, UnshowableCharactersWarnAndTheFileIsLoadedWithoutItsName) {
  const KeyScript get = Join({GetNamed("smile.txt"), KeyScript().Char('Y')});
  EditorRun shown;
  shown.folder.Write("define.scv", EnhancedModeSettings());
  shown.folder.Write("smile.txt", "hi \xF0\x9F\x98\x80\n");
  // An extended key does not dismiss the warning.
  shown.Run(Join({get, KeyScript().Key(scan::kF1)}));
  EXPECT_EQ(shown.Text(13, 7, 21), " UNKNOWN CHARACTERS! ");
  EXPECT_EQ(PopupText(shown, 1, 1, 14), "  \"smile.txt\" ");
  EXPECT_EQ(PopupText(shown, 1, 2, 44), "   holds characters that Scrivo cannot show.");
  EXPECT_EQ(PopupText(shown, 1, 3, 49), "   They appear as the odd marks they are made of;");
  EXPECT_EQ(PopupText(shown, 1, 4, 52), "   a save writes their bytes back as they were read.");
  EXPECT_EQ(PopupText(shown, 1, 9, 36), "   Hit ESC to continue............  ");

  EditorRun run;
  run.folder.Write("define.scv", EnhancedModeSettings());
  run.folder.Write("smile.txt", "hi \xF0\x9F\x98\x80\n");
  run.Run(Join({get, KeyScript().Char(27)}));
  EXPECT_TRUE(run.state.currentFileName.empty());
  EXPECT_EQ(run.Text(9, 6, 7), "hi \xF0\x9F\x98\x80");
  EXPECT_EQ(run.Text(10, 20, 29), " Current File: NONE ASSIGNED ");

  // With no Current File, Zip Save refuses instead of writing over the file.
  run.Continue(KeyScript().Key(scan::kAltZ));
  EXPECT_EQ(PopupText(run, 1, 4, 42), "     >><< IS PROBABLY AN INVALID FILENAME!");
  EXPECT_EQ(run.folder.Read("smile.txt"), "hi \xF0\x9F\x98\x80\n");
}

TEST(TextFormats, SavingOverTheFileAfterTheWarningKeepsItsBytes) {
  EditorRun run;
  Load(run, "emoji \xF0\x9F\x98\x80\nnext\n", 1);
  run.Continue(Join({SaveAs("DOC"), KeyScript().Char('Y')}));
  EXPECT_EQ(run.folder.Read("DOC.SCV"), "emoji \xF0\x9F\x98\x80\nnext\n");
  EXPECT_EQ(run.state.currentFileName.str(), "DOC.SCV");
}

// The document's format after these keys, which follow the load of an LF UTF-8 file.
DocumentFormat FormatAfter(const KeyScript& keys, std::string_view other = "other\r\n") {
  EditorRun run;
  run.folder.Write("OTHER.SCV", other);
  Load(run, "Caf\xC3\xA9\n");
  run.Continue(keys);
  return run.state.document.format;
}

TEST(TextFormats, TheFormatLastsUntilTheNextGetOrReset) {
  const DocumentFormat utf8Lf{LineEnds::kLf, TextEncoding::kUtf8};
  EXPECT_EQ(FormatAfter(KeyScript()), utf8Lf);
  EXPECT_EQ(FormatAfter(Join({SaveAs("NEW"), SaveAs("NEWER")})), utf8Lf);
  EXPECT_EQ(FormatAfter(Join({GetNamed("OTHER"), KeyScript().Char('Y')})), kScrivoFormat);
  EXPECT_EQ(FormatAfter(Join({GetNamed("OTHER"), KeyScript().Char('Y')}), "\xC3\xBC\r\n"),
            (DocumentFormat{LineEnds::kCrLf, TextEncoding::kUtf8}));
  // A Get that is not answered Y, or that finds no file, reads nothing and changes nothing.
  EXPECT_EQ(FormatAfter(Join({GetNamed("OTHER"), KeyScript().Char('N')})), utf8Lf);
  EXPECT_EQ(FormatAfter(Join({GetNamed("NONE"), KeyScript().Char(27)})), utf8Lf);
  EXPECT_EQ(FormatAfter(KeyScript().Key(scan::kF9).Char('Y')), kScrivoFormat);
}

TEST(TextFormats, SaveAsANewNameWritesTheStyleOfTheDocumentInMemory) {
  EditorRun run;
  Load(run, "Caf\xC3\xA9\n");
  run.Continue(Join({SaveAs("COPY"), KeyScript().Key(scan::kF9).Char('Y').Text("new"),
                     SaveAs("FRESH")}));
  EXPECT_EQ(run.folder.Read("COPY.SCV"), "Caf\xC3\xA9\n");
  EXPECT_EQ(run.folder.Read("FRESH.SCV"), "new\r\n");
}

TEST(TextFormats, UTF8LinesAreCutByCharactersNotBytes) {
  EditorRun run;
  const std::string e = "\xC3\xA9";
  std::string seventy, hundred;
  for (int i = 0; i < 70; ++i) seventy += e;
  for (int i = 0; i < 100; ++i) hundred += e;
  Load(run, seventy + "\n" + hundred + "\nlast\n", 1);
  EXPECT_TRUE(run.state.linesTruncated);
  EXPECT_EQ(run.state.line(1).str(), std::string(62, '\x82'));
  EXPECT_EQ(run.state.line(2).str(), std::string(62, '\x82'));
  EXPECT_EQ(run.state.line(3).str(), "last");
  EXPECT_EQ(run.state.document.lastLine, 4);
}

TEST(TextFormats, AnLfFileHasTheSameLineLimit) {
  std::string text;
  for (int n = 1; n <= 600; ++n) text += "line" + std::to_string(n) + "\n";
  EditorRun run;
  Load(run, text, 1);
  EXPECT_TRUE(run.state.lineLimitReached);
  EXPECT_EQ(run.state.line(497).str(), "line497");
  EXPECT_EQ(run.state.document.lastLine, 498);
}

TEST(TextFormats, WorkFilesKeepTheProgramsOwnFormat) {
  EditorRun run;
  Load(run, "Caf\xC3\xA9\n");
  ASSERT_TRUE(WriteDocumentFile(run.state, "scvtemp.spl"));
  EXPECT_EQ(run.folder.Read("scvtemp.spl"), "Caf\x82\r\n\r\n");

  // A work file read back is taken as its bytes, and the document keeps its own format.
  run.folder.Write("scvsort.srt", "\xC3\xA9\r\n");
  TextFile sorted(run.state.files);
  ASSERT_TRUE(run.state.fileSearch.FileExists("scvsort.srt", sorted));
  ReadDocumentFile(run.state, sorted);
  EXPECT_EQ(run.state.line(1).str(), "\xC3\xA9");
  EXPECT_EQ(run.state.document.format, (DocumentFormat{LineEnds::kLf, TextEncoding::kUtf8}));
}

TEST(TextFormats, TheStartupFileIsReadInItsFormat) {
  EditorRun run({"\"LETTER\""});
  run.folder.Write("LETTER.SCV", "Caf\xC3\xA9\nbye\n");
  run.Run(KeyScript().Key(scan::kF2).Text("LETTER").Char(13).Char('Y'));
  EXPECT_EQ(run.state.line(1).str(), "Caf\x82");
  EXPECT_EQ(run.Text(9, 6, 4), "Caf\x82");
  EXPECT_EQ(run.folder.Read("LETTER.SCV"), "Caf\xC3\xA9\nbye\n");

  EditorRun shown({"\"SMILE\""});
  shown.folder.Write("SMILE.SCV", "\xF0\x9F\x98\x80\r\n");
  shown.Run(KeyScript());
  EXPECT_EQ(PopupText(shown, 1, 1, 14), "  \"SMILE.SCV\" ");
  EXPECT_EQ(PopupText(shown, 1, 2, 44), "   holds characters that Scrivo cannot show.");

  EditorRun emoji({"\"SMILE\""});
  emoji.folder.Write("SMILE.SCV", "\xF0\x9F\x98\x80\r\n");
  emoji.Run(KeyScript().Char(27));
  EXPECT_TRUE(emoji.state.currentFileName.empty());
  EXPECT_EQ(emoji.state.line(1).str(), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace scrivo
