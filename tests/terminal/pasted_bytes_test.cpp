// Pastes as the terminal sends their bytes, through the terminal's read loop and then the
// whole program on the headless machine: a paste whose end mark never comes ends at the pause
// after it or at the next key that is no text, and what the read loop made of the bytes is
// typed as the keyboard's typing would type it, with no command run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../editor/editing_run.h"
#include "platform/terminal/terminal_input.h"
#include "scripted_source.h"

namespace scrivo {
namespace {

using testing::kGap;
using testing::ScriptedSource;

// What the read loop gives the program for the bytes: keys, and pastes whole.
KeyScript AsTheReadLoopReadsThem(const std::vector<std::string>& script) {
  ScriptedSource source(script);
  TerminalInput input(source, 25, nullptr);
  KeyScript keys;
  for (;;) {
    if (!input.Ready(true) && source.exhausted() && !input.Pasting()) return keys;
    const std::uint8_t key = input.Next(true);
    if (key != kExtendedKeyPrefix) {
      keys.Char(key);
      continue;
    }
    const std::uint8_t scanCode = input.Next(true);
    if (scanCode == scan::kPasted) {
      keys.Paste(input.TakePaste());
    } else {
      keys.Key(scanCode);
    }
  }
}

TEST(PastedBytes, ReachTheDocumentAsText) {
  struct BytesCase {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> lines;
    int line, column;
  };
  const BytesCase cases[] = {
      {"a paste whose end never comes ends at the pause", {"\x1b[200~half`", kGap, "x"},
       {"half`x", "end"}, 1, 7},
      {"or at the next key that is no text", {"\x1b[200~one\r\ntwo\x1b[A", "!"},
       {"one!", "two", "end"}, 1, 5},
      {"the end mark cut into pieces", {"\x1b[200~ab", "c\x1b[20", "1~d"}, {"abcd", "end"}, 1, 5},
      {"a colour sequence and a bell in it are dropped", {"\x1b[200~a\x1b[31mb\x07" "c\x1b[201~"},
       {"abc", "end"}, 1, 4},
      {"a typographic character from the keyboard", {"\xe2\x80\x94\xe2\x80\x99"}, {"--'", "end"}, 1,
       4},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::EditorRun run;
    run.folder.Write("define.scv", "\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n");  // enhanced
    testing::StartWith(run, {"", "end"});
    run.Continue(AsTheReadLoopReadsThem(c.script));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(run.state.line(static_cast<int>(i) + 1).str(), c.lines[i]) << "line " << i + 1;
    }
    EXPECT_EQ(run.state.document.lastLine, static_cast<int>(c.lines.size()));
    testing::ExpectCursor(run, c.line, c.column, c.line);
    testing::ExpectWindowShows(run, 1);
    EXPECT_FALSE(run.state.quitRequested);
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  }
}

}  // namespace
}  // namespace scrivo
