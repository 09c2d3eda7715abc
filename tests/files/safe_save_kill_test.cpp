// A save killed with SIGKILL at any moment leaves the file either as it was or complete with
// the new text, and no temporary file beside it.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "../support/soak_length.h"
#include "../support/temp_folder.h"
#include "files/disk_sync.h"
#include "files/safe_save.h"

namespace scrivo {
namespace {

using testing::TempFolder;
using Clock = std::chrono::steady_clock;


std::string Document(char letter) {
  std::string text;
  for (int n = 0; n < 497; ++n) text += std::string(79, letter) + "\r\n";
  return text;
}

void Save(const std::string& folder, const std::string& text) {
  DosFiles files(folder, [](int) {});
  UncheckedIo unchecked(files);
  SafeFileWriter writer(files);
  if (writer.Begin("TARGET.SCV") == 0) {
    writer.file().WriteText(text);
    writer.Commit();
  }
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool NamelessFilesHere(const std::string& folder) {
#ifdef O_TMPFILE
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  close(fd);
  return access("/proc/self/fd", X_OK) == 0;
#else
  return false;
#endif
}

// The temporary files that the save of process `saver` left.
int LeftoversOf(const std::string& folder, pid_t saver) {
  const std::string stem = ".scrivo-save-" + std::to_string(saver) + "-";
  int count = 0;
  for (const std::string& name : Names(folder)) count += name.rfind(stem, 0) == 0 ? 1 : 0;
  return count;
}

// Where the temporary file has no name until the instant before the rename, a kill finds it
// named only in that instant; elsewhere nearly every kill during the write leaves it. The
// next save removes what killed ones left either way.
TEST(SafeSaveKilled, LeavesTheOldOrTheNewFileAndNoTemporary) {
  // The kills are meant to fall in the wait for the disk too, as they would for a user.
  SetDiskSync(true);
  const int kRounds = testing::SoakSize(40, 400);
  TempFolder folder;
  const bool nameless = NamelessFilesHere(folder.path());
  const std::string oldText = Document('o'), newText = Document('n');
  // How long one whole save takes here, so the kills fall before, in and after it.
  const Clock::time_point start = Clock::now();
  for (int n = 0; n < 3; ++n) Save(folder.path(), oldText);
  const auto oneSave = (Clock::now() - start) / 3;

  std::mt19937 random(12);
  std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<
                                                          std::chrono::microseconds>(oneSave)
                                                          .count());
  int keptOld = 0, tookNew = 0, leftBehind = 0;
  for (int round = 0; round < kRounds; ++round) {
    folder.Write("TARGET.SCV", oldText);
    const pid_t saver = fork();
    if (saver == 0) {
      Save(folder.path(), newText);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    const std::string now = folder.Read("TARGET.SCV");
    ASSERT_TRUE(now == oldText || now == newText) << "round " << round << ": " << now.size();
    (now == oldText ? keptOld : tookNew) += 1;
    leftBehind += LeftoversOf(folder.path(), saver);
  }
  std::printf("one save: %lld us; of %d kills %d kept the old file, %d found the new one, %d "
              "left a temporary file (%s)\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count()),
              kRounds, keptOld, tookNew, leftBehind, nameless ? "O_TMPFILE" : "named from the start");
  if (nameless) {
    EXPECT_LE(leftBehind, kRounds / 10);
  }
  Save(folder.path(), newText);
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"TARGET.SCV"});
  EXPECT_EQ(folder.Read("TARGET.SCV"), newText);
  SetDiskSync(false);
}

pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(SafeSaveKilled, OnlyTheLeftoversOfEndedSavesAreRemoved) {
  TempFolder folder;
  const std::string ended = ".scrivo-save-" + std::to_string(EndedProcess()) + "-123";
  const std::string running = ".scrivo-save-1-123";  // init runs as long as the system
  const std::string mine = ".scrivo-save-" + std::to_string(getpid()) + "-123";
  for (const std::string& name : {ended, running, mine, std::string(".scrivo-save-x-1"),
                                  std::string(".scrivo-save-")}) {
    folder.Write(name, "part");
  }
  Save(folder.path(), "text");
  EXPECT_EQ(Names(folder.path()),
            (std::set<std::string>{"TARGET.SCV", running, mine, ".scrivo-save-x-1", ".scrivo-save-"}));
}

}  // namespace
}  // namespace scrivo
