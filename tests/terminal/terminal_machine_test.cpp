// The terminal machine on a pseudo-terminal: each test runs the machine in a child process
// and looks at what a terminal would receive, and at the terminal's mode afterwards.

#include "platform/terminal/terminal_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "pty_child.h"

namespace scrivo {
namespace {

using testing::ExpectModeGivenBack;
using testing::kLeaveFullScreen;
using testing::PtyChild;
using testing::PutText;
using testing::TestEnvironment;

TEST(TerminalMachine, RawKeysReachTheProgramAndGlyphsTheScreen) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    // Bytes 0x01 and 0xCD must reach the terminal as the glyphs ☺ and ═. The literal is split
    // before the A because a hex escape would otherwise take that letter as one more digit.
    PutText(machine.console(), 1, 1, "\x01\xcd" "A", 0x1F);
    std::string keys;
    // ReadKey gives one byte at a time, so an extended key adds two numbers to the list. The q
    // ends the loop without being recorded, which lets the parent decide when the child stops.
    for (int key = machine.ReadKey(); key != 'q'; key = machine.ReadKey()) {
      keys += std::to_string(key) + ",";
    }
    const int smallFontRows = machine.SmallFontRows();
    // Shutting down first puts the result line on the terminal after full screen has been left, as
    // ordinary output.
    machine.Shutdown();
    std::printf("KEYS:%s ROWS:%d\n", keys.c_str(), smallFontRows);
    return 0;
  });
  // The mode is read only after the text has shown; any earlier, the child might not have set its
  // terminal up yet.
  ASSERT_TRUE(child.WaitFor("☺═A")) << child.output();
  const termios running = child.Mode();
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // IXON would swallow Ctrl/S and Ctrl/Q, and ICRNL would turn the Return key's 13 into 10.
  EXPECT_EQ(running.c_iflag & (IXON | ICRNL), 0u);
  // Ctrl/C, Ctrl/S, Ctrl/Q and Ctrl/Z would be signals or flow control in the cooked mode.
  child.Send("\x03\x13\x11\x1a\r");
  child.Send("\x1b[5;5~");
  child.Send("é");
  child.Send("q");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // In the order sent: the control bytes and Return give 3,19,17,26,13, the Ctrl/PgUp sequence
  // gives 0,132, and the two UTF-8 bytes of é give the single code 130.
  EXPECT_NE(child.output().find("KEYS:3,19,17,26,13,0,132,130, ROWS:43"), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find(kLeaveFullScreen), std::string::npos);
  ExpectModeGivenBack(child);
}

TEST(TerminalMachine, LoneEscapeIsTheEscKey) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "READY", 0x07);
    // Nothing follows the Esc byte, so ReadKey has to settle on 27 by itself instead of waiting
    // for the rest of a sequence.
    const int key = machine.ReadKey();
    machine.Shutdown();
    std::printf("KEY:%d\n", key);
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  child.Send("\x1b");
  child.Wait();
  EXPECT_NE(child.output().find("KEY:27"), std::string::npos) << child.output();
}

TEST(TerminalMachine, BeepAndChirpRingTheBellOnceEach) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    machine.Tone(2000);  // a chirp
    machine.Pause(1);
    // No Silence came in between, so this tone carries the chirp on. Three Tone calls thus make
    // two sounds, and two bells.
    machine.Tone(1000);
    machine.Pause(1);
    machine.Silence();
    machine.Tone(150);  // a beep
    machine.Pause(1);
    machine.Silence();
    machine.Shutdown();
    return 0;
  });
  child.Wait();
  // The count runs over the whole output, so a bell rung while starting or shutting down would
  // fail the test too.
  EXPECT_EQ(std::count(child.output().begin(), child.output().end(), '\a'), 2)
      << ::testing::PrintToString(child.output());
}

TEST(TerminalMachine, ResizeRedrawsWhileWaiting) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.ReadKey();
    // Asked after the key on purpose: the parent sends x once it has seen the redraw, so the
    // answer reflects the new size of 50 rows.
    const int smallFontRows = machine.SmallFontRows();
    machine.Shutdown();
    std::printf("ROWS:%d\n", smallFontRows);
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  // The search for the second READY starts here; from the beginning it would find the first one at
  // once.
  const std::size_t firstShow = child.output().size();
  child.Resize(50, 100);  // the terminal sends SIGWINCH to the child
  EXPECT_TRUE(child.WaitFor("READY", firstShow)) << "the screen was not drawn again";
  child.Send("x");
  child.Wait();
  EXPECT_NE(child.output().find("ROWS:50"), std::string::npos) << child.output();
}

// The child registers an emergency copy that writes the file `rescued` and names it.
std::string RescueFile(const char* test) {
  // The process id keeps runs at the same time apart. Build the name in the parent and hand it to
  // the child, where getpid() would give a different one.
  return (std::filesystem::temp_directory_path() /
          ("scrivo_terminal_" + std::to_string(getpid()) + "_" + test))
      .string();
}

void RegisterRescue(TerminalMachine& machine, const std::string& rescued) {
  // The path is captured by value because the callback runs long after this call has returned.
  machine.SetEmergencyCopy([rescued] {
    std::FILE* file = std::fopen(rescued.c_str(), "w");
    if (file == nullptr) return EmergencyCopy{true, ""};
    std::fclose(file);
    return EmergencyCopy{true, rescued};
  });
}

