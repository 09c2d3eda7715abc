// What the start-up puts into the Document: the start-up file, or the memo header made from
// the command line's words.

#include <gtest/gtest.h>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PopupText;
using testing::SettingsFile;

const std::string kDateLine = std::string(56, ' ') + "1/5/89";  // the machine's 5 January 1989

std::vector<std::string> Lines(EditorState& s, int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n <= to; ++n) lines.push_back(s.line(n).str());
  return lines;
}

TEST(StartupFile, AnExistingStartupFileIsLoadedAndNoMemoIsMade) {
  EditorRun run({"\"LETTER\"", "Smith"});
  run.folder.Write("LETTER.SCV", "Dear Ann\r\n\r\nthanks\r\n");
  run.Run(KeyScript());
  EditorState& s = run.state;
  EXPECT_EQ(Lines(s, 1, 4), (std::vector<std::string>{"Dear Ann", "", "thanks", ""}));
  EXPECT_EQ(s.document.lastLine, 4);
  EXPECT_EQ(s.document.currentLine, 1);
  EXPECT_EQ(s.currentFileName.str(), "LETTER.SCV");
  EXPECT_FALSE(s.fileSearch.workFile().isOpen());
  EXPECT_EQ(run.Text(9, 6, 8), "Dear Ann");
  EXPECT_EQ(run.Text(10, 20, 26), " Current File: LETTER.SCV ");
}

TEST(StartupFile, LoadWarningsAreShownAtStartup) {
  EditorRun run({"\"WIDE.SCV\""});
  run.folder.Write("WIDE.SCV", std::string(70, 'w') + "\r\n");
  run.Run(KeyScript());
  EXPECT_TRUE(run.state.linesTruncated);
  EXPECT_EQ(PopupText(run, 1, 1, 13), "  \"WIDE.SCV\" ");
  EXPECT_EQ(PopupText(run, 1, 5, 40), "      THESE LINES HAVE BEEN TRUNCATED!!!");
}

TEST(MemoHeader, LayoutFollowsTheSenderLines) {
  struct Case {
    std::vector<std::string> senders;  // settings records 1 to 3; none: no settings file
    std::vector<std::string> lines;    // lines 5 onwards
    int subjectLine;
  };
  const Case cases[] = {
      {{}, {"From: ", " ", "Subject:", ""}, 7},
      {{"Ann Lee"}, {"From: Ann Lee", " ", "Subject:", ""}, 7},
      {{"Ann Lee", "Sales"}, {"From: Ann Lee", "      Sales", " ", "Subject:", ""}, 8},
      {{"Ann Lee", "", "Room 4"},
       {"From: Ann Lee", "      ", "      Room 4", " ", "Subject:", ""}, 9},
      // A record that begins with a blank does not count, but is placed when a later one does.
      {{" Ann", "", ""}, {"From:  Ann", " ", "Subject:", ""}, 7},
      {{"Ann", " Sales", "Room 4"},
       {"From: Ann", "       Sales", "      Room 4", " ", "Subject:"},
       9},
      {{"Ann", " Sales", ""}, {"From: Ann", " ", "Subject:", ""}, 7},
  };
  for (const Case& c : cases) {
    EditorRun run({"Smith"});
    if (!c.senders.empty()) {
      std::vector<std::string> records = c.senders;
      records.resize(3);
      for (std::string r : {"8", "4", "71", "20"}) records.push_back(r);
      run.folder.Write("define.scv", SettingsFile(records));
    }
    run.Run(KeyScript());
    EditorState& s = run.state;
    SCOPED_TRACE(c.subjectLine);
    EXPECT_EQ(Lines(s, 1, 4), (std::vector<std::string>{kDateLine, " ", "To: Smith", " "}));
    EXPECT_EQ(Lines(s, 5, 4 + static_cast<int>(c.lines.size())), c.lines);
    EXPECT_EQ(s.document.currentLine, c.subjectLine);
    EXPECT_EQ(s.cursorRow, c.subjectLine);
    EXPECT_EQ(s.cursorColumn, 10);
    EXPECT_EQ(s.document.lastLine, c.subjectLine + 1);
    EXPECT_TRUE(s.currentFileName.empty());
    EXPECT_EQ(run.machine.console().CursorColumn(), 8 + 10);
    EXPECT_EQ(run.machine.console().CursorRow(), 5 + c.subjectLine);
    EXPECT_EQ(run.Text(9, 5 + c.subjectLine, 8), "Subject:");
    EXPECT_EQ(run.Text(65, 6, 6), "1/5/89");
  }
}

