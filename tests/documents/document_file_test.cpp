// The document file format: the bytes a save writes, the rules a load reads by, and the
// line limits with their warnings.

#include <gtest/gtest.h>

#include "speller/spelling_results.h"
#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::GetNamed;
using testing::PopupText;
using testing::SaveAs;
using testing::StartWith;
using testing::Join;

// Loads the bytes through F3 with the answer Y, and as many Esc as warnings are expected.
void Load(EditorRun& run, std::string_view bytes, int warnings = 0) {
  run.folder.Write("DOC.SCV", bytes);
  KeyScript keys = Join({GetNamed("DOC"), KeyScript().Char('Y')});
  for (int i = 0; i < warnings; ++i) keys.Char(ctrl::kEscape);
  run.Run(keys);
}

std::string NumberedLines(int count, std::string_view ending = "\r\n") {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "line" + std::to_string(n) + std::string(ending);
  return text;
}

TEST(DocumentFile, SaveWritesLinesOneToLastLineEachWithCrLf) {
  struct Case {
    std::vector<std::string> lines;
    int lastLine;
    std::string bytes;
  };
  const Case cases[] = {
      {{}, 1, "\r\n"},
      {{"a", "", "b"}, 5, "a\r\n\r\nb\r\n\r\n\r\n"},
      {{" ", "trailing  "}, 2, " \r\ntrailing  \r\n"},
      // Only the memo header makes a line longer than the window; it is saved whole.
      {{std::string(81, 'x')}, 1, std::string(81, 'x') + "\r\n"},
      {{"\x0C", "after the page break"}, 2, "\x0C\r\nafter the page break\r\n"},
  };
  for (const Case& c : cases) {
    EditorRun run;
    StartWith(run, c.lines, c.lastLine);
    run.Continue(SaveAs("OUT"));
    EXPECT_EQ(run.folder.Read("OUT.SCV"), c.bytes) << c.lastLine;
  }
}

TEST(DocumentFile, LoadFollowsTheReadingRules) {
  const std::string seventy(70, 's');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // and every line after them empty
    bool truncated;
  };
  const Case cases[] = {
      {"", {}, false},
      {"one\r\ntwo\r\n", {"one", "two"}, false},
      {"one\rtwo", {"one", "two"}, false},
      {"a\nb\r\nc", {"a\nb", "c"}, false},
      {"\r\n\r\nx\r\n", {"", "", "x"}, false},
      {"before\r\nmid\x1A" "dle\r\nafter\r\n", {"before", "mid"}, false},
      // In a file with no CR at all each LF ends a line; beside a CR it is a character.
      {"one\ntwo\n\nfour", {"one", "two", "", "four"}, false},
      {"a\nb\r", {"a\nb"}, false},
      {seventy + "\r\n" + "short\r\n" + seventy + "\r\n",
       {seventy.substr(0, 62), "short", seventy.substr(0, 62)}, true},
      // Of a long line 81 characters are taken and the rest of it skipped.
      {std::string(81, 'a') + "bbb\r\nnext\r\n", {std::string(62, 'a'), "next"}, true},
  };
  for (const Case& c : cases) {
    EditorRun run;
    Spelling(run.state).spellChecked = true;
    Load(run, c.bytes, c.truncated ? 1 : 0);
    EditorState& s = run.state;
    SCOPED_TRACE(c.bytes.substr(0, 20));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(s.line(static_cast<int>(i + 1)).str(), c.lines[i]) << "line " << i + 1;
    }
    for (std::size_t n = c.lines.size() + 1; n <= kDocumentLines; ++n) {
      ASSERT_TRUE(s.line(static_cast<int>(n)).empty()) << "line " << n;
    }
    EXPECT_EQ(s.document.lastLine, static_cast<int>(c.lines.size()) + 1);
    EXPECT_EQ(s.linesTruncated, c.truncated);
    EXPECT_FALSE(s.lineLimitReached);
    EXPECT_FALSE(Spelling(s).spellChecked);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
  }
}

