// The undo history under the Document alone: whatever its operations do, taking every step
// back gives the table of lines as it was and making them again gives it as it became; the
// history keeps to its bound by letting its oldest steps go, but always keeps the newest.

#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace scrivo {
namespace {

std::vector<std::string> LinesOf(const Document& document) {
  std::vector<std::string> lines;
  for (int n = 0; n <= kDocumentLines; ++n) lines.push_back(document.line(n).str());
  return lines;
}

const FileIdentity kNoFile{};

int LineNumber(std::mt19937& random, const Document& document) {
  // Gives 1 to lastLine + 2, but at most 499: with 40 lines it reaches 42, so changes below the
  // end of the text are tried too, and the line after the chosen one is still in the table.
  return 1 +
         static_cast<int>(random() % static_cast<unsigned>(std::min(document.lastLine + 2, 499)));
}

std::string Words(std::mt19937& random) {
  std::string text;
  // From 0 to 89 characters, so empty texts come up as well.
  const int length = static_cast<int>(random() % 90);
  for (int i = 0; i < length; ++i)
    text += static_cast<char>(random() % 5 == 0 ? ' ' : 'a' + random() % 26);
  return text;
}

// One of the Document's operations, at a random place; lastLine stays a line of the table
// (500 included, where a deletion empties the last line).
void RandomChange(Document& document, std::mt19937& random) {
  // Splitting and deleting have two chances in nine, the other operations one.
  switch (random() % 9) {
    case 0: document.ReplaceLine(LineNumber(random, document), Words(random)); break;
    case 1:
    case 2: {
      const int n = LineNumber(random, document);
      document.SplitLine(n, Words(random), Words(random));
      break;
    }
    case 3:
      document.JoinLines(LineNumber(random, document), 1 + static_cast<int>(random() % 40));
      break;
    case 4:
    case 5: document.DeleteLine(LineNumber(random, document)); break;
    case 6: document.SettleLastLine(); break;
    case 7: {
      // Up to 509 texts, more than the table's 500 lines, so loading too many is tried as well.
      std::vector<std::string> texts(random() % 510);
      for (std::string& text : texts) text = Words(random);
      document.Load(texts);
      break;
    }
    case 8: document.EndAt(1 + static_cast<int>(random() % kDocumentLines)); break;
  }
  document.lastLine = std::clamp(document.lastLine, 1, kDocumentLines);
  // The cursor line is set by hand because no editor runs here; it has to lie within the document
  // and within the range the cursor may reach.
  document.currentLine = std::min(document.lastLine, kCursorDownLimit);
}

TEST(UndoHistory, UndoAllGivesBackTheLinesAndRedoAllTheirEnd) {
  // A fixed seed, so a round that fails can be run again with the same numbers.
  std::mt19937 random(1225);
  for (int round = 0; round < 200; ++round) {
    Document document;
    // A bound of 1 GiB, far above what 30 steps need: if old steps were dropped, undoing all of
    // them would not lead back to the start.
    UndoHistory history(std::size_t{1} << 30);
    document.ReportChangesTo(&history);
    // These writes come before the first Open and are not recorded, so undoing everything ends at
    // these 40 lines and not at an empty document.
    for (int n = 1; n <= 40; ++n) document.ReplaceLine(n, Words(random));
    document.lastLine = 40;
    const std::vector<std::string> start = LinesOf(document);
    const int steps = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < steps; ++i) {
      // Now and then several operations in one step, as a command makes them.
      history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
      const int changes = random() % 4 == 0 ? 5 : 1;
      for (int c = 0; c < changes; ++c) RandomChange(document, random);
      history.Close(EditPlace{}, kNoFile);
    }
    const std::vector<std::string> end = LinesOf(document);
    // Null says that no step is left, so the loop ends without counting; several changes made in
    // one step come back together.
    while (history.Undo(document) != nullptr) {
    }
    ASSERT_EQ(LinesOf(document), start) << "round " << round;
    while (history.Redo(document) != nullptr) {
    }
    ASSERT_EQ(LinesOf(document), end) << "round " << round;
  }
}

TEST(UndoHistory, AChangeOutsideAStepIsNotRecorded) {
  Document document;
  UndoHistory history;
  document.ReportChangesTo(&history);
  // No step is open, so this counts as loading and must not be something the user can take back.
  document.ReplaceLine(1, "loaded");
  EXPECT_EQ(history.stepsToUndo(), 0u);
  EXPECT_EQ(history.bytesHeld(), 0u);
}

TEST(UndoHistory, AStepThatWritesNoOtherTextIsNoStep) {
  Document document;
  UndoHistory history;
  document.ReportChangesTo(&history);
  // Written before the step, so that the write inside it finds the same text; the step has then
  // changed neither line nor file and is dropped at Close.
  document.ReplaceLine(1, "same");
  history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
  document.ReplaceLine(1, "same");
  history.Close(EditPlace{}, kNoFile);
  EXPECT_EQ(history.stepsToUndo(), 0u);
}

