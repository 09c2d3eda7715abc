// A termination signal ends the program within a second whatever it is doing: a program
// busy in a loop that never waits for a key is ended from the signal handler, with the copy
// of its text from the emergency snapshot and the terminal given back. A write past the
// file-size limit is an error the program sees, not the end of it.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pty_child.h"
#include "platform/terminal/alt_key_mode.h"
#include "platform/terminal/bracketed_paste.h"
#include "platform/terminal/terminal_machine.h"
#include "files/text_file.h"

namespace scrivo {
namespace {

using testing::ExpectModeGivenBack;
using testing::kLeaveFullScreen;
using testing::PtyChild;
using testing::PutText;
using testing::TestEnvironment;

// Binary mode keeps the CR LF pairs and the bytes above 0x7F as they are on disk. A file that
// cannot be opened reads as an empty string, so a missing copy fails the comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own for each case's copy.
class CopyFolder {
 public:
  explicit CopyFolder(const std::string& name)
      : path_((std::filesystem::temp_directory_path() /
               ("scrivo_termination_" + std::to_string(getpid()) + "_" + name))
                  .string()) {
    // Clearing first matters when a process id comes round again: an old copy must not pass for a
    // new one.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~CopyFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The child shows READY, takes one key (the machine takes the snapshot while it waits),
// says BUSY and then loops for ever without waiting for anything. Its watchdog waits 50 ms.
int BusyChild(const std::string& folder, bool withText) {
  TerminalMachine machine(TestEnvironment(), "/tmp");
  machine.SetStopWatchdog(std::chrono::milliseconds(50));
  machine.SetEmergencySnapshot([&folder, withText](SnapshotPage& page) {
    if (!withText) return;
    page.SetLine(1, "Dear Ann,");
    page.SetLine(3, "\x82t\xE9");
    page.SetBaseName("LETTER.SCV");
    page.SetFolder(0, folder);
  });
  PutText(machine.console(), 1, 1, "READY", 0x07);
  machine.ReadKey();
  std::fputs("BUSY\r\n", stdout);
  std::fflush(stdout);
  volatile unsigned long turns = 0;
  for (;;) turns = turns + 1;
}

struct Ended {
  int status = 0;
  // Runs from just before the signal until the child has been waited for, so it is never shorter
  // than the child's own time to end.
  std::chrono::milliseconds after{0};
};

// Starts the busy child, sends it `signalNumber` (0: closes its terminal) once it is busy.
Ended EndBusyChild(PtyChild& child, int signalNumber) {
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. Going on
  // is right in any case, as a busy child ends only when it is stopped.
  EXPECT_TRUE(child.WaitFor("READY")) << child.output();
  child.Send("x");
  // BUSY proves that the key wait is over, so the signal meets the loop and not ReadKey.
  EXPECT_TRUE(child.WaitFor("BUSY")) << child.output();
  const auto sent = std::chrono::steady_clock::now();
  if (signalNumber == 0) {
    child.HangUp();
  } else {
    kill(child.pid(), signalNumber);
  }
  Ended ended;
  ended.status = child.Wait();
  ended.after = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - sent);
  return ended;
}

struct SignalCase {
  const char* name;
  int number;
};

TEST(Termination, ABusyProgramEndsWithinASecondWithItsCopy) {
  for (const SignalCase& c :
       {SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGHUP", SIGHUP},
        SignalCase{"SIGQUIT", SIGQUIT}, SignalCase{"SIGUSR1", SIGUSR1},
        SignalCase{"SIGUSR2", SIGUSR2}, SignalCase{"SIGALRM", SIGALRM},
        // A CPU time limit (ulimit -t) and a real-time signal ended it without a copy before.
        SignalCase{"SIGXCPU", SIGXCPU}, SignalCase{"SIGRTMIN+1", SIGRTMIN + 1}}) {
    SCOPED_TRACE(c.name);
    const bool realTime = std::string_view(c.name).substr(0, 5) == "SIGRT";
    const std::string reported = realTime ? "signal " + std::to_string(c.number) : c.name;
    CopyFolder folder(realTime ? "realtime" : c.name);
    PtyChild child([&folder] { return BusyChild(folder.path(), true); });
    const Ended ended = EndBusyChild(child, c.number);
    std::printf("%s ended a busy program after %lld ms\n", c.name,
                static_cast<long long>(ended.after.count()));
    ASSERT_TRUE(WIFEXITED(ended.status)) << child.output();
    EXPECT_EQ(WEXITSTATUS(ended.status), 128 + c.number);
    EXPECT_LT(ended.after, std::chrono::seconds(1));
    const std::string copy = folder.path() + "/LETTER.SCV.save";
    EXPECT_EQ(ReadFile(copy), "Dear Ann,\r\n\r\n\x82t\xE9\r\n");
    const std::size_t busy = child.output().find("BUSY");
    EXPECT_NE(child.output().find(kLeaveFullScreen, busy), std::string::npos);
    EXPECT_NE(child.output().find(std::string(kAltAsBefore), busy), std::string::npos)
        << "the terminal's own Alt keys were not given back";
    EXPECT_NE(child.output().find(std::string(kPasteMarksOff), busy), std::string::npos)
        << "the terminal still marks pastes";
    EXPECT_NE(child.output().find("scrivo: ended by signal " + reported, busy),
              std::string::npos) << child.output();
    EXPECT_NE(child.output().find("scrivo: your text was saved in " + copy), std::string::npos)
        << child.output();
    ExpectModeGivenBack(child);
  }
}

TEST(Termination, ABusyProgramWhoseTerminalClosesEndsWithItsCopy) {
  CopyFolder folder("hangup");
  PtyChild child([&folder] { return BusyChild(folder.path(), true); });
  // The 0 closes the terminal instead of sending a signal. The kernel then raises SIGHUP, so the
  // exit status is 128 + 1 = 129. The messages are not checked, as no terminal is left to show
  // them.
  const Ended ended = EndBusyChild(child, 0);
  ASSERT_TRUE(WIFEXITED(ended.status));
  EXPECT_EQ(WEXITSTATUS(ended.status), 128 + SIGHUP);
  EXPECT_LT(ended.after, std::chrono::seconds(1));
  EXPECT_EQ(ReadFile(folder.path() + "/LETTER.SCV.save"), "Dear Ann,\r\n\r\n\x82t\xE9\r\n");
}

TEST(Termination, ABusyProgramWithoutTextLeavesNoCopy) {
  CopyFolder folder("empty");
  PtyChild child([&folder] { return BusyChild(folder.path(), false); });
  const Ended ended = EndBusyChild(child, SIGTERM);
  ASSERT_TRUE(WIFEXITED(ended.status));
  EXPECT_EQ(WEXITSTATUS(ended.status), 128 + SIGTERM);
  EXPECT_NE(child.output().find("scrivo: ended by signal SIGTERM"), std::string::npos);
  // This shorter text is the start of both messages, the one for a saved copy and the one for a
  // failed copy, so neither may appear.
  EXPECT_EQ(child.output().find("scrivo: your text"), std::string::npos) << child.output();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Termination, ACopyThatCannotBeWrittenAnywhereIsSaidSo) {
  CopyFolder folder("nowhere");
  // Only the outer folder exists; these inner ones are never created, so a copy cannot be opened
  // there.
  const std::string missing = folder.path() + "/no/such/folder";
  PtyChild child([&missing] { return BusyChild(missing, true); });
  const Ended ended = EndBusyChild(child, SIGTERM);
  ASSERT_TRUE(WIFEXITED(ended.status));
  EXPECT_NE(child.output().find("scrivo: your text could not be saved anywhere"),
            std::string::npos) << child.output();
}

TEST(Termination, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  CopyFolder folder("limit");
  const std::string big = folder.path() + "/big.txt";
  PtyChild child([&big] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    rlimit limit{4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    DosFiles files(machine);
    UncheckedIo unchecked(files);
    TextFile file(files);
    bool taken = false;
    int error = file.CreateNewForWriting(big, taken);
    for (int n = 0; error == 0 && n < 100; ++n) error = file.WriteLine(std::string(79, 'x'));
    if (error == 0) error = file.CloseFile();
    machine.Shutdown();
    std::printf("WRITTEN:%d ERROR:%d\n", error == 0 ? 1 : 0, error);
    return 0;
  });
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(child.output().find("WRITTEN:0 ERROR:29"), std::string::npos) << child.output();
}

}  // namespace
}  // namespace scrivo