TEST(DocumentFile, TruncatedLinesAreReportedOnceWithTheFileName) {
  EditorRun run;
  Load(run, std::string(70, 's') + "\r\n" + std::string(70, 't') + "\r\n");
  EXPECT_EQ(run.Text(13, 7, 18), " BUFFER OVERFLOW! ");
  EXPECT_EQ(PopupText(run, 1, 1, 12), "  \"DOC.SCV\" ");
  EXPECT_EQ(PopupText(run, 1, 5, 40), "      THESE LINES HAVE BEEN TRUNCATED!!!");

  EditorRun dismissed;
  Load(dismissed, std::string(70, 's') + "\r\n" + std::string(70, 't') + "\r\n", 1);
  EXPECT_EQ(dismissed.Text(9, 6, 62), std::string(62, 's'));  // no second warning on top
  EXPECT_EQ(dismissed.Text(10, 20, 27), " Current File: DOC.SCV \xCD\xCD\xCD\xCD");
}

TEST(DocumentFile, AtMost497LinesAreLoadedAndOnlyTextLeftUnreadWarns) {
  struct Case {
    int linesInFile;
    int linesLoaded;
    bool warned;
  };
  const Case cases[] = {{496, 496, false}, {497, 497, false}, {498, 497, true}, {600, 497, true}};
  for (const Case& c : cases) {
    EditorRun run;
    Load(run, NumberedLines(c.linesInFile));
    EditorState& s = run.state;
    EXPECT_EQ(s.lineLimitReached, c.warned) << c.linesInFile;
    EXPECT_EQ(s.line(c.linesLoaded).str(), "line" + std::to_string(c.linesLoaded));
    EXPECT_TRUE(s.line(c.linesLoaded + 1).empty());
    EXPECT_EQ(s.document.lastLine, c.linesLoaded + 1);
    if (c.warned) {
      EXPECT_EQ(PopupText(run, 1, 2, 48), "   has more than 500 lines (or so)!             ");
    } else {
      EXPECT_EQ(run.Text(9, 6, 5), "line1");
    }
  }
}

TEST(DocumentFile, CtrlZAndTheCharacterTableNeverPutTheEndMarkIntoAFile) {
  EditorRun run;
  run.Run(Join({KeyScript().Text("before").Char(0x1A).Text("after").Char(ctrl::kEnter),
                KeyScript().Key(scan::kAltL), SaveAs("ZED")}));
  const std::string saved = run.folder.Read("ZED.SCV");
  EXPECT_EQ(saved.find('\x1A'), std::string::npos);
  EXPECT_NE(saved.find("\x19\r\n \r\n\x1B\r\n"), std::string::npos);  // a blank for 0x1A
  EXPECT_NE(saved.find("\xFF\r\n"), std::string::npos);
  run.Continue(
      Join({KeyScript().Key(scan::kF9).Char('Y'), GetNamed("ZED"), KeyScript().Char('Y')}));
  EXPECT_EQ(run.state.line(1).str(), "after");  // Ctrl/Z took the typing back, typed nothing
  EXPECT_EQ(run.state.line(2).str(), "\x01");
}

TEST(DocumentFile, AFullDocumentSavedByTheProgramReloadsWithoutAWarning) {
  EditorRun run;
  Load(run, NumberedLines(497) + "\r\n\r\n");
  EXPECT_FALSE(run.state.lineLimitReached);
  run.Continue(Join({SaveAs("FULL"), GetNamed("FULL"), KeyScript().Char('Y')}));
  EXPECT_FALSE(run.state.lineLimitReached);
  EXPECT_EQ(run.state.line(497).str(), "line497");
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

TEST(DocumentFile, AFileLoadedAndSavedComesBackByteForByte) {
  // Every byte but CR and the end mark 0x1A, in lines that fit the window; a lone LF is a
  // character of its line. Two empty lines at the end are what a save keeps after the text.
  std::string bytes;
  for (int high = 0x80; high <= 0xFF; high += 32) {
    for (int c = high; c < high + 32; ++c) bytes += static_cast<char>(c);
    bytes += "\r\n";
  }
  bytes += std::string("\x0C\r\n\x00\x01\x09\n\x1B\x1F\x7F end\r\n", 16);
  bytes += "\r\n\r\n";
  EditorRun run;
  run.folder.Write("DATA.SCV", bytes);
  run.Run(Join({GetNamed("DATA"), KeyScript().Char('Y'), SaveAs("DATA"), KeyScript().Char('Y')}));
  EXPECT_EQ(run.folder.Read("DATA.SCV"), bytes);
  EXPECT_EQ(run.state.document.lastLine, 8);
}

}  // namespace
}  // namespace scrivo
