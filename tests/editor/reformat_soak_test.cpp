// F7 over many random paragraphs and every right margin from 1 to 80, in a full-width window:
// each run ends, keeps the words in their order and the paragraph in one piece, fills every
// line, leaves no line longer than the margin unless it holds a single word, and a second F7
// changes nothing.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::ExpectWindowShows;
using testing::StartWith;

using Lines = std::vector<std::string>;

constexpr int kCases = 3000;
constexpr int kWidth = 80;

std::vector<std::string> Words(const Lines& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

class ParagraphMaker {
 public:
  explicit ParagraphMaker(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  // Mostly short words; now and then one longer than small margins.
  std::string Word(int margin) {
    const int length = Between(1, 10) == 1 ? Between(1, std::min(60, margin + 12)) : Between(1, 9);
    std::string word;
    for (int i = 0; i < length; ++i) word += static_cast<char>('a' + Between(0, 25));
    return word;
  }

  // Words between single blanks, at most a window's width, sometimes with a trailing blank.
  std::string Line(int margin, bool indented) {
    std::string line = indented ? " " : "";
    const int target = Between(1, kWidth);
    do {
      std::string word = Word(margin);
      std::string next = line + (line.empty() || line == " " ? "" : " ") + word;
      if (next.size() > kWidth) break;
      line = next;
    } while (static_cast<int>(line.size()) < target);
    if (line.empty() || line == " ") line += "w";
    if (line.size() < kWidth && Between(1, 4) == 1) line += ' ';
    return line;
  }

  Lines Paragraph(int margin) {
    Lines lines;
    const int count = Between(1, 6);
    const bool indented = Between(1, 3) == 1;
    for (int i = 0; i < count; ++i) lines.push_back(Line(margin, indented && i == 0));
    return lines;
  }

  // What follows the paragraph: an empty line, a lone blank or an indented line, then text.
  Lines Ending() {
    switch (Between(0, 2)) {
      case 0: return {"", "omega"};
      case 1: return {" ", "omega"};
      default: return {" indented next paragraph", "omega"};
    }
  }

 private:
  std::mt19937 random_;
};

Lines DocumentLines(const EditorState& state) {
  Lines lines;
  for (int n = 1; n <= state.document.lastLine; ++n)
    lines.emplace_back(LineShown(state.document, n));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

Lines LastSounds(const EditorRun& run, std::size_t count) {
  const Lines& log = run.machine.soundLog();
  return Lines(log.end() - static_cast<long>(std::min(count, log.size())), log.end());
}

// Del joins a line only while the joined text stays two columns inside the margin, so a line
// is full when the next line's first word, behind one blank, would not stay there.
bool RoomForFirstWord(const std::string& line, const std::string& next, int margin) {
  const std::size_t firstWord = Words({next}).front().size();
  return static_cast<int>(line.size() + 1 + firstWord) <= margin - 2;
}

bool SingleWord(const std::string& line) { return Words({line}).size() == 1; }

TEST(ReformatSoak, EveryMarginAndParagraphEndsWellFormed) {
  EditorRun run({"~"});
  StartWith(run, {});
  ASSERT_EQ(run.state.geometry.textWidth, kWidth);
  ParagraphMaker maker(20240607);
  const Lines before = {"alpha beta", " "};
  const int editingDepth = run.state.toolkit.windowDepth();
  for (int n = 0; n < kCases; ++n) {
    const int margin = 1 + n % kWidth;
    const Lines paragraph = maker.Paragraph(margin);
    const Lines ending = maker.Ending();
    Lines document = before;
    document.insert(document.end(), paragraph.begin(), paragraph.end());
    document.insert(document.end(), ending.begin(), ending.end());
    const int cursorLine = 3 + maker.Between(0, static_cast<int>(paragraph.size()) - 1);

    std::ostringstream trace;
    trace << "case " << n << ", margin " << margin << ", cursor on line " << cursorLine;
    for (const std::string& line : paragraph) trace << "\n  [" << line << "]";
    SCOPED_TRACE(trace.str());

    EditorState& s = run.state;
    s.document.Clear();
    for (std::size_t i = 0; i < document.size(); ++i)
      s.document.ReplaceLine(static_cast<int>(i) + 1, document[i]);
    s.document.lastLine = static_cast<int>(document.size());
    s.ruler.rightMargin = margin;
    run.machine.ClearSoundLog();
    KeyScript keys = KeyScript().Key(scan::kCtrlPgUp);
    for (int line = 1; line < cursorLine; ++line) keys.Key(scan::kDown);
    run.Continue(keys.Key(scan::kF7));

    // The run ended by itself: no warning waits for a key, and its closing Beep sounded.
    ASSERT_EQ(s.toolkit.windowDepth(), editingDepth);
    ASSERT_EQ(LastSounds(run, 2), Lines({"tone 150", "silence"}));
    const Lines after = DocumentLines(s);
    ASSERT_EQ(Words(after), Words(document));
    ASSERT_GE(after.size(), before.size() + ending.size());
    ASSERT_EQ(Lines(after.begin(), after.begin() + 2), before);
    ASSERT_EQ(Lines(after.end() - static_cast<long>(ending.size()), after.end()), ending);
    const Lines reflowed(after.begin() + 2, after.end() - static_cast<long>(ending.size()));
    for (std::size_t i = 0; i < reflowed.size(); ++i) {
      SCOPED_TRACE("reflowed line " + std::to_string(i + 1) + " [" + reflowed[i] + "]");
      ASSERT_FALSE(reflowed[i].empty());
      ASSERT_TRUE(i == 0 || reflowed[i][0] != ' ');
      ASSERT_TRUE(static_cast<int>(reflowed[i].size()) <= margin || SingleWord(reflowed[i]));
    }
    for (std::size_t i = 0; i + 1 < reflowed.size(); ++i) {
      SCOPED_TRACE("reflowed lines " + std::to_string(i + 1) + " [" + reflowed[i] + "] and " +
                   std::to_string(i + 2) + " [" + reflowed[i + 1] + "]");
      ASSERT_FALSE(RoomForFirstWord(reflowed[i], reflowed[i + 1], margin));
    }
    ASSERT_EQ(s.document.currentLine, 2 + static_cast<int>(reflowed.size()));
    ExpectWindowShows(run, FirstLineShown(s));
    // What F7 made, F7 leaves as it is.
    run.Continue(KeyScript().Key(scan::kF7));
    ASSERT_EQ(DocumentLines(s), after);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace scrivo
