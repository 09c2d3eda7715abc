#pragma once
// A child process on a new pseudo-terminal, for the tests of the terminal machine: what a
// terminal would receive from it, its mode, and its end.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/environment.h"

namespace scrivo::testing {

// Only a guard against a hung child: nothing here measures time.
inline constexpr auto kGiveUpAfter = std::chrono::seconds(10);

// How many bytes the process has read (rchar in /proc/<pid>/io); nothing where the system does
// not tell, or once the process has ended.
inline std::optional<unsigned long long> BytesRead(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  unsigned long long count = 0;
  if (in >> name >> count && name == "rchar:") return count;
  return std::nullopt;
}

// Whether the process is blocked in a wait for input without a time limit (poll with -1, or
// ppoll without a timeout), as /proc/<pid>/syscall tells; nothing where it does not tell (no
// /proc, no right to look, another architecture).
inline std::optional<bool> WaitsWithoutTimeLimit(pid_t pid) {
#if defined(__x86_64__)
  constexpr long kPoll = 7, kPpoll = 271;
#elif defined(__aarch64__)
  constexpr long kPoll = -2, kPpoll = 73;  // it has no poll
#else
  constexpr long kPoll = -2, kPpoll = -2;  // not known here
#endif
  if constexpr (kPpoll < 0) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string line;
  if (!std::getline(in, line) || line.empty()) return std::nullopt;
  if (line == "running") return false;
  std::istringstream words(line);
  long number = 0;
  std::string first, second, timeout;
  if (!(words >> number >> first >> second >> timeout)) return false;
  const unsigned long long limit = std::stoull(timeout, nullptr, 16);
  if (number == kPoll) return static_cast<int>(limit & 0xFFFFFFFFu) == -1;
  return number == kPpoll && limit == 0;
}

class PtyChild {
 public:
  // Runs `body` in a child on a new pseudo-terminal of `rows` x `columns`; the child's exit
  // code is what `body` returns.
  PtyChild(const std::function<int()>& body, int rows = 25, int columns = 80) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The mode is read before the child exists: read after the fork, it could already be
    // the child's raw mode when the machine had started first.
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave, &before_);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave) != 0) std::_Exit(127);
      setenv("TERM", "xterm-256color", 1);
      // The pseudo-terminal is read as UTF-8, whatever locale the tests were started in; a
      // test of another character set sets its own in `body`.
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("LINES");
      unsetenv("COLUMNS");
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      const int code = body();
      std::fflush(nullptr);
      std::_Exit(code);
    }
    close(slave);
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
  // Reads what the child writes for about `milliseconds`; false when the child's side closed.
  bool ReadFor(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (!ReadSome(static_cast<int>(std::max<long long>(left.count(), 1)))) return false;
    }
    return true;
  }
  // Reads until the child has written nothing for `milliseconds` (at most kGiveUpAfter);
  // false when the child's side closed.
  bool ReadUntilQuiet(int milliseconds) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    std::size_t before = 0;
    do {
      before = output_.size();
      if (!ReadFor(milliseconds)) return false;
    } while (output_.size() != before && std::chrono::steady_clock::now() < giveUp);
    return true;
  }
  // Reads what the child writes until it waits for input without a time limit: it has
  // answered everything that came before the call. Call it once the answer to what was sent
  // has begun to come (a key read later would find it waiting still). Where the system does
  // not tell what the child waits in, `quietMs` of quiet stands for it. False when the child's
  // side closed, or when it did not come to rest within kGiveUpAfter.
  bool ReadUntilWaiting(int quietMs) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    for (;;) {
      const std::optional<bool> waiting = WaitsWithoutTimeLimit(pid_);
      if (!waiting) return ReadUntilQuiet(quietMs);
      if (*waiting) break;
      if (std::chrono::steady_clock::now() > giveUp || !ReadSome(1)) return false;
    }
    while (ReadSome(0)) {
    }
    return true;
  }
  // Sends the bytes, and reads what the child writes until it has read them and waits for
  // input again without a time limit: it has answered them. Where the system does not tell
  // what the child read and waits in, `quietMs` of quiet stands for it. False as
  // ReadUntilWaiting.
  bool SendAndWaitForAnswer(const std::string& bytes, int quietMs) {
    const std::optional<unsigned long long> before = BytesRead(pid_);
    Send(bytes);
    if (!before) return ReadUntilQuiet(quietMs);
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    for (;;) {
      const std::optional<unsigned long long> now = BytesRead(pid_);
      if (!now) return false;  // it has ended
      if (*now >= *before + bytes.size()) break;
      if (std::chrono::steady_clock::now() > giveUp || !ReadSome(1)) return false;
    }
    return ReadUntilWaiting(quietMs);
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
  int master() const { return master_; }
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

// True once the child has stopped, reading its output meanwhile.
inline bool WaitUntilStopped(PtyChild& child,
                             std::chrono::steady_clock::duration atMost = kGiveUpAfter) {
  const auto giveUp = std::chrono::steady_clock::now() + atMost;
  while (std::chrono::steady_clock::now() < giveUp) {
    int status = 0;
    if (waitpid(child.pid(), &status, WNOHANG | WUNTRACED) == child.pid()) {
      return WIFSTOPPED(status);
    }
    child.ReadFor(20);
  }
  return false;
}

inline void PutText(Console& console, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char c : text) {
    const int offset = (row - 1) * 160 + (column - 1) * 2;
    console.video()[offset] = static_cast<std::uint8_t>(c);
    console.video()[offset + 1] = attribute;
    ++column;
  }
}

// What the child's machine is given.
inline Environment TestEnvironment() { return Environment({{"ESCDELAY", "25"}}, {}); }

inline void ExpectModeGivenBack(const PtyChild& child) {
  const termios now = child.Mode();
  EXPECT_EQ(now.c_lflag, child.before().c_lflag);
  EXPECT_EQ(now.c_iflag, child.before().c_iflag);
  EXPECT_EQ(now.c_oflag, child.before().c_oflag);
}

inline const std::string kLeaveFullScreen = "\x1b[?1049l";  // xterm's rmcup

}  // namespace scrivo::testing
