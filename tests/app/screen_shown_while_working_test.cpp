// What a command writes before a long step is shown before the step begins: the SORT popup
// while the sorter runs, the spell check's word list and counters while it reads the list,
// the printer picture while the job goes out. The headless machine hands the screen to a
// watcher at each of those moments, as the terminal would show it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../editor/editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;

// The whole screen as text, row after row.
std::string ScreenText(const EditorRun& run) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += run.Row(row) + "\n";
  return text;
}

bool Holds(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// A sorter that waits (five seconds at most) until the screen it runs under has been seen
// with "Sort in progress.", then sorts; when nobody saw it, it leaves "unseen" and sorts
// nothing.
void InstallWaitingSorter(const EditorRun& run) {
  run.folder.Write("scvsort.com",
                   "#!/bin/sh\n"
                   "n=0\n"
                   "while [ ! -e seen ]; do\n"
                   "  n=$((n + 1)); [ $n -gt 500 ] && { : >unseen; exit 1; }\n"
                   "  sleep 0.01\n"
                   "done\n"
                   "sort \"$1\" >\"$2\"\n");
  run.folder.SetMode("scvsort.com", 0755);
}

TEST(ScreenShownWhileWorking, TheSortPopupIsSeenWhileTheSorterRuns) {
  EditorRun run;
  InstallWaitingSorter(run);
  std::vector<std::string> seenScreens;
  run.machine.SetScreenWatcher([&] {
    seenScreens.push_back(ScreenText(run));
    if (Holds(seenScreens.back(), "            Sort in progress.")) run.folder.Write("seen", "");
  });
  run.Run(KeyScript().Text("pear").Char(ctrl::kEnter).Text("apple").Key(scan::kCtrlPgUp)
              .Key(scan::kAltA));
  ASSERT_FALSE(seenScreens.empty());
  EXPECT_TRUE(Holds(seenScreens.back(), "SORT")) << seenScreens.back();
  EXPECT_FALSE(run.folder.Holds("unseen"));
  // Sorted: the empty line that lastLine keeps behind the text comes first.
  EXPECT_EQ(run.state.line(2).str(), "apple") << ScreenText(run);
  EXPECT_EQ(run.state.line(3).str(), "pear");
}

TEST(ScreenShownWhileWorking, TheSpellCheckShowsItsWordListAndCountersWhileItReads) {
  EditorRun run;
  std::string words, dictionary;
  for (int n = 0; n < 300; ++n) {
    std::string word = "w";
    for (int k = n; k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
    words += word + " ";
    dictionary += word + "\r\n";
  }
  run.folder.Write("scspell.DIC", dictionary);
  run.Run(KeyScript());
  run.state.document.ReplaceLine(1, words.substr(0, 60));
  std::vector<std::string> checking;
  run.machine.SetScreenWatcher([&] {
    const std::string popupRow = run.Text(12, 8, 30);
    if (Holds(popupRow, "CHECKING AGAINST: scspell.DIC")) checking.push_back(ScreenText(run));
  });
  run.Continue(KeyScript().Key(scan::kAltQ));
  ASSERT_FALSE(checking.empty());
  // Shown before the first word is compared, then as the verifying counter moves.
  EXPECT_GT(checking.size(), 2u);
  EXPECT_TRUE(Holds(checking.front(), "VERIFYING       : ")) << checking.front();
  EXPECT_NE(checking.front(), checking.back());
}

TEST(ScreenShownWhileWorking, ThePrinterPictureIsSeenBeforeTheLinesGoOut) {
  EditorRun run;
  std::string printedWhenShown = "not shown";
  bool pictureShown = false;
  run.machine.SetScreenWatcher([&] {
    if (!Holds(ScreenText(run), ". Loading  .")) return;
    pictureShown = true;
    printedWhenShown = run.folder.Holds("lpt1.out") ? run.folder.Read("lpt1.out") : "";
  });
  run.Run(KeyScript().Text("Hello printer").Key(scan::kF5).Char(' '));
  EXPECT_TRUE(pictureShown);
  EXPECT_FALSE(Holds(printedWhenShown, "Hello printer"));
  EXPECT_TRUE(Holds(run.folder.Read("lpt1.out"), "\tHello printer\r\n"));
}

}  // namespace
}  // namespace scrivo