// How the child is stopped while it waits for a key: a signal sent to it, or its terminal
// closed, which the kernel tells it with SIGHUP. `name` also names the rescue file.
struct StopCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits. For a
  // signal that is sent, it is also the name expected in the closing message.
  const char* name;
  // Sent by the test unless closesTheTerminal is set. Either way the child must exit with 128 plus
  // this number, so SIGTERM, 15, gives 143.
  int signalNumber;
  bool closesTheTerminal;
};

// GoogleTest finds this function through the namespace of StopCase, so the two must stay together;
// without it a failing case would be shown as raw bytes.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

// The real-time signals have no names of their own in the report.
std::string ReportedName(const StopCase& c) {
  const bool realTime = std::string_view(c.name).substr(0, 5) == "SIGRT";
  return realTime ? "signal " + std::to_string(c.signalNumber) : std::string(c.name);
}

class TerminalMachineStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(TerminalMachineStopped, GivesTheTerminalBackAndSavesTheText) {
  const StopCase& c = GetParam();
  const std::string rescued = RescueFile(c.name);
  std::filesystem::remove(rescued);
  PtyChild child([&rescued] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    RegisterRescue(machine, rescued);
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.ReadKey();
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  if (c.closesTheTerminal) {
    child.HangUp();
  } else {
    kill(child.pid(), c.signalNumber);
  }
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber);
  EXPECT_TRUE(std::filesystem::exists(rescued));
  // A closed terminal shows nothing more and has no mode left to look at.
  if (!c.closesTheTerminal) {
    EXPECT_NE(child.output().find("scrivo: ended by signal " + ReportedName(c)),
              std::string::npos) << child.output();
    EXPECT_NE(child.output().find("scrivo: your text was saved in " + rescued), std::string::npos)
        << child.output();
    ExpectModeGivenBack(child);
  }
  std::filesystem::remove(rescued);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalMachineStopped,
    ::testing::Values(StopCase{"SIGTERM", SIGTERM, false}, StopCase{"SIGINT", SIGINT, false},
                      StopCase{"SIGQUIT", SIGQUIT, false}, StopCase{"SIGHUP", SIGHUP, false},
                      StopCase{"SIGUSR1", SIGUSR1, false}, StopCase{"SIGUSR2", SIGUSR2, false},
                      StopCase{"SIGALRM", SIGALRM, false},
                      // Before, these ended the program with the text gone.
                      StopCase{"SIGXCPU", SIGXCPU, false}, StopCase{"SIGVTALRM", SIGVTALRM, false},
                      StopCase{"SIGPROF", SIGPROF, false}, StopCase{"SIGIO", SIGIO, false},
                      StopCase{"SIGPWR", SIGPWR, false}, StopCase{"SIGSTKFLT", SIGSTKFLT, false},
                      StopCase{"SIGRTMIN", SIGRTMIN, false},
                      StopCase{"SIGRTMIN_5", SIGRTMIN + 5, false},
                      StopCase{"SIGRTMAX", SIGRTMAX, false},
                      StopCase{"TerminalClosed", SIGHUP, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A crash cannot trust the heap: the copy comes from the snapshot of the last key wait.
// SIGSYS (a call the system refused) and SIGTRAP ended the program without a copy before.
TEST(TerminalMachine, CrashGivesTheTerminalBackAndSavesTheText) {
  for (const auto& [name, signalNumber] : {std::pair{"SIGSEGV", SIGSEGV},
                                           std::pair{"SIGSYS", SIGSYS},
                                           std::pair{"SIGTRAP", SIGTRAP}}) {
    SCOPED_TRACE(name);
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string base =
        "scrivo_terminal_" + std::to_string(getpid()) + "_crash_" + std::string(name);
    const std::string rescued = folder + "/" + base + ".save";
    std::filesystem::remove(rescued);
    PtyChild child([&, signalNumber = signalNumber] {
      TerminalMachine machine(TestEnvironment(), "/tmp");
      machine.SetEmergencySnapshot([&](SnapshotPage& page) {
        page.SetLine(1, "crashed text");
        page.SetBaseName(base);
        page.SetFolder(0, folder);
      });
      machine.RefreshEmergencySnapshot();
      PutText(machine.console(), 1, 1, "READY", 0x07);
      machine.Pause(0);
      std::raise(signalNumber);
      return 0;
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << child.output();
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    const std::size_t shown = child.output().find("READY");
    ASSERT_NE(shown, std::string::npos) << child.output();
    EXPECT_NE(child.output().find(kLeaveFullScreen, shown), std::string::npos);
    EXPECT_NE(child.output().find("scrivo: ended by signal " + std::string(name)),
              std::string::npos);
    EXPECT_NE(child.output().find("scrivo: your text was saved in " + rescued), std::string::npos);
    ExpectModeGivenBack(child);
    EXPECT_TRUE(std::filesystem::exists(rescued));
    std::filesystem::remove(rescued);
  }
}

TEST(TerminalMachine, RunTimeErrorIsReported) {
  // The return type is written out because the body has no return statement to deduce int from:
  // RunTimeError has to end the process, with the error number as its exit status.
  PtyChild child([]() -> int {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    machine.RunTimeError(2);
  });
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(child.output().find("scrivo: run-time error 2 (file not found)"), std::string::npos)
      << child.output();
  ExpectModeGivenBack(child);
}

}  // namespace
}  // namespace scrivo
