// Random keys through the whole program: whatever is pressed, the program neither crashes nor
// ends with an error, and when it comes back to the editing screen the window shows the
// document where the state says it is.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../editor/editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;

constexpr int kRuns = 2000;
constexpr int kKeysPerRun = 200;

// Keys as a user presses them: mostly text, often the editing keys, now and then a command
// or a paste.
// F10 is left out so that the runs do not end early; Quit has its own tests.
KeyScript RandomKeys(std::mt19937& random) {
  static constexpr std::uint8_t kExtended[] = {
      scan::kF1,   scan::kF2,     scan::kF3,   scan::kF4,    scan::kF5,   scan::kF6,
      scan::kF7,   scan::kF9,     scan::kHome, scan::kUp,    scan::kDown, scan::kRight,
      scan::kLeft, scan::kPgUp,   scan::kEnd,  scan::kPgDn,  scan::kDel,  scan::kIns,
      scan::kShiftTab, scan::kAltE, scan::kAltR, scan::kAltU, scan::kAltP, scan::kAltS,
      scan::kAltD, scan::kAltF,   scan::kAltK, scan::kAltC,  scan::kAltB, scan::kAltN,
      scan::kAltM, scan::kCtrlPgUp, scan::kCtrlPgDn};
  static constexpr std::uint8_t kControl[] = {13, 13, 13, 8, 8, 9, 20, 2, 4, 27, 'y', 'n'};
  static constexpr std::string_view kText = "the quick brown fox jumps over a lazy dog ";
  // Pastes with line ends, tabs, control bytes and characters the code page lacks.
  static constexpr std::string_view kPastes[] = {
      "a pasted line of words long enough to wrap at the right margin of the window\r\n",
      "one\ntwo\n\nthree\tfour\x02\x07` \u2019\u2014\u20ac",
      "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r",
      "wordswithoutanyblankatalltypedpastthemarginsothatnowrappointisfoundanywhere"};
  KeyScript keys;
  std::uniform_int_distribution<int> kind(0, 99);
  for (int i = 0; i < kKeysPerRun; ++i) {
    int k = kind(random);
    if (k < 55) {
      keys.Char(static_cast<std::uint8_t>(kText[random() % kText.size()]));
    } else if (k < 75) {
      keys.Char(kControl[random() % std::size(kControl)]);
    } else if (k < 97) {
      keys.Key(kExtended[random() % std::size(kExtended)]);
    } else if (k < 99) {
      keys.Paste(kPastes[random() % std::size(kPastes)]);
    } else {
      keys.Char(static_cast<std::uint8_t>(128 + random() % 128));
    }
  }
  return keys;
}

// Between 480 and 497 lines of words, so that the keys soon meet the end of the table.
std::string LongDocument(std::mt19937& random) {
  std::string file;
  int lines = 480 + static_cast<int>(random() % 18);
  for (int n = 1; n <= lines; ++n) {
    file += n % 7 == 0 ? " new paragraph" : "words on line " + std::to_string(n);
    file += "\r\n";
  }
  return file;
}

// The text row of the cursor shows the current line, and the state keeps its own rules.
::testing::AssertionResult EditingScreenConsistent(const EditorRun& run) {
  const EditorState& s = run.state;
  if (s.cursorRow < 1 || s.cursorRow > s.geometry.textHeight) {
    return ::testing::AssertionFailure() << "cursorRow " << s.cursorRow;
  }
  if (s.document.currentLine < 1 || s.document.currentLine > kLastEditableLine ||
      s.document.lastLine < s.document.currentLine) {
    return ::testing::AssertionFailure()
           << "line " << s.document.currentLine << " of " << s.document.lastLine;
  }
  if (s.document.block.blockBegin != 0 && s.document.block.blockEnd != 0 &&
      s.document.block.blockBegin > s.document.block.blockEnd) {
    return ::testing::AssertionFailure()
           << "block " << s.document.block.blockBegin << ".." << s.document.block.blockEnd;
  }
  // No line runs on over the frame's right border, however long it is.
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    if (run.Text(s.geometry.frameRight, s.geometry.frameTop + 1 + row, 1) != "\xBA") {
      return ::testing::AssertionFailure() << "the right border on text row " << row;
    }
  }
  std::string shown = testing::TextRow(run, s.cursorRow);
  std::string wanted =
      testing::Padded(std::string_view(s.line(s.document.currentLine).view())
                          .substr(0, static_cast<std::size_t>(s.geometry.textWidth)),
                      s.geometry.textWidth);
  if (shown != wanted) {
    return ::testing::AssertionFailure()
           << "row " << s.cursorRow << " shows \"" << shown << "\" for line "
           << s.document.currentLine << " \"" << wanted << "\"";
  }
  return ::testing::AssertionSuccess();
}

TEST(RandomKeySoak, TheEditingScreenStaysTrueToTheDocument) {
  std::mt19937 random(20261222);
  int checked = 0;
  for (int run = 0; run < kRuns; ++run) {
    // Every other run starts on a document that already reaches the line limits.
    // Of the others, every other one starts on a memo header whose To: and From: lines are
    // wider than the window.
    bool longDocument = run % 2 == 1;
    bool wideMemo = run % 4 == 2;
    std::vector<std::string> words;
    if (longDocument) words = {"\"LONG.SCV\""};
    if (wideMemo) words = {std::string(39, 'r'), std::string(39, 'q')};
    EditorRun editor(words);
    if (longDocument) editor.folder.Write("LONG.SCV", LongDocument(random));
    if (wideMemo) {
      const std::string sender = std::string(70, 's') + " sender 80";
      editor.folder.Write("define.scv", sender + "\r\n" + sender + "\r\n\r\n8\r\n4\r\n71\r\n20\r\n");
    }
    KeyScript keys;
    if (longDocument) keys.Char(ctrl::kCtrlB);  // Ctrl/B: start at the bottom
    keys.Append(RandomKeys(random));
    bool ended = false;
    try {
      ended = editor.Run(keys);
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "run " << run << " ended with: " << failure.what();
      continue;
    }
    // A run that stopped inside a popup waits there for its answer; only the editing screen
    // can be compared with the document.
    if (ended || editor.state.toolkit.windowDepth() != 3) continue;
    ++checked;
    EXPECT_TRUE(EditingScreenConsistent(editor)) << "run " << run;
  }
  EXPECT_GT(checked, kRuns / 4) << checked;  // most runs end on the editing screen
}

}  // namespace
}  // namespace scrivo
