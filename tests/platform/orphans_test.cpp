// A program's descendant that leaves its process group and ignores SIGTERM (`setsid sleep &`
// from a spooler) outlives the program's end; the editor, as the subreaper of what it starts,
// ends it when the command ends and when it ends itself.

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "../support/temp_folder.h"
#include "platform/exit_cleanup.h"
#include "platform/running_program.h"

namespace scrivo {
namespace {

using testing::TempFolder;

// Runs `body` in a child process, since a subreaper stays one; true when it returned true.
bool InAChild(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

bool Running(pid_t pid) {
  // A zombie has ended: only its entry waits for the parent.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return stat >> pidText >> name >> state && state != "Z";
}

// Starts a program that starts a sleep in a session of its own, both deaf to SIGTERM, and
// ends the program: the sleep's number, still running, or 0.
pid_t LeaveAnOrphan(const TempFolder& folder) {
  const std::string pidFile = folder.File("sleep.pid");
  RunningProgram program({"/bin/sh", "-c",
                          "trap '' TERM; setsid sleep 777 & echo $! >'" + pidFile +
                              "'; exec sleep 30"},
                         folder.path(), {StreamRoute::Nothing(), StreamRoute::Nothing(),
                                         StreamRoute::Nothing()});
  pid_t sleep = 0;
  for (int tries = 0; tries < 500 && sleep == 0; ++tries) {
    std::ifstream(pidFile) >> sleep;
    const timespec nap{0, 10'000'000};
    if (sleep == 0) nanosleep(&nap, nullptr);
  }
  program.End(std::chrono::milliseconds(50));
  return sleep != 0 && Running(sleep) ? sleep : 0;
}

TEST(Orphans, ADescendantThatLeftItsGroupIsEndedWhenTheCommandEnds) {
  TempFolder folder;
  EXPECT_TRUE(InAChild([&] {
    exit_cleanup::AdoptOrphans();
    exit_cleanup::SetGraceAtExit(std::chrono::milliseconds(50));
    const pid_t orphan = LeaveAnOrphan(folder);
    EXPECT_NE(orphan, 0) << "the sleep should have outlived its group's end";
    exit_cleanup::EndOrphans();
    EXPECT_FALSE(orphan != 0 && Running(orphan));
    return orphan != 0 && !Running(orphan);
  }));
}

TEST(Orphans, TheWayOutEndsThemToo) {
  TempFolder folder;
  EXPECT_TRUE(InAChild([&] {
    exit_cleanup::AdoptOrphans();
    exit_cleanup::SetGraceAtExit(std::chrono::milliseconds(50));
    const pid_t orphan = LeaveAnOrphan(folder);
    exit_cleanup::EndEverything();
    return orphan != 0 && !Running(orphan);
  }));
}

}  // namespace
}  // namespace scrivo
