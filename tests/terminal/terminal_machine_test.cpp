// The terminal machine on a pseudo-terminal: each test runs the machine in a child process
// and looks at what a terminal would receive, and at the terminal's mode afterwards.

#include "system/terminal/terminal_machine.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace scrivo {
namespace {

// Only a guard against a hung child: nothing here measures time.
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

class PtyChild {
 public:
  // Runs `body` in a child on a new pseudo-terminal of `rows` x `columns`; the child's exit
  // code is what `body` returns.
  PtyChild(const std::function<int()>& body, int rows = 25, int columns = 80) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      const int code = body();
      std::fflush(nullptr);
      std::_Exit(code);
    }
    tcgetattr(master_, &before_);
  }
  ~PtyChild() {
    if (master_ >= 0) close(master_);
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Reads what the child writes until `text` has come after `from`; false when the child
  // ended first.
  bool WaitFor(const std::string& text, std::size_t from = 0) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > giveUp || !ReadSome(200)) return false;
    }
    return true;
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void HangUp() {
    close(master_);
    master_ = -1;
  }
  // Reads the rest of the output and waits for the child; its wait status. A child that
  // does not end (stopped, or stuck in a wait) is killed and fails the test.
  int Wait() {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) {
        ADD_FAILURE() << "the child did not end";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      if (master_ >= 0) ReadSome(50);
      else usleep(10'000);
    }
    ended_ = true;
    while (master_ >= 0 && ReadSome(0)) {
    }
    return status;
  }
  // The terminal's mode as it is now, and as it was when the child started.
  termios Mode() const {
    termios mode{};
    tcgetattr(master_, &mode);
    return mode;
  }
  const termios& before() const { return before_; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

 private:
  // False when the child's side is closed.
  bool ReadSome(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    const int ready = poll(&fd, 1, timeoutMs);
    if (ready < 0) return false;
    if (ready == 0) return timeoutMs > 0;  // nothing yet; a zero wait means drained
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  termios before_{};
  std::string output_;
};

void PutText(Console& console, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char c : text) {
    const int offset = (row - 1) * 160 + (column - 1) * 2;
    console.video()[offset] = static_cast<std::uint8_t>(c);
    console.video()[offset + 1] = attribute;
    ++column;
  }
}

// What the child's machine is given.
Environment TestEnvironment() { return Environment({{"ESCDELAY", "25"}}, {}); }

void ExpectModeGivenBack(const PtyChild& child) {
  const termios now = child.Mode();
  EXPECT_EQ(now.c_lflag, child.before().c_lflag);
  EXPECT_EQ(now.c_iflag, child.before().c_iflag);
  EXPECT_EQ(now.c_oflag, child.before().c_oflag);
}

const std::string kLeaveFullScreen = "\x1b[?1049l";  // xterm's rmcup

TEST(TerminalMachine, RawKeysReachTheProgramAndGlyphsTheScreen) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "\x01\xcd" "A", 0x1F);
    std::string keys;
    for (int key = machine.ReadKey(); key != 'q'; key = machine.ReadKey()) {
      keys += std::to_string(key) + ",";
    }
    const int smallFontRows = machine.SmallFontRows();
    machine.Shutdown();
    std::printf("KEYS:%s ROWS:%d\n", keys.c_str(), smallFontRows);
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("☺═A")) << child.output();
  const termios running = child.Mode();
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(running.c_iflag & (IXON | ICRNL), 0u);
  // Ctrl/C, Ctrl/S, Ctrl/Q and Ctrl/Z would be signals or flow control in the cooked mode.
  child.Send("\x03\x13\x11\x1a\r");
  child.Send("\x1b[5;5~");
  child.Send("é");
  child.Send("q");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(child.output().find("KEYS:3,19,17,26,13,0,132,130, ROWS:43"), std::string::npos)
      << child.output();
  EXPECT_NE(child.output().find(kLeaveFullScreen), std::string::npos);
  ExpectModeGivenBack(child);
}

TEST(TerminalMachine, LoneEscapeIsTheEscKey) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "READY", 0x07);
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
  EXPECT_EQ(std::count(child.output().begin(), child.output().end(), '\a'), 2)
      << testing::PrintToString(child.output());
}