TEST(MemoHeader, RecipientIsEveryWordLeftOnTheCommandLine) {
  EditorRun run({"John", "~", "Smith", "\"NEW\""});
  run.Run(KeyScript());
  // The emptied quoted word leaves its blank behind.
  EXPECT_EQ(run.state.line(3).str(), "To: John  Smith ");
  EXPECT_EQ(run.state.line(1).str(), std::string(74, ' ') + "1/5/89");  // 80 columns
  EXPECT_EQ(run.state.currentFileName.str(), "NEW.SCV");  // a new file: it does not exist
  EXPECT_EQ(run.Text(1, 25, 23), "\xCD Current File: NEW.SCV");
}

// The header is not wrapped: its lines keep up to 81 characters, the window shows their first
// 62 inside the frame, and a save writes them whole. The command line gives a recipient of
// 79 characters at most (each word is put behind a blank, the first one then dropped).
TEST(MemoHeader, LongToAndFromLinesAreKeptWholeOnScreenAndOnDisk) {
  const std::string recipient = std::string(39, 'r') + " " + std::string(39, 'q');
  const std::string sender = std::string(79, 's') + "t";  // 80 characters
  EditorRun run({std::string(39, 'r'), std::string(39, 'q')});
  run.folder.Write("define.scv", SettingsFile({sender, sender, "", "8", "4", "71", "20"}));
  run.Run(KeyScript().Key(scan::kF2).Text("MEMO").Char(ctrl::kEnter));
  const std::string to = ("To: " + recipient).substr(0, 81);
  const std::string from = ("From: " + sender).substr(0, 81);
  const std::string under = ("      " + sender).substr(0, 81);
  ASSERT_EQ(to.size(), 81u);
  EXPECT_EQ(run.state.line(3).str(), to);
  EXPECT_EQ(run.state.line(5).str(), from);
  EXPECT_EQ(run.state.line(6).str(), under);
  EXPECT_EQ(run.Text(9, 8, 62), to.substr(0, 62));
  EXPECT_EQ(run.Text(9, 10, 62), from.substr(0, 62));
  for (int row = 6; row <= 12; ++row) EXPECT_EQ(run.Text(71, row, 1), "\xBA") << row;
  const std::string saved = run.folder.Read("MEMO.SCV");
  EXPECT_NE(saved.find("\r\n" + to + "\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\n" + from + "\r\n" + under + "\r\n"), std::string::npos) << saved;
}

TEST(MemoHeader, ASmallWindowShowsTheSubjectLineAtItsBottom) {
  EditorRun run({"Smith"});
  run.folder.Write("define.scv", SettingsFile({"Ann", "Sales", "Room 4", "8", "4", "71", "12"}));
  run.Run(KeyScript());
  EditorState& s = run.state;
  ASSERT_EQ(s.geometry.textHeight, 5);
  EXPECT_EQ(s.document.currentLine, 9);
  EXPECT_EQ(s.cursorRow, 5);
  EXPECT_EQ(s.cursorColumn, 10);
  EXPECT_EQ(run.Text(9, 6, 9), "From: Ann");  // the first row shows line 5
  EXPECT_EQ(run.Text(9, 10, 8), "Subject:");
  EXPECT_EQ(run.machine.console().CursorColumn(), 18);
  EXPECT_EQ(run.machine.console().CursorRow(), 10);
}

}  // namespace
}  // namespace scrivo
