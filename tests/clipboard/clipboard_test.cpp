// Alt/W: the block, or the whole document, to the terminal's clipboard and to the desktop's
// clipboard program, and the text as the clipboard gets it.

#include "clipboard/clipboard_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../documents/document_run.h"
#include "clipboard/clipboard_text.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PopupText;
using testing::StartWith;

// Checks what a copy to the clipboard contains and where it goes. One table turns documents built
// here straight into clipboard text; the other tests press Alt/W in a whole editor whose PATH
// leads to a folder of small scripts that stand for the desktop's clipboard programs and record
// what they are given. The terminal's copy is read from the test machine, the scripts' copy from
// the files they leave. Lines are numbered from 1, and lastLine is passed separately, so it has to
// be kept in step with the lines by hand.
Document DocumentOf(const std::vector<std::string>& lines, int lastLine, BlockMarks block = {}) {
  Document document;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    document.ReplaceLine(static_cast<int>(i) + 1, lines[i]);
  }
  document.lastLine = lastLine;
  document.block = block;
  return document;
}

TEST(ClipboardText, IsUtf8WithLfEndsAndNoTrailingBlanks) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int lastLine;
    BlockMarks block;
    // The input literals are split after some codes because a hex escape takes in every hex digit
    // that follows: unsplit, "\x9C" would swallow the 5 and "\xE1" the e of "eta".
    std::string text;
  } cases[] = {
      {"plain lines, their trailing blanks gone", {"Dear Ann,   ", " ", "It was fine.  "}, 3, {},
       "Dear Ann,\n\nIt was fine.\n"},
      {"code page 437 as UTF-8", {"caf\x82 \x9C" "5 \xE1" "eta \x03"}, 1, {},
       "café £5 ßeta ♥\n"},
      {"a page break stays a form feed", {"one", "\x0C", "two"}, 3, {}, "one\n\f\ntwo\n"},
      {"blank lines at the end are no text", {"last", "", " ", ""}, 4, {}, "last\n"},
      {"the block, blank lines and all", {"a", "b  ", " ", "d"}, 4, {2, 3}, "b\n\n"},
      {"the empty document", {""}, 1, {}, ""},
  };
  for (const Case& c : cases) {
    const Document document = DocumentOf(c.lines, c.lastLine, c.block);
    // With no block marked the range is the whole document, so one call serves all the rows.
    EXPECT_EQ(ClipboardText(document, MarkedBlockOrDocument(document)), c.text) << c.name;
  }
}

// The test's clipboard programs lie in a folder of their own, which is all of PATH; it is
// made before the editor, which reads PATH at its start.
struct ProgramFolder {
  testing::TempFolder programs;
};

// Bases are built in the order listed here, so the folder exists when its path is handed to
// EditorRun, and it outlives the editor at the end. Swapping the two would use the folder before
// it is made.
struct ClipboardRun : ProgramFolder, EditorRun {
  explicit ClipboardRun(std::map<std::string, std::string> variables = {})
      : EditorRun({}, WithPath(std::move(variables), programs.path())) {}
  // Static, because it runs while the bases are still being built. A PATH already among the
  // variables stays, as emplace does not replace an entry.
  static std::map<std::string, std::string> WithPath(std::map<std::string, std::string> v,
                                                     const std::string& path) {
    v.emplace("PATH", path);
    return v;
  }
  // A clipboard program that keeps its words and what it read beside itself, and exits with
  // `exitCode`.
  void Install(const std::string& name, int exitCode) const {
    // $0 is the path the script was started by, so both files land beside it, named after it.
    programs.Write(name, "#!/bin/sh\necho \"$@\" > \"$0.words\"\ncat > \"$0.text\"\nexit " +
                             std::to_string(exitCode) + "\n");
    // Without the execute bits the script could not be started as a program.
    programs.SetMode(name, 0755);
  }
  // The shell creates the .text file before the script reaches its exit, so a program that fails
  // counts as having run too.
  bool Ran(const std::string& name) const { return programs.Exists(programs.File(name + ".text")); }
  // The popup's line that says where the lines went.
  std::string Said() const { return PopupText(*this, 1, 2, 52); }
};