TEST(TerminalMachine, ResizeRedrawsWhileWaiting) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.ReadKey();
    const int smallFontRows = machine.SmallFontRows();
    machine.Shutdown();
    std::printf("ROWS:%d\n", smallFontRows);
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  const std::size_t firstShow = child.output().size();
  child.Resize(50, 100);  // the terminal sends SIGWINCH to the child
  EXPECT_TRUE(child.WaitFor("READY", firstShow)) << "the screen was not drawn again";
  child.Send("x");
  child.Wait();
  EXPECT_NE(child.output().find("ROWS:50"), std::string::npos) << child.output();
}

TEST(TerminalMachine, SmallTerminalShowsWhatFits) {
  PtyChild child(
      [] {
        TerminalMachine machine(TestEnvironment(), "/tmp");
        PutText(machine.console(), 1, 1, "READY", 0x07);
        PutText(machine.console(), 70, 1, "FAR", 0x07);
        PutText(machine.console(), 1, 25, "LOW", 0x07);
        machine.console().GotoXY(75, 25);
        machine.ReadKey();
        machine.Shutdown();
        std::printf("ENDED\n");
        return 0;
      },
      20, 60);
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  child.Send("x");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_NE(child.output().find("ENDED"), std::string::npos);
  EXPECT_EQ(child.output().find("FAR"), std::string::npos);
  EXPECT_EQ(child.output().find("LOW"), std::string::npos);
}

// The child registers an emergency copy that writes the file `rescued` and names it.
std::string RescueFile(const char* test) {
  return (std::filesystem::temp_directory_path() /
          ("scrivo_terminal_" + std::to_string(getpid()) + "_" + test))
      .string();
}

void RegisterRescue(TerminalMachine& machine, const std::string& rescued) {
  machine.SetEmergencyCopy([rescued] {
    std::FILE* file = std::fopen(rescued.c_str(), "w");
    if (file == nullptr) return std::string();
    std::fclose(file);
    return rescued;
  });
}

struct StopCase {
  const char* name;
  int signalNumber;
};

TEST(TerminalMachine, StopSignalsGiveTheTerminalBackAndSaveTheText) {
  for (const StopCase& c : {StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGINT", SIGINT},
                            StopCase{"SIGQUIT", SIGQUIT}, StopCase{"SIGHUP", SIGHUP}}) {
    const std::string rescued = RescueFile(c.name);
    std::filesystem::remove(rescued);
    PtyChild child([&rescued] {
      TerminalMachine machine(TestEnvironment(), "/tmp");
      RegisterRescue(machine, rescued);
      PutText(machine.console(), 1, 1, "READY", 0x07);
      machine.ReadKey();
      return 0;
    });
    ASSERT_TRUE(child.WaitFor("READY")) << c.name << child.output();
    kill(child.pid(), c.signalNumber);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signalNumber) << c.name;
    EXPECT_NE(child.output().find(std::string("scrivo: ended by signal ") + c.name),
              std::string::npos) << child.output();
    EXPECT_NE(child.output().find("scrivo: your text was saved in " + rescued), std::string::npos)
        << child.output();
    EXPECT_TRUE(std::filesystem::exists(rescued)) << c.name;
    ExpectModeGivenBack(child);
    std::filesystem::remove(rescued);
  }
}

TEST(TerminalMachine, ClosedTerminalSavesTheText) {
  const std::string rescued = RescueFile("hangup");
  std::filesystem::remove(rescued);
  PtyChild child([&rescued] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    RegisterRescue(machine, rescued);
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.ReadKey();
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  child.HangUp();
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
  EXPECT_TRUE(std::filesystem::exists(rescued));
  std::filesystem::remove(rescued);
}

TEST(TerminalMachine, CrashGivesTheTerminalBackAndSavesTheText) {
  const std::string rescued = RescueFile("crash");
  std::filesystem::remove(rescued);
  PtyChild child([&rescued] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    RegisterRescue(machine, rescued);
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.Pause(0);
    std::raise(SIGSEGV);
    return 0;
  });
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << child.output();
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::size_t shown = child.output().find("READY");
  ASSERT_NE(shown, std::string::npos) << child.output();
  EXPECT_NE(child.output().find(kLeaveFullScreen, shown), std::string::npos);
  EXPECT_NE(child.output().find("scrivo: ended by signal SIGSEGV"), std::string::npos);
  EXPECT_NE(child.output().find("scrivo: your text was saved in " + rescued), std::string::npos);
  ExpectModeGivenBack(child);
  std::filesystem::remove(rescued);
}

TEST(TerminalMachine, RunTimeErrorIsReported) {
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
