// Random runs of every key that changes the text, between moves and marks, on random
// documents, through the whole program. Then: undo all gives back the document, the cursor and
// the marks of the start, the screen showing them; redo all gives back the end; after undoing
// some steps, one new change leaves nothing to redo. SCRIVO_SOAK=long runs the long form.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../editor/editing_run.h"
#include "../support/soak_length.h"
#include "undo_run.h"

namespace scrivo {
namespace {

using testing::EditorPicture;
using testing::EditorRun;
using testing::PictureOf;
using testing::SamePicture;

constexpr int kCommandsPerRun = 40;

// '#' and '%' are never typed at random: the sure change at the end of a run types them.
constexpr std::string_view kTyped = "abcdefg hijk lmnop qrst uvw xyz teh ";
const std::vector<std::string> kWords = {"alpha", "teh",  "word", "the",  "cat",
                                         "",      " new", "line", "sort", "zebra"};

class RunMaker {
 public:
  explicit RunMaker(std::uint32_t seed) : random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::vector<std::string> Document() {
    std::vector<std::string> lines(static_cast<std::size_t>(Below(90)));
    for (std::string& line : lines) {
      const int words = Below(9);
      for (int w = 0; w < words; ++w) {
        const std::string& word =
            kWords[static_cast<std::size_t>(Below(static_cast<int>(kWords.size())))];
        if (line.size() + word.size() + 1 > 62) break;
        line += word;
        if (w + 1 < words) line += ' ';
      }
    }
    return lines;
  }

  // One command, its popup's answers included. It begins with Esc, which ends the run of
  // typing or deleting the command before may have begun, so that each command is its own.
  KeyScript Command() {
    KeyScript keys;
    keys.Char(ctrl::kEscape);
    const int kind = Below(100);
    if (kind < 25) {
      const int count = 1 + Below(8);
      for (int i = 0; i < count; ++i)
        keys.Char(static_cast<std::uint8_t>(kTyped[Below(kTyped.size())]));
    } else if (kind < 50) {
      static constexpr std::uint8_t kMoves[] = {
          scan::kUp,       scan::kDown,     scan::kLeft,     scan::kRight, scan::kHome, scan::kEnd,
          scan::kPgUp,     scan::kPgDn,     scan::kAltB,     scan::kAltB,  scan::kAltU, scan::kIns,
          scan::kShiftTab, scan::kCtrlPgUp, scan::kCtrlPgDn, scan::kDown,  scan::kDown};
      keys.Key(kMoves[Below(static_cast<int>(std::size(kMoves)))]);
      if (Below(4) == 0)
        keys.Char(static_cast<std::uint8_t>(Below(2) == 0 ? ctrl::kCtrlT : ctrl::kTab));
    } else if (kind < 60) {
      keys.Char(ctrl::kEnter);
    } else if (kind < 68) {
      const int count = 1 + Below(3);
      for (int i = 0; i < count; ++i) keys.Key(scan::kDel);
    } else if (kind < 74) {
      const int count = 1 + Below(3);
      for (int i = 0; i < count; ++i) keys.Char(ctrl::kBackspace);
    } else {
      static constexpr std::uint8_t kCommands[] = {
          scan::kAltE, scan::kF6,   scan::kAltP, scan::kAltC,    scan::kAltM,    scan::kAltD,
          scan::kF7,   scan::kAltA, scan::kAltO, scan::kF3,      scan::kF9,      scan::kAltQ,
          scan::kF6,   scan::kF7,   scan::kAltC, 0 /* Ctrl/D */, 1 /* Ctrl/G */, 2 /* Alt/L */};
      const std::uint8_t code = kCommands[Below(static_cast<int>(std::size(kCommands)))];
      switch (code) {
        case 0: keys.Char(ctrl::kCtrlD); break;
        case 1:
          keys.Char(ctrl::kCtrlG)
              .Char(ctrl::kEnter)
              .Text("*.SCV")
              .Char(ctrl::kEnter)
              .Char(ctrl::kEnter)
              .Char('y');
          break;
        case 2:
          // Rare: the table's 255 lines soon fill the document.
          if (Below(4) == 0) keys.Key(scan::kAltL);
          break;
        case scan::kF3: keys.Key(scan::kF3).Text("OTHER").Char(ctrl::kEnter).Char('Y'); break;
        case scan::kF9: keys.Key(scan::kF9).Char(Below(2) == 0 ? 'Y' : 'N'); break;
        case scan::kAltQ:
          // The list, S on its first word, the first suggestion, back to the list, out.
          keys.Key(scan::kAltQ).Char('S').Char(ctrl::kEnter).Char(' ').Char(ctrl::kEscape);
          break;
        default: keys.Key(code); break;
      }
    }
    return keys;
  }

