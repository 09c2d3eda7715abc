// A stop of the editor from outside: one asked for (kill -TSTP) that nobody could continue is
// not taken, and after one it could not answer (SIGSTOP) the editor takes the terminal back
// and redraws it when continued.

#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "pty_child.h"
#include "platform/terminal/terminal_machine.h"

namespace scrivo {
namespace {

using testing::ExpectModeGivenBack;
using testing::kLeaveFullScreen;
using testing::PtyChild;
using testing::PutText;
using testing::TestEnvironment;
using testing::WaitUntilStopped;

const std::string kEnterFullScreen = "\x1b[?1049h";  // xterm's smcup

// Shows READY and echoes each key on the screen until "q".
int WaitingChild() {
  TerminalMachine machine(TestEnvironment(), "/tmp");
  PutText(machine.console(), 1, 1, "READY", 0x07);
  for (int column = 1;; ++column) {
    const std::uint8_t key = machine.ReadKey();
    if (key == 'q') return 0;
    PutText(machine.console(), column, 3, std::string(1, static_cast<char>(key)), 0x07);
  }
}

bool InRawMode(const PtyChild& child) { return (child.Mode().c_lflag & (ICANON | ECHO)) == 0; }

void ExpectEndsGivingTheTerminalBack(PtyChild& child) {
  child.Send("q");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectModeGivenBack(child);
}

// The pseudo-terminal's child leads a session of its own, so its process group is orphaned:
// no shell could ever continue it, and the stop asked for must not be taken. (Under a shell,
// tests/e2e/job_control.sh.)
TEST(Suspend, AStopNoShellCouldEndIsNotTakenAndTheEditorGoesOn) {
  PtyChild child(WaitingChild);
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  const std::size_t asked = child.output().size();
  kill(child.pid(), SIGTSTP);
  EXPECT_FALSE(WaitUntilStopped(child, std::chrono::milliseconds(300))) << "the editor stopped";
  ASSERT_TRUE(child.WaitFor("READY", asked)) << "no redraw after the stop was refused";
  EXPECT_TRUE(InRawMode(child));
  child.Send("kw");
  EXPECT_TRUE(child.WaitFor("kw", asked)) << "keys are not taken after the stop was refused";
  ExpectEndsGivingTheTerminalBack(child);
}

TEST(Suspend, ContinuedAfterAStopItCouldNotAnswerItTakesTheTerminalAgain) {
  PtyChild child(WaitingChild);
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  kill(child.pid(), SIGSTOP);
  ASSERT_TRUE(WaitUntilStopped(child));
  // What a shell does on getting the terminal back: its own mode, a screen written over.
  termios shells = child.before();
  ASSERT_EQ(tcsetattr(child.master(), TCSANOW, &shells), 0);
  ASSERT_FALSE(InRawMode(child));

  const std::size_t stopped = child.output().size();
  kill(child.pid(), SIGCONT);
  ASSERT_TRUE(child.WaitFor("READY", stopped)) << "no redraw after the continue";
  EXPECT_TRUE(InRawMode(child));
  ExpectEndsGivingTheTerminalBack(child);
}

}  // namespace
}  // namespace scrivo
