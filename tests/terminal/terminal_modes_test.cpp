// The real program on a pseudo-terminal asks the terminal, once it is in full-screen mode, to
// send Alt with a key as Esc and the key (xterm's mode 1036, its own setting saved first), the
// wheel as arrow keys (mode 1007, saved likewise), and to mark pastes (mode 2004); it asks
// whether the terminal speaks the progressive keyboard protocol and, when its answer comes
// before the device attributes', pushes the protocol's first level. Every way out (Quit, a
// termination signal, the terminal closed, a crash) and every stop gives each mode back
// exactly once, before full-screen mode ends, and a continue asks for each again.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "program_run.h"
#include "pty_child.h"

namespace scrivo {
namespace {

using testing::PtyChild;

const std::string kEnterFullScreen = "\x1b[?1049h";  // xterm's smcup and rmcup
const std::string kLeaveFullScreen = "\x1b[?1049l";
const std::string kKeyboardQuestion = "\x1b[?u\x1b[c";

struct Mode {
  const char* name;
  std::string on;
  std::string off;
};

const Mode kAltAsEscape{"Alt as Esc", "\x1b[?1036s\x1b[?1036h", "\x1b[?1036r"};
const Mode kWheelAsArrows{"the wheel as arrows", "\x1b[?1007s\x1b[?1007h", "\x1b[?1007r"};
const Mode kPasteMarks{"marked pastes", "\x1b[?2004h", "\x1b[?2004l"};
const Mode kKeyboardProtocol{"the keyboard protocol", "\x1b[>1u", "\x1b[<u"};

// What the terminal answers to the keyboard question.
const std::string kKittysAnswers = "\x1b[?0u\x1b[?62;c";
const std::string kXtermsAnswer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";

std::vector<std::size_t> Places(const std::string& text, const std::string& part) {
  std::vector<std::size_t> places;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    places.push_back(at);
  }
  return places;
}

// The mode was asked for `times` times and given back as often, each time after it was asked
// for and before it was asked for again: on, off, on, off ... Each on follows a start of
// full-screen mode and each off comes before full-screen mode ends.
void ExpectPairs(const std::string& all, const Mode& mode, std::size_t times) {
  SCOPED_TRACE(mode.name);
  const std::vector<std::size_t> ons = Places(all, mode.on), offs = Places(all, mode.off);
  ASSERT_EQ(ons.size(), times) << ::testing::PrintToString(all);
  ASSERT_EQ(offs.size(), times) << ::testing::PrintToString(all);
  for (std::size_t i = 0; i < times; ++i) {
    EXPECT_LT(ons[i], offs[i]);
    if (i + 1 < times) {
      EXPECT_LT(offs[i], ons[i + 1]);
    }
    const std::size_t entered = all.rfind(kEnterFullScreen, ons[i]);
    EXPECT_NE(entered, std::string::npos) << "asked for outside full-screen mode";
    const std::size_t left = all.find(kLeaveFullScreen, offs[i]);
    EXPECT_NE(left, std::string::npos) << "given back after full-screen mode ended";
    if (i > 0) {
      EXPECT_GT(entered, offs[i - 1]) << "asked for again before full screen again";
    }
  }
}

struct WayOut {
  const char* name;
  std::function<void(PtyChild&)> end;
  std::function<bool(int)> endedRightly;
  std::size_t times;  // each mode is asked for
};

void Quit(PtyChild& child) {
  const std::size_t before = child.output().size();
  child.Send("\x1b[21~");
  ASSERT_TRUE(child.WaitFor("QUIT!", before)) << child.output();
  child.Send("y");
}

bool EndedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

const WayOut kWaysOut[] = {
    {"Quit (F10, y)", Quit, EndedWell, 1},
    {"SIGTERM", [](PtyChild& child) { kill(child.pid(), SIGTERM); },
     [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM; }, 1},
    {"SIGHUP sent by another program", [](PtyChild& child) { kill(child.pid(), SIGHUP); },
     [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP; }, 1},
    {"a crash (SIGSEGV)", [](PtyChild& child) { kill(child.pid(), SIGSEGV); },
     [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV; }, 1},
    {"an abort (SIGABRT)", [](PtyChild& child) { kill(child.pid(), SIGABRT); },
     [](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT; }, 1},
    // The pseudo-terminal's child leads a session of its own: the stop asked for gives the
    // terminal back, is not taken (no shell could continue it) and the editor takes the
    // terminal again.
    {"SIGTSTP, then Quit",
     [](PtyChild& child) {
       const std::size_t before = child.output().size();
       kill(child.pid(), SIGTSTP);
       ASSERT_TRUE(child.WaitFor("Current File:", before)) << "no redraw after the stop";
       Quit(child);
     },
     EndedWell, 2},
    {"SIGSTOP and SIGCONT, then Quit",
     [](PtyChild& child) {
       kill(child.pid(), SIGSTOP);
       ASSERT_TRUE(testing::WaitUntilStopped(child));
       const std::size_t before = child.output().size();
       kill(child.pid(), SIGCONT);
       ASSERT_TRUE(child.WaitFor("Current File:", before)) << "no redraw after the continue";
       Quit(child);
     },
     EndedWell, 2},
};

// Waits for the program's first screen, answers its keyboard question with `answers` (none
// when empty), and waits until it has taken them.
void StartAnswering(PtyChild& child, const std::string& answers) {
  ASSERT_TRUE(child.WaitFor("Current File:")) << child.output();
  ASSERT_NE(child.output().find(kKeyboardQuestion), std::string::npos) << child.output();
  if (!answers.empty()) {
    ASSERT_TRUE(child.SendAndWaitForAnswer(answers, 200));
  }
}

struct Terminal {
  const char* name;
  const char* type;     // TERM
  std::string answers;  // to the keyboard question
  std::vector<Mode> asked;
  std::vector<Mode> notAsked;
};

const Terminal kTerminals[] = {
    {"one that speaks the keyboard protocol", "xterm-256color", kKittysAnswers,
     {kAltAsEscape, kWheelAsArrows, kPasteMarks, kKeyboardProtocol}, {}},
    {"xterm", "xterm-256color", kXtermsAnswer, {kAltAsEscape, kWheelAsArrows, kPasteMarks},
     {kKeyboardProtocol}},
    // kitty sends Esc for Alt and the wheel as arrows of itself, and logs a mode it lacks as a
    // parse error.
    {"kitty", "xterm-kitty", kKittysAnswers, {kPasteMarks, kKeyboardProtocol},
     {kAltAsEscape, kWheelAsArrows}},
};

TEST(TerminalModes, SetAtStartAndGivenBackOnceOnEveryWayOut) {
  for (const Terminal& terminal : kTerminals) {
    for (const WayOut& way : kWaysOut) {
      SCOPED_TRACE(std::string(terminal.name) + ", " + way.name);
      testing::TempFolder folder;
      PtyChild child([&folder, &terminal] {
        setenv("TERM", terminal.type, 1);
        return testing::RunProgram(folder.path(), {});
      });
      StartAnswering(child, terminal.answers);
      for (const Mode& mode : terminal.asked) {
        EXPECT_EQ(Places(child.output(), mode.on).size(), 1u) << mode.name << " not asked for";
        EXPECT_TRUE(Places(child.output(), mode.off).empty()) << mode.name << " given back";
      }
      way.end(child);
      const int status = child.Wait();
      EXPECT_TRUE(way.endedRightly(status)) << "wait status " << status << ": " << child.output();
      for (const Mode& mode : terminal.asked) ExpectPairs(child.output(), mode, way.times);
      for (const Mode& mode : terminal.notAsked) {
        EXPECT_EQ(child.output().find(mode.on), std::string::npos) << mode.name;
        EXPECT_EQ(child.output().find(mode.off), std::string::npos) << mode.name;
      }
      testing::ExpectModeGivenBack(child);
    }
  }
}

// A terminal that answers neither question (a serial line, a bare pseudo-terminal) costs no
// wait: the keys are taken at once, Esc after its usual wait, and the protocol is never pushed.
TEST(TerminalModes, ATerminalThatAnswersNothingIsNotWaitedFor) {
  testing::TempFolder folder;
  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); });
  StartAnswering(child, "");
  const std::size_t before = child.output().size();
  child.Send("\x1bOQ");  // F2
  ASSERT_TRUE(child.WaitFor("SAVE", before)) << child.output();
  const std::size_t escape = child.output().size();
  ASSERT_TRUE(child.SendAndWaitForAnswer("\x1b", 200));
  EXPECT_GT(child.output().size(), escape) << "Esc did not close the popup";
  Quit(child);
  EXPECT_TRUE(EndedWell(child.Wait())) << child.output();
  EXPECT_EQ(child.output().find(kKeyboardProtocol.on), std::string::npos);
  ExpectPairs(child.output(), kPasteMarks, 1);
}

}  // namespace
}  // namespace scrivo
