// A storm of window sizes while the user types, on the real program in a pseudo-terminal:
// from 10 x 5 to 300 x 100, each change a SIGWINCH, a key between any two. The program lives
// through it, every key typed at a size that shows the screen is taken (and none typed under
// the small-window notice), and once the window is 80 x 25 again the screen is the frame with
// the typed text in it, as a terminal would show it.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "program_run.h"
#include "pty_child.h"
#include "xterm_screen.h"

namespace scrivo {
namespace {

using testing::PtyChild;

constexpr int kRows = 25, kColumns = 80;
constexpr int kSizes = 400;
const std::string kClearScreen = "\x1b[H\x1b[2J";  // xterm-256color's clear

struct Size {
  int rows, columns;
};

// The corners first, then sizes at random (a fixed seed, so that a failure repeats).
std::vector<Size> StormSizes() {
  std::vector<Size> sizes = {{5, 10}, {100, 300}, {5, 300}, {100, 10}, {24, 79}, {26, 81}};
  std::mt19937 random(1616);
  std::uniform_int_distribution<int> rows(5, 100), columns(10, 300);
  while (sizes.size() < kSizes) sizes.push_back({rows(random), columns(random)});
  sizes.push_back({5, 10});  // the last one differs from 80 x 25, so that going back signals
  return sizes;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Typed(std::size_t count) {
  const std::string phrase = "the quick brown fox jumps over a lazy dog ";
  std::string typed;
  for (std::size_t i = 0; i < count; ++i) typed += phrase[i % phrase.size()];
  return typed;
}

TEST(ResizeStorm, TheProgramLivesAndTheFinalScreenIsRight) {
  testing::TempFolder folder;
  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); }, kRows, kColumns);
  ASSERT_TRUE(child.WaitFor("NONE ASSIGNED")) << child.output();
  ASSERT_TRUE(child.ReadUntilWaiting(5)) << child.output();

  const std::vector<Size> sizes = StormSizes();
  const std::string typed = Typed(sizes.size());
  // What a window too small for the screen shows instead is a notice, and a key typed blind
  // under it is not applied.
  std::string applied;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].rows >= kRows && sizes[i].columns >= kColumns) applied += typed[i];
  }
  // Each resize and each key goes once the program has answered the one before and waits
  // again: signals of a storm coalesce, and a key read with a later resize would be judged by
  // the later size.
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::size_t before = child.output().size();
    child.Resize(sizes[i].rows, sizes[i].columns);
    ASSERT_TRUE(child.WaitFor(kClearScreen, before)) << "no repaint at size " << i;
    ASSERT_TRUE(child.ReadUntilWaiting(5)) << "the program ended during the storm, at size " << i;
    ASSERT_TRUE(child.SendAndWaitForAnswer(std::string(1, typed[i]), 5))
        << "the program ended during the storm, at size " << i;
  }
  const std::size_t stormEnd = child.output().size();
  child.Resize(kRows, kColumns);
  ASSERT_TRUE(child.WaitFor(kClearScreen, stormEnd)) << "no repaint after the storm";
  ASSERT_TRUE(child.ReadUntilWaiting(300)) << "the program ended after the storm";

  // The screen from the last full repaint on: the frame, at the right place, with the text.
  const std::size_t repaint = child.output().rfind(kClearScreen);
  ASSERT_NE(repaint, std::string::npos);
  testing::XtermScreen screen(kRows, kColumns);
  screen.Play(std::string_view(child.output()).substr(repaint));
  EXPECT_EQ(screen.faults(), std::vector<std::string>{});
  const std::string shown = screen.Text();
  EXPECT_EQ(screen.Row(3).find("╔═ ═════ Scrivo Word Processor"), 7u) << shown;
  EXPECT_NE(screen.Row(4).find("row:"), std::string::npos) << shown;
  EXPECT_EQ(screen.Row(18).find("║F1 Hlp│2 Sav"), 7u) << shown;
  EXPECT_EQ(screen.Row(19).find("╚═ Current File: NONE ASSIGNED"), 7u) << shown;
  EXPECT_EQ(screen.Row(20), std::string(kColumns, ' ')) << shown;

  // Every key typed during the storm at a size that shows the screen is in the document, in
  // order; the text window shows the document's lines from the top.
  child.Send("\x1bOQ");  // F2
  ASSERT_TRUE(child.WaitFor("Enter file name to save to", repaint)) << child.output();
  child.Send("STORM\r");
  for (int tries = 0; tries < 250 && !folder.Holds("STORM.SCV"); ++tries) child.ReadFor(20);
  child.ReadUntilWaiting(100);
  const std::string document = folder.Read("STORM.SCV");
  EXPECT_EQ(Words(document), Words(applied)) << document;
  std::istringstream lines(document);
  int row = 5;
  for (std::string line; std::getline(lines, line) && row < 18; ++row) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_EQ(screen.Cells(row, 8, static_cast<int>(line.size())), line) << "text row " << row - 4 << "\n" << shown;
  }

  child.Send("\x1b[21~");  // F10, and yes
  ASSERT_TRUE(child.WaitFor("QUIT!", repaint)) << child.output();
  child.Send("y");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program ended with " << status;
  testing::ExpectModeGivenBack(child);
}

}  // namespace
}  // namespace scrivo