TEST(UndoHistory, ALineWrittenAgainAndAgainInOneStepIsKeptOnce) {
  Document document;
  UndoHistory history;
  document.ReportChangesTo(&history);
  history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
  // Lengths run from 0 to 79. The step needs the text before the first write and after the last,
  // not the 78 between.
  for (int i = 0; i < 80; ++i)
    document.ReplaceLine(1, std::string(static_cast<std::size_t>(i), 'x'));
  history.Close(EditPlace{}, kNoFile);
  const std::size_t oneLine = history.bytesHeld();
  // Room for one step with one changed line; a history that kept each write would hold far more.
  EXPECT_LE(oneLine, sizeof(UndoStep) + sizeof(LineChange));
  history.Undo(document);
  // Back to the text from before the step, past all the writes in between.
  EXPECT_TRUE(document.line(1).empty());
  history.Redo(document);
  EXPECT_EQ(document.line(1).str(), std::string(79, 'x'));
}

TEST(UndoHistory, TheOldestStepsGoFirstAndTheBoundHolds) {
  Document document;
  constexpr std::size_t kBound = 8 * 1024;
  UndoHistory history(kBound);
  document.ReportChangesTo(&history);
  for (int i = 1; i <= 400; ++i) {
    history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
    document.ReplaceLine(1, "step " + std::to_string(i));
    history.Close(EditPlace{}, kNoFile);
    // Checked after each step, since the bound has to hold all along and not just at the end.
    ASSERT_LE(history.bytesHeld(), kBound);
  }
  const std::size_t kept = history.stepsToUndo();
  // Below 400 shows that old steps were let go; above 10 shows that the history did not simply
  // empty itself to meet the bound.
  EXPECT_LT(kept, 400u);
  EXPECT_GT(kept, 10u);
  while (history.Undo(document) != nullptr) {
  }
  // Back to the text before the oldest step kept, no further.
  EXPECT_EQ(document.line(1).str(), "step " + std::to_string(400 - kept));
}

TEST(UndoHistory, OneChangeLargerThanTheBoundIsStillTakenBack) {
  Document document;
  constexpr std::size_t kBound = 4 * 1024;
  UndoHistory history(kBound);
  document.ReportChangesTo(&history);
  // Loaded outside a step, so the lines of b take no room in the history.
  std::vector<std::string> before(497, std::string(62, 'b'));
  document.Load(before);
  history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
  document.ReplaceLine(1, "small");
  history.Close(EditPlace{}, kNoFile);
  history.Open(ChangeRun::kNone, EditPlace{}, kNoFile);
  // This changes all 497 lines, 30814 characters of new text against a bound of 4096 bytes. The
  // newest step is kept all the same, or the user could not take back a large change.
  document.Load(std::vector<std::string>(497, std::string(62, 'a')));
  history.Close(EditPlace{}, kNoFile);
  EXPECT_EQ(history.stepsToUndo(), 1u);  // the small one went to make room
  EXPECT_GT(history.bytesHeld(), kBound);
  ASSERT_NE(history.Undo(document), nullptr);
  EXPECT_EQ(document.line(1).str(), "small");
  EXPECT_EQ(document.line(497).str(), std::string(62, 'b'));
  EXPECT_EQ(history.Undo(document), nullptr);
}

TEST(UndoHistory, ARunOfTheSameKindGoesOnInOneStepUntilAnotherKey) {
  Document document;
  UndoHistory history;
  document.ReportChangesTo(&history);
  auto key = [&](ChangeRun run, std::string_view text) {
    history.Open(run, EditPlace{}, kNoFile);
    document.ReplaceLine(1, text);
    history.Close(EditPlace{}, kNoFile);
  };
  key(ChangeRun::kTyping, "a");
  key(ChangeRun::kTyping, "ab");
  key(ChangeRun::kDeleting, "b");
  key(ChangeRun::kDeleting, "");
  key(ChangeRun::kTyping, "c");
  // Stands for a key that changes nothing: the typing after it starts a new step although its kind
  // is the same.
  history.EndRun();
  key(ChangeRun::kTyping, "cd");
  // "a" and "ab" are one step, "b" and "" the second, "c" the third and "cd" the fourth. Undoing
  // them gives the text before each: "c", "", "ab" and the empty line.
  EXPECT_EQ(history.stepsToUndo(), 4u);
  const char* wanted[] = {"c", "", "ab", ""};
  for (const char* text : wanted) {
    history.Undo(document);
    EXPECT_EQ(document.line(1).str(), text);
  }
}

TEST(UndoHistory, TheStepKeepsTheFileItWasAndBecame) {
  Document document;
  UndoHistory history;
  document.ReportChangesTo(&history);
  FileIdentity before, after;
  before.currentFileName = "OLD.SCV";
  after.currentFileName = "NEW.TXT";
  after.format.lineEnds = LineEnds::kLf;
  after.origin.posixPath = "/a/folder/that/is/longer/than/a/short/string/NEW.TXT";
  history.Open(ChangeRun::kNone, EditPlace{}, before);
  // No line is written between Open and Close; the differing file alone makes this a step, unlike
  // the step above that wrote the same text under the same file.
  history.Close(EditPlace{}, after);  // a Get of an empty file over an empty document
  ASSERT_EQ(history.stepsToUndo(), 1u);
  const UndoStep* step = history.Undo(document);
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(step->files);
  EXPECT_EQ(step->files->before, before);
  EXPECT_EQ(step->files->after, after);
  // A path this long does not fit inside the string object and takes memory of its own. StepBytes
  // has to count that memory too, or the bound would be kept on paper only.
  EXPECT_GT(StepBytes(*step), sizeof(UndoStep) + sizeof(UndoStep::Files));  // the long path
}

}  // namespace
}  // namespace scrivo