 private:
  std::mt19937 random_;
};

// A popup that reads past a command's keys (a warning, the spelling list, a sort's report) is
// answered with Esc and then a blank, turn about; the editing screen reads none.
void AnswerPopupsWithEsc(EditorRun& run) {
  auto answers = std::make_shared<int>(0);
  run.machine.SetRefill([&run, answers] {
    KeyScript keys;
    if (run.state.toolkit.windowDepth() > 3) keys.Char(++*answers % 2 == 1 ? ctrl::kEscape : ' ');
    return keys;
  });
}

void Press(EditorRun& run, const KeyScript& keys) { run.Continue(keys); }

// Overtype "#%" from column 1: a change whatever the line holds, and one step of its own.
void SureChange(EditorRun& run) {
  KeyScript keys;
  if (run.state.insertMode) keys.Key(scan::kIns);
  keys.Key(scan::kHome).Text("#%");
  Press(run, keys);
}

// Presses the key until it beeps; returns how often it did something.
int PressUntilBeep(EditorRun& run, const KeyScript& key, int most) {
  for (int done = 0; done <= most; ++done) {
    const int beeps = run.machine.BeepCount();
    run.Continue(key);
    if (run.machine.BeepCount() > beeps) return done;
  }
  return -1;
}

// The text rows show the document from the line the state says.
::testing::AssertionResult WindowShowsTheDocument(const EditorRun& run) {
  const EditorState& s = run.state;
  const int first = FirstLineShown(s);
  if (first < 1) return ::testing::AssertionFailure() << "first line shown " << first;
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    const std::string wanted =
        testing::Padded(LineShown(s.document, first + row - 1)
                            .substr(0, static_cast<std::size_t>(s.geometry.textWidth)),
                        s.geometry.textWidth);
    if (testing::TextRow(run, row) != wanted) {
      return ::testing::AssertionFailure()
             << "text row " << row << " shows \"" << testing::TextRow(run, row) << "\" for \""
             << wanted << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

struct Outcome {
  bool held = true;
  std::string why;
};

void SoakRun(int number, RunMaker& maker) {
  SCOPED_TRACE("run " + std::to_string(number));
  EditorRun run({}, {{"PATH", SCVSORT_FOLDER}});
  run.folder.Write("OTHER.SCV", "another document\r\nof two lines\r\n\r\n");
  run.folder.Write("scspell.DIC",
                   "alpha\r\ncat\r\nline\r\nnew\r\nsort\r\nthe\r\nword\r\nzebra\r\n");
  const std::vector<std::string> document = maker.Document();
  testing::StartWith(run, document);
  AnswerPopupsWithEsc(run);

  EditorPicture start;
  std::vector<std::uint8_t> pressed;
  for (int i = 0; i < kCommandsPerRun; ++i) {
    const EditorPicture before = PictureOf(run.state);
    const bool none = run.state.history.stepsToUndo() == 0;
    const KeyScript keys = maker.Command();
    Press(run, keys);
    if (none && run.state.history.stepsToUndo() > 0) start = before;
    for (std::uint8_t byte : keys.bytes()) pressed.push_back(byte);
  }
  if (run.state.history.stepsToUndo() == 0) start = PictureOf(run.state);
  SureChange(run);
  const EditorPicture end = PictureOf(run.state);
  const auto steps = static_cast<int>(run.state.history.stepsToUndo());
  if (run.state.toolkit.windowDepth() != 3) {
    for (int row = 1; row <= 25; ++row) std::fprintf(stderr, "%s\n", run.Row(row).c_str());
  }
  ASSERT_EQ(run.state.toolkit.windowDepth(), 3);

  const int undone = PressUntilBeep(run, testing::Undo(), steps + 1);
  EXPECT_EQ(undone, steps);
  EXPECT_TRUE(SamePicture(PictureOf(run.state), start)) << "after undoing all";
  EXPECT_TRUE(WindowShowsTheDocument(run)) << "after undoing all";

  const int redone = PressUntilBeep(run, testing::Redo(), steps + 1);
  EXPECT_EQ(redone, steps);
  EXPECT_TRUE(SamePicture(PictureOf(run.state), end)) << "after redoing all";
  EXPECT_TRUE(WindowShowsTheDocument(run)) << "after redoing all";

  const int k = 1 + maker.Below(steps);
  for (int i = 0; i < k; ++i) run.Continue(testing::Undo());
  SureChange(run);
  const EditorPicture changed = PictureOf(run.state);
  const int beeps = run.machine.BeepCount();
  run.Continue(testing::Redo());
  EXPECT_EQ(run.machine.BeepCount(), beeps + 1) << "a redo after a new change";
  EXPECT_TRUE(SamePicture(PictureOf(run.state), changed)) << "after the refused redo";
  if (::testing::Test::HasFailure()) {
    std::string keys;
    for (std::uint8_t byte : pressed) keys += std::to_string(byte) + " ";
    std::string lines;
    for (const std::string& line : document) lines += "|" + line + "|\n";
    ADD_FAILURE() << "the keys: " << keys << "\non the lines:\n" << lines;
  }
}

TEST(UndoSoak, UndoAllRedoAllAndANewChangeAfterUndo) {
  RunMaker maker(20261225);
  const int runs = testing::SoakSize(80, 3000);
  for (int number = 0; number < runs && !::testing::Test::HasFailure(); ++number) {
    SoakRun(number, maker);
  }
}

}  // namespace
}  // namespace scrivo
