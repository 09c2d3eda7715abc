#pragma once
// Compares the run's document with the lines it should hold: line 1 on, each as it is shown,
// and nothing in the line after them. A failure names each line that differs, at most a few
// of them, so that a long document does not bury the message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/text_window.h"
#include "editor_run.h"

namespace scrivo::testing {

inline ::testing::AssertionResult DocumentHolds(const Document& document,
                                                const std::vector<std::string>& lines) {
  constexpr int kLinesTold = 5;
  int differing = 0;
  std::string told;
  const auto compare = [&](int line, std::string_view wanted) {
    const std::string_view held = LineShown(document, line);
    if (held == wanted) return;
    if (++differing <= kLinesTold) {
      told += "  line " + std::to_string(line) + " is " + ::testing::PrintToString(held) +
              ", wanted " + ::testing::PrintToString(wanted) + "\n";
    }
  };
  const int count = static_cast<int>(lines.size());
  for (int line = 1; line <= count; ++line) compare(line, lines[static_cast<std::size_t>(line - 1)]);
  compare(count + 1, "");
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " line(s) of the document differ:\n" << told;
}

inline void ExpectDocument(const EditorRun& run, const std::vector<std::string>& lines) {
  EXPECT_TRUE(DocumentHolds(run.state.document, lines));
}

}  // namespace scrivo::testing
