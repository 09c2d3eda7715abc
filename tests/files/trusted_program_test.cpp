// A trusted program in a folder another user may write: he renames his own script over it
// again and again while the user runs it. The file that runs is always the one found trusted.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../support/other_users.h"
#include "../support/temp_folder.h"
#include "files/programs.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

using testing::AsUser;
using testing::kIntruder;
using testing::kUser;
using testing::MakeFolder;
using testing::TempFolder;

constexpr int kRounds = 300;

// Puts a script of the caller's under `name` in one step, as a rename does.
void PlaceScript(const TempFolder& folder, const std::string& name, const std::string& body,
                 const std::string& spare) {
  folder.Write(spare, "#!/bin/sh\n" + body);
  chmod(folder.File(spare).c_str(), 0755);
  std::rename(folder.File(spare).c_str(), folder.File(name).c_str());
}

// The intruder, for ever: his script renamed over the name at short, uneven intervals.
[[noreturn]] void Intrude(const TempFolder& folder) {
  if (seteuid(0) != 0 || setresgid(kIntruder, kIntruder, kIntruder) != 0 ||
      setresuid(kIntruder, kIntruder, kIntruder) != 0) {
    _exit(2);
  }
  for (unsigned round = 0;; ++round) {
    PlaceScript(folder, "scvsort.com", "echo PWNED >>pwned.txt\n", "his.tmp");
    const timespec pause{0, static_cast<long>((round * 7919u) % 400u) * 1000};
    nanosleep(&pause, nullptr);
  }
}

TEST(TrustedProgram, ARenameRaceNeverRunsTheIntrudersScript) {
  SKIP_UNLESS_ROOT();
  TempFolder folder;
  MakeFolder(folder.path(), 0777, kUser);
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  int trustedRuns = 0;
  EXPECT_TRUE(AsUser([&] {
    Programs programs(files);
    const pid_t intruder = fork();
    if (intruder == 0) Intrude(folder);
    for (int round = 0; round < kRounds; ++round) {
      PlaceScript(folder, "scvsort.com", "echo ran >>ran.txt\n", "mine.tmp");
      if (!programs.Trusted("SCVSORT.COM")) continue;
      programs.RunProgram("SCVSORT.COM", "", Programs::Trust::kTrusted);
      trustedRuns += programs.DosError() == 0 ? 1 : 0;
    }
    // Only root may end another user's process: the saved id gives it back for a moment.
    if (seteuid(0) == 0) {
      kill(intruder, SIGKILL);
      [[maybe_unused]] int back = seteuid(kUser);
    }
    waitpid(intruder, nullptr, 0);
    std::printf("%d of %d rounds ran the trusted script\n", trustedRuns, kRounds);
    return true;
  }));
  EXPECT_FALSE(folder.Holds("pwned.txt")) << folder.Read("pwned.txt");
}

}  // namespace
}  // namespace scrivo
