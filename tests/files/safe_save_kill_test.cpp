// A save killed with SIGKILL at any moment leaves the file either as it was or complete with
// the new text, and no temporary file beside it.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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
#include <vector>

#include "../support/soak_length.h"
#include "../support/temp_folder.h"
#include "files/disk_sync.h"
#include "files/safe_save.h"
#include "platform/unique_fd.h"

namespace scrivo {
namespace {

using testing::TempFolder;
using Clock = std::chrono::steady_clock;


std::string Document(char letter) {
  std::string text;
  for (int n = 0; n < 497; ++n) text += std::string(79, letter) + "\r\n";
  return text;
}

// `copies`: where the old text of a file written in place is kept meanwhile.
void Save(const std::string& folder, const std::string& text, const std::string& copies = {}) {
  DosFiles files(folder, [](int) {});
  UncheckedIo unchecked(files);
  SafeFileWriter writer(files);
  writer.KeepOldTextIn(copies);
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
  // How many kills fall in the instant the temporary has a name depends on how busy the
  // machine is; what holds on any machine is that it has none while the text is written.
  if (nameless) {
    DosFiles files(folder.path(), [](int) {});
    UncheckedIo unchecked(files);
    SafeFileWriter writer(files);
    ASSERT_EQ(writer.Begin("TARGET.SCV"), 0);
    writer.file().WriteText(newText);
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"TARGET.SCV"});
    ASSERT_EQ(writer.Commit(), 0);
  }
  Save(folder.path(), newText);
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"TARGET.SCV"});
  EXPECT_EQ(folder.Read("TARGET.SCV"), newText);
  SetDiskSync(false);
}

// What a killed write in place left: the file's text, and the copies of the old text that
// stand in the copies' folder (a copy gets its name only once it is complete; a temporary of
// its own safe replace, which a later one removes, is no copy), with their modes.
struct InPlaceLeft {
  std::string text;
  std::vector<std::string> copies;
  std::set<mode_t> copyModes;
};

InPlaceLeft LeftBy(const TempFolder& folder, const TempFolder& copies) {
  InPlaceLeft left;
  left.text = folder.Read("TARGET.SCV");
  namespace fs = std::filesystem;
  std::error_code none;
  for (const auto& entry : fs::recursive_directory_iterator(copies.path(), none)) {
    if (!entry.is_regular_file() || entry.path().filename().string().rfind("inplace-", 0) != 0) {
      continue;
    }
    left.copies.push_back(copies.Read(fs::relative(entry.path(), copies.path()).string()));
    struct stat facts {};
    if (lstat(entry.path().c_str(), &facts) == 0) left.copyModes.insert(facts.st_mode & 07777);
  }
  return left;
}

// A text long enough that a kill can fall in the middle of its write.
std::string LongText(char letter) {
  std::string text;
  while (text.size() < (std::size_t{4} << 20)) text += std::string(79, letter) + "\r\n";
  return text;
}

// Waits until the file's first byte is `letter` (the write in place has begun) or the saver
// has ended, whichever comes first.
void WaitForTheWrite(const std::string& path, char letter, pid_t saver) {
  const UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  char first = 0;
  while (file.valid() && !(pread(file.get(), &first, 1, 0) == 1 && first == letter)) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(saver), &ended, WEXITED | WNOHANG | WNOWAIT) != 0) return;
    if (ended.si_pid == saver) return;
  }
}

// A file with a second name is written in place, so that both names keep one file. A kill at
// any moment of it leaves the new text, or the old one, whole, in the file or in its copy.
// Half the kills fall at a random moment of a save, half as soon as the file's first byte
// changed, in the middle of the write.
TEST(SafeSaveKilled, AWriteInPlaceLeavesTheOldTextOrTheNewOneWhole) {
  // The kills are meant to fall in the waits for the disk too.
  SetDiskSync(true);
  const int kRounds = testing::SoakSize(40, 400);
  TempFolder folder, copies;
  const std::string copiesFolder = copies / "scrivo";
  std::filesystem::create_directory(copiesFolder);
  const std::string oldText = LongText('o'), newText = LongText('n');
  folder.Write("TARGET.SCV", oldText);
  ASSERT_EQ(link(folder.File("TARGET.SCV").c_str(), folder.File("SECOND.SCV").c_str()), 0);
  const Clock::time_point start = Clock::now();
  for (int n = 0; n < 3; ++n) Save(folder.path(), oldText, copiesFolder);
  const auto oneSave = (Clock::now() - start) / 3;
  ASSERT_TRUE(LeftBy(folder, copies).copies.empty());

  std::mt19937 random(35);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count());
  int keptOld = 0, tookNew = 0, torn = 0;
  for (int round = 0; round < kRounds; ++round) {
    folder.Write("SECOND.SCV", oldText);  // through the link both names share
    std::filesystem::remove_all(copiesFolder);
    std::filesystem::create_directory(copiesFolder);
    const pid_t saver = fork();
    if (saver == 0) {
      Save(folder.path(), newText, copiesFolder);
      _exit(0);
    }
    if (round % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    } else {
      WaitForTheWrite(folder.File("TARGET.SCV"), 'n', saver);
    }
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    const InPlaceLeft left = LeftBy(folder, copies);
    ASSERT_TRUE(folder.Read("SECOND.SCV") == left.text) << "round " << round;
    for (const std::string& copy : left.copies) {
      ASSERT_TRUE(copy == oldText) << "round " << round << ": a copy of " << copy.size();
    }
    ASSERT_TRUE(left.copyModes.empty() || left.copyModes == std::set<mode_t>{0600});
    const bool whole = left.text == oldText || left.text == newText;
    ASSERT_TRUE(whole || !left.copies.empty()) << "round " << round << ": " << left.text.size();
    (left.text == oldText ? keptOld : left.text == newText ? tookNew : torn) += 1;
  }
  std::printf("one save in place: %lld us; of %d kills %d kept the old text, %d found the new "
              "one, %d found the file half written and its old text in the copy\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::microseconds>(oneSave).count()),
              kRounds, keptOld, tookNew, torn);
  SetDiskSync(false);
  struct stat facts {};
  ASSERT_EQ(stat(folder.File("TARGET.SCV").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_nlink, 2u);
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
