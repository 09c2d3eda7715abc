// What every way out undoes: the children still running and the work files still there.

#include "platform/exit_cleanup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "../support/temp_folder.h"
#include "platform/child_process.h"
#include "platform/child_watch.h"

namespace scrivo {
namespace {

bool Running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, name, state;
  return static_cast<bool>(stat >> id >> name >> state) && state != "Z";
}

// A process that SIGKILL has ended is gone a moment later, once the kernel has run it out.
bool GoneSoon(int pid) {
  for (int tries = 0; tries < 100 && Running(pid); ++tries) usleep(10'000);
  return !Running(pid);
}

TEST(ExitCleanup, EndsEveryChildStillRunningAndRemovesTheWorkFilesStillNoted) {
  testing::TempFolder folder;
  folder.Write("scvtemp.srt", "lines\r\n");
  folder.Write("scvsort.srt", "sorted\r\n");
  folder.Write("users.txt", "not a work file\r\n");
  exit_cleanup::NoteWorkFile(folder.File("scvtemp.srt").c_str());
  exit_cleanup::NoteWorkFile(folder.File("scvsort.srt").c_str());
  exit_cleanup::ForgetWorkFile(folder.File("scvsort.srt").c_str());  // the sort removed it
  const StartedChild plain = StartChild({"sleep", "600"}, "/", {});
  // It ignores SIGTERM, and so does the program it starts in its group.
  const StartedChild stubborn = StartChild(
      {"sh", "-c", "trap '' TERM; sleep 600 & echo $! >sleeper; wait; wait"}, folder.path(), {});
  ASSERT_GT(plain.pid, 0);
  ASSERT_GT(stubborn.pid, 0);
  for (int tries = 0; tries < 200 && !folder.Holds("sleeper"); ++tries) usleep(10'000);
  const int sleeper = std::stoi(folder.Read("sleeper"));
  EXPECT_EQ(exit_cleanup::ChildrenNoted(), 2);
  EXPECT_EQ(exit_cleanup::WorkFilesNoted(), 1);

  exit_cleanup::SetGraceAtExit(std::chrono::milliseconds(20));
  exit_cleanup::EndEverything();
  exit_cleanup::SetGraceAtExit(exit_cleanup::kGraceAtExit);
  EXPECT_FALSE(Running(plain.pid));
  EXPECT_FALSE(Running(stubborn.pid));
  EXPECT_TRUE(GoneSoon(sleeper));  // reaped by whoever adopted it
  EXPECT_FALSE(folder.Holds("scvtemp.srt"));
  EXPECT_TRUE(folder.Holds("scvsort.srt"));  // forgotten: no longer the program's to remove
  EXPECT_TRUE(folder.Holds("users.txt"));
  EXPECT_EQ(exit_cleanup::ChildrenNoted(), 0);
  EXPECT_EQ(exit_cleanup::WorkFilesNoted(), 0);
}

TEST(ExitCleanup, AChildThatEndedAndWasWaitedForIsNoLongerNoted) {
  const StartedChild child = StartChild({"true"}, "/", {});
  ASSERT_GT(child.pid, 0);
  EXPECT_EQ(exit_cleanup::ChildrenNoted(), 1);
  int exitCode = -1;
  EXPECT_EQ(Waiting(nullptr).ForExit(child.pid, exitCode), WaitEnd::kReady);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(exit_cleanup::ChildrenNoted(), 0);

  const StartedChild stopped = StartChild({"sleep", "600"}, "/", {});
  ASSERT_GT(stopped.pid, 0);
  EXPECT_EQ(EndChild(stopped.pid), 128 + SIGTERM);
  EXPECT_EQ(exit_cleanup::ChildrenNoted(), 0);
}

}  // namespace
}  // namespace scrivo