TEST(CopyToClipboard, TheWholeDocumentGoesToTheTerminalWithoutADesktop) {
  ClipboardRun run;
  run.Install("xclip", 0);  // no DISPLAY: not run
  StartWith(run, {"Dear Ann,  ", "", "It was fine."}, 5);
  EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltW)));
  ASSERT_EQ(run.machine.terminalClipboard().size(), 1u);
  EXPECT_EQ(run.machine.terminalClipboard()[0], "Dear Ann,\n\nIt was fine.\n");
  EXPECT_EQ(run.Text(13, 7, 11), " CLIPBOARD ");
  EXPECT_EQ(run.Said(), " 3 lines copied to the terminal.                    ");
  EXPECT_FALSE(run.Ran("xclip"));
}

std::vector<std::string> Screen(const EditorRun& run) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(run.Row(row));
  return rows;
}

TEST(CopyToClipboard, AnyKeyClosesThePopupWholeAndTheScreenComesBack) {
  ClipboardRun run;
  StartWith(run, {"Dear Ann,  ", "", "It was fine."}, 5);
  // Taken before Alt/W, so that whatever the popup leaves behind shows up as a difference.
  const std::vector<std::string> before = Screen(run);
  // F1 is taken whole by the popup: no help opens, and the text does not change.
  EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltW).Key(scan::kF1)));
  EXPECT_EQ(Screen(run), before);
  EXPECT_EQ(run.state.line(1).str(), "Dear Ann,  ");
}

TEST(CopyToClipboard, TheBlockGoesToTheFirstDesktopProgramThatTakesIt) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::pair<std::string, int>> programs;  // name, exit code
    // The program expected to end the search by exiting with 0. The ones listed before it in a row
    // fail, and those after it must not be started.
    const char* taker;  // nullptr: none
    const char* words;
    // Compared as a beginning only, since the popup's line is padded with blanks.
    const char* said;
  } cases[] = {
      {"xclip on X", {{"DISPLAY", ":5"}}, {{"xclip", 0}, {"xsel", 0}}, "xclip",
       "-selection clipboard -in", " 2 lines copied to the X clipboard."},
      {"xsel when xclip fails", {{"DISPLAY", ":5"}}, {{"xclip", 1}, {"xsel", 0}}, "xsel",
       "--clipboard --input", " 2 lines copied to the X clipboard."},
      {"wl-copy on Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":5"}},
       {{"wl-copy", 0}, {"xclip", 0}}, "wl-copy", "--type text/plain;charset=utf-8",
       " 2 lines copied to the Wayland clipboard."},
      {"every one failing", {{"DISPLAY", ":5"}}, {{"xclip", 1}, {"xsel", 2}}, nullptr, "",
       " 2 lines copied to the terminal."},
  };
  for (const Case& c : cases) {
    ClipboardRun run(c.variables);
    for (const auto& [name, exitCode] : c.programs) run.Install(name, exitCode);
    StartWith(run, {"one", "caf\x82  ", "\x0C", "four"}, 4);
    run.state.document.block = {2, 3};
    EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltW))) << c.name;
    EXPECT_EQ(run.Text(13, 7, 25), " CLIPBOARD: MARKED BLOCK ") << c.name;
    EXPECT_EQ(run.Said().substr(0, std::string(c.said).size()), c.said) << c.name;
    // The terminal gets the block exactly once in every row, whether or not a desktop program
    // takes it as well.
    const std::vector<std::string> expected{"café\n\f\n"};
    EXPECT_EQ(run.machine.terminalClipboard(), expected) << c.name;
    if (c.taker == nullptr) continue;
    EXPECT_EQ(run.programs.Read(std::string(c.taker) + ".text"), "café\n\f\n") << c.name;
    EXPECT_EQ(run.programs.Read(std::string(c.taker) + ".words"), std::string(c.words) + "\n")
        << c.name;
    for (const auto& program : c.programs) {
      // A program has run if it took the text or failed on the way there. This holds only while no
      // row lists a failing program behind the taker.
      const bool triedFirst = program.first == c.taker || program.second != 0;
      EXPECT_EQ(run.Ran(program.first), triedFirst)
          << c.name << " " << program.first;
    }
  }
}

TEST(CopyToClipboard, AnEmptyDocumentBeepsAndCopiesNothing) {
  ClipboardRun run;
  // A single blank is no text, so this document counts as empty, and the beep comes in place of a
  // copy.
  StartWith(run, {" "}, 1);
  EXPECT_FALSE(run.Continue(KeyScript().Key(scan::kAltW)));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_TRUE(run.machine.terminalClipboard().empty());
}

}  // namespace
}  // namespace scrivo
