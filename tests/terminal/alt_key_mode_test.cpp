// The real program on a pseudo-terminal asks the terminal to send Alt with a key as Esc and
// the key (xterm's mode 1036, its own setting saved first) and to mark pastes (mode 2004) once
// it is in full-screen mode, and puts the terminal's settings back on every way out: Quit, a
// termination signal and a crash, each time before it leaves full-screen mode.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "../support/temp_folder.h"
#include "program_run.h"
#include "pty_child.h"

namespace scrivo {
namespace {

using testing::PtyChild;

const std::string kSave = "\x1b[?1036s";     // XTSAVE
const std::string kSet = "\x1b[?1036h";      // metaSendsEscape on
const std::string kRestore = "\x1b[?1036r";  // XTRESTORE
// The ending h turns a private mode on and l turns it off, so the two paste strings differ in
// their last letter alone.
const std::string kPasteMarksOn = "\x1b[?2004h";
const std::string kPasteMarksOff = "\x1b[?2004l";
const std::string kEnterFullScreen = "\x1b[?1049h";  // xterm's smcup and rmcup
const std::string kLeaveFullScreen = "\x1b[?1049l";

// Each search resumes one character past the start of the last match. None of the sequences
// counted here can overlap itself, since Esc stands only at its front, so the count is that of
// whole sequences.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// One way to end the running program: `end` triggers it and returns without waiting, and
// `endedRightly` judges the raw wait status, not an exit code.
struct WayOut {
  const char* name;
  std::function<void(PtyChild&)> end;
  std::function<bool(int)> endedRightly;
};

// The signals fall into two groups. After SIGTERM or SIGHUP the program must exit by itself with
// 128 plus the signal's number, 143 for SIGTERM (15) and 129 for SIGHUP (1). After SIGSEGV or
// SIGABRT it must still die of that signal, so that its parent sees a crash and not an ordinary
// exit.
const WayOut kWaysOut[] = {
    {"Quit (F10, y)",
     [](PtyChild& child) {
       // Measured before the key goes out, so that the wait concerns what the program prints in
       // answer to it.
       const std::size_t before = child.output().size();
       child.Send("\x1b[21~");
       ASSERT_TRUE(child.WaitFor("QUIT!", before)) << child.output();
       child.Send("y");
     },
     [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }},
    {"SIGTERM", [](PtyChild& child) { kill(child.pid(), SIGTERM); },
     [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM; }},
    {"SIGHUP sent by another program", [](PtyChild& child) { kill(child.pid(), SIGHUP); },
     [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP; }},
    {"a crash (SIGSEGV)", [](PtyChild& child) { kill(child.pid(), SIGSEGV); },
     [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV; }},
    {"an abort (SIGABRT)", [](PtyChild& child) { kill(child.pid(), SIGABRT); },
     [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT; }},
};

TEST(AltKeyMode, SetAtStartAndGivenBackOnEveryWayOut) {
  for (const WayOut& way : kWaysOut) {
    SCOPED_TRACE(way.name);
    testing::TempFolder folder;
    PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); });
    ASSERT_TRUE(child.WaitFor("Current File:")) << child.output();
    // A copy, because the output grows until the program ends; its size later marks where the
    // closing output begins.
    const std::string atStart = child.output();
    const std::size_t fullScreen = atStart.find(kEnterFullScreen);
    const std::size_t saved = atStart.find(kSave);
    const std::size_t set = atStart.find(kSet);
    ASSERT_NE(fullScreen, std::string::npos);
    // A missing sequence gives npos, the largest value. A missing save therefore fails `saved <
    // set`, but a missing set would pass it, hence the separate test for npos.
    EXPECT_TRUE(fullScreen < saved && saved < set && set != std::string::npos)
        << "the setting is saved, then Esc asked for, in full-screen mode: "
        << ::testing::PrintToString(atStart.substr(0, 200));
    EXPECT_EQ(atStart.find(kRestore), std::string::npos) << "given back too soon";
    const std::size_t marks = atStart.find(kPasteMarksOn);
    EXPECT_TRUE(marks != std::string::npos && fullScreen < marks) << "no paste marks asked for";
    EXPECT_EQ(atStart.find(kPasteMarksOff), std::string::npos) << "paste marks ended too soon";

    way.end(child);
    const int status = child.Wait();
    EXPECT_TRUE(way.endedRightly(status)) << "wait status " << status << ": " << child.output();
    const std::string& all = child.output();
    // A second save would store the setting already changed, and the restore would then bring back
    // the wrong one.
    EXPECT_EQ(Count(all, kSave), 1);
    EXPECT_EQ(Count(all, kSet), 1);
    EXPECT_EQ(Count(all, kRestore), 1) << ::testing::PrintToString(all.substr(atStart.size()));
    const std::size_t restored = all.find(kRestore);
    // The last leave sequence is taken, and npos is excluded because it would make any position
    // count as earlier.
    const std::size_t left = all.rfind(kLeaveFullScreen);
    EXPECT_TRUE(restored != std::string::npos && restored > set && left != std::string::npos &&
                restored < left)
        << "given back before full-screen mode ends: "
        << ::testing::PrintToString(all.substr(atStart.size()));
    EXPECT_EQ(Count(all, kPasteMarksOn), 1);
    EXPECT_EQ(Count(all, kPasteMarksOff), 1);
    const std::size_t marksOff = all.find(kPasteMarksOff);
    EXPECT_TRUE(marksOff != std::string::npos && marksOff > marks && marksOff < left)
        << "paste marks ended before full-screen mode ends: "
        << ::testing::PrintToString(all.substr(atStart.size()));
    testing::ExpectModeGivenBack(child);
  }
}

// kitty sends Esc for Alt of itself and logs a mode it lacks as a parse error.
TEST(AltKeyMode, KittyIsNotAsked) {
  testing::TempFolder folder;
  PtyChild child([&folder] {
    setenv("TERM", "xterm-kitty", 1);
    return testing::RunProgram(folder.path(), {});
  });
  ASSERT_TRUE(child.WaitFor("Current File:")) << child.output();
  child.Send("\x1b[21~");
  ASSERT_TRUE(child.WaitFor("QUIT!")) << child.output();
  child.Send("y");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.output();
  // The bare number covers save, set and restore in one search, and looking after the exit
  // includes the closing output.
  EXPECT_EQ(child.output().find("1036"), std::string::npos) << child.output();
}

}  // namespace
}  // namespace scrivo
