// The write in place: where the old text's copy lies, that no link steers the copy, and that a
// write refused halfway gives the file its old text back.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "../support/temp_folder.h"
#include "files/file_replace.h"
#include "files/in_place_write.h"
#include "platform/dos_errors.h"
#include "platform/unique_fd.h"

namespace scrivo {
namespace {

using testing::TempFolder;

TEST(InPlaceWrite, TheCopyIsNamedForTheProcessAndTheFile) {
  EXPECT_EQ(InPlaceCopyName("/s", "/docs/notes.txt", 0),
            "/s/inplace-" + std::to_string(getpid()) + "-notes.txt");
  EXPECT_EQ(InPlaceCopyName("/s", "/docs/notes.txt", 2),
            "/s/inplace-" + std::to_string(getpid()) + "-notes.txt.2");
}

// The text of a file written in place, with `oldText` kept in its copy first.
struct Files {
  TempFolder folder, state;
  std::string copies = state / "scrivo";
  std::string copy = copies + "/inplace-copy";
  UniqueFd target, staged;

  Files(std::string_view oldText, std::string_view newText) {
    folder.Write("doc.txt", oldText);
    folder.Write("staged", newText);
    std::filesystem::create_directory(copies);
    state.Write("scrivo/inplace-copy", oldText);
    target.reset(open(folder.File("doc.txt").c_str(), O_RDWR | O_CLOEXEC));
    staged.reset(open(folder.File("staged").c_str(), O_RDONLY | O_CLOEXEC));
  }
  int Write() { return WriteInPlace(target.get(), staged.get(), copy, copies, false); }
  bool NoCopyLeft() const { return std::filesystem::is_empty(copies); }
};

// The limit on a file's size stands for a disk that fills up while the new text goes in.
TEST(InPlaceWrite, AWriteRefusedHalfwayGivesTheFileItsOldTextBack) {
  const std::string oldText = "the old text\r\n";
  Files files(oldText, std::string(100000, 'n'));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  const int error = files.Write();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(error, dos_error::kWriteFault);
  EXPECT_EQ(files.folder.Read("doc.txt"), oldText);
  EXPECT_TRUE(files.NoCopyLeft());
}

TEST(InPlaceWrite, TheFileKeepsItsInodeAndTheCopyGoes) {
  Files files(std::string(70000, 'o'), "short");
  struct stat before {}, after {};
  fstat(files.target.get(), &before);
  EXPECT_EQ(files.Write(), dos_error::kNone);
  fstat(files.target.get(), &after);
  EXPECT_EQ(files.folder.Read("doc.txt"), "short");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(files.NoCopyLeft());
}

// A file with a second link is replaced in place, its old text first kept under the copy's
// name: a link planted there is never followed, another name is taken.
TEST(InPlaceWrite, ALinkUnderTheCopysNameIsNeverFollowed) {
  TempFolder folder, state, elsewhere;
  const std::string copies = state / "scrivo";
  folder.Write("doc.txt", "old text");
  ASSERT_EQ(link(folder.File("doc.txt").c_str(), folder.File("second.txt").c_str()), 0);
  elsewhere.Write("victim", "keep me");
  std::filesystem::create_directory(copies);
  const std::string planted = InPlaceCopyName(copies, folder.File("doc.txt"), 0);
  std::filesystem::create_symlink(elsewhere / "victim", planted);
  ReplaceRules rules;
  rules.inPlaceCopies = copies;
  EXPECT_EQ(ReplaceFile(folder.File("doc.txt"), "new text", rules), dos_error::kNone);
  EXPECT_EQ(folder.Read("second.txt"), "new text");
  EXPECT_EQ(elsewhere.Read("victim"), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copies),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace scrivo
