// Work files in a folder someone else prepared: the name is freed of a link or the user's
// leftover and nothing else, the file is made new and private, read back only as a plain
// file of the user's; no reader takes a device; and the folder lock keeps a second process
// out until the first lets go.

#include "files/work_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "files/folder_lock.h"
#include "files/safe_save.h"
#include "files/text_reader.h"

namespace scrivo {
namespace {

using testing::TempFolder;

const std::string kSecret = "secret\r\n";

// Uses lstat, so a link counts even when its target is missing. A name that does not exist gives
// false, like a plain file.
bool IsLink(const std::string& path) {
  struct stat facts;
  return lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode);
}

struct Fixture {
  // DosFiles gets a handler that fails the running test whenever it is called.
  Fixture() : files(folder.path(), [](int) { FAIL() << "unchecked failure"; }) {
    elsewhere.Write("victim", kSecret);
  }
  // The target need not exist. ASSERT_EQ leaves only this function when it fails, so the calling
  // test goes on.
  void Link(const std::string& name, const std::string& target) const {
    ASSERT_EQ(symlink(target.c_str(), folder.File(name).c_str()), 0);
  }
  // The folders must stay declared before `files`: members are built in this order, and `files`
  // takes its path from `folder`.
  TempFolder folder, elsewhere;
  DosFiles files;
};

TEST(WorkFile, TheNameIsFreedOfALinkOrALeftoverAndOfNothingElse) {
  struct Case {
    const char* name;
    std::function<bool(Fixture&)> prepare;  // false: cannot be made here
    int error;
    bool readOnly;
    // True when the name is free afterwards, and so also where nothing was there to begin with.
    bool removed;
  } cases[] = {
      {"nothing there", [](Fixture&) { return true; }, 0, false, true},
      {"a link to another file",
       [](Fixture& f) {
         f.Link("work.tmp", f.elsewhere.File("victim"));
         return true;
       },
       0, false, true},
      {"a link to nothing",
       [](Fixture& f) {
         // A check that follows links would report this name as free, although the link still
         // occupies it.
         f.Link("work.tmp", f.elsewhere.File("missing"));
         return true;
       },
       0, false, true},
      {"a leftover of the user's",
       [](Fixture& f) {
         f.folder.Write("work.tmp", "old");
         return true;
       },
       0, false, true},
      {"a read-only file",
       [](Fixture& f) {
         f.folder.Write("work.tmp", "old");
         // Deleting a name needs write permission on the folder, not on the file, so the system
         // would not stop it here: the refusal has to come from a look at the mode.
         f.folder.SetMode("work.tmp", 0444);
         return true;
       },
       5, true, false},
      {"another user's file",
       [](Fixture& f) {
         f.folder.Write("work.tmp", "old");
         // Only root can give a file away. Otherwise this returns false and the loop skips the
         // case.
         return geteuid() == 0 && chown(f.folder.File("work.tmp").c_str(), 65534, 65534) == 0;
       },
       5, false, false},
      {"a folder",
       [](Fixture& f) {
         f.folder.MakeFolder("work.tmp");
         return true;
       },
       5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (!c.prepare(f)) {
      std::cout << "skipped (needs root): " << c.name << "\n";
      continue;
    }
    // Starts as the opposite of the expected value, so a call that leaves the flag unset fails in
    // every case.
    bool readOnly = !c.readOnly;
    // The prepared entries are named in lower case, so the call must also match the DOS name to
    // the name on disk.
    EXPECT_EQ(ClearWorkFileName(f.files, "WORK.TMP", &readOnly), c.error);
    EXPECT_EQ(readOnly, c.readOnly);
    struct stat facts;
    // With stat, a dangling link left in place would pass as removed.
    EXPECT_EQ(lstat(f.folder.File("work.tmp").c_str(), &facts) != 0, c.removed);
    EXPECT_EQ(f.elsewhere.Read("victim"), kSecret);
  }
}

TEST(WorkFile, IsMadeNewAndPrivateNeverThroughALink) {
  Fixture f;
  f.Link("work.tmp", f.elsewhere.File("victim"));
  TextFile file(f.files);
  // The link is still in place here: CreateWorkFile has to get rid of it itself, without a call to
  // ClearWorkFileName by the test.
  ASSERT_EQ(CreateWorkFile(file, f.files, "work.tmp"), 0);
  ASSERT_EQ(file.WriteLine("mine"), 0);
  ASSERT_EQ(file.CloseFile(), 0);
  EXPECT_EQ(f.elsewhere.Read("victim"), kSecret);
  EXPECT_EQ(f.folder.Read("work.tmp"), "mine\r\n");
  struct stat facts;
  // lstat is needed because stat would describe the target if the link were still there.
  ASSERT_EQ(lstat(f.folder.File("work.tmp").c_str(), &facts), 0);
  EXPECT_TRUE(S_ISREG(facts.st_mode));
  EXPECT_EQ(facts.st_mode & 0777, 0600u);

  RemoveWorkFile(f.files, "work.tmp");
  EXPECT_FALSE(f.folder.Holds("work.tmp"));
}

TEST(WorkFile, IsReadBackOnlyAsAPlainFileOfTheUsers) {
  Fixture f;
  f.Link("link.tmp", f.elsewhere.File("victim"));
  f.folder.Write("mine.tmp", kSecret);
  f.folder.Write("theirs.tmp", kSecret);
  // The content equals that of mine.tmp, so the owner is the only difference. Without root the
  // file stays the user's, and its checks are skipped below.
  const bool otherUser =
      geteuid() == 0 && chown(f.folder.File("theirs.tmp").c_str(), 65534, 65534) == 0;
  UncheckedIo unchecked(f.files);
  TextFile file(f.files);
  TextReader reader(f.files);
  EXPECT_EQ(file.OpenWorkFileForReading("mine.tmp"), 0);
  EXPECT_EQ(reader.OpenWorkFileForReading("mine.tmp"), 0);
  EXPECT_EQ(file.OpenWorkFileForReading("link.tmp"), 5);
  EXPECT_EQ(reader.OpenWorkFileForReading("link.tmp"), 5);
  if (otherUser) {
    EXPECT_NE(file.OpenWorkFileForReading("theirs.tmp"), 0);
    EXPECT_NE(reader.OpenWorkFileForReading("theirs.tmp"), 0);
  }
  // Documents and word lists may still be links.
  EXPECT_EQ(file.OpenForReading("link.tmp"), 0);
  // The very link refused above opens here, so that refusal came from the stricter work file rule
  // and not from a broken link.
  EXPECT_EQ(reader.OpenForReading("link.tmp"), 0);

  // Removal takes the link and leaves its target alone.
  RemoveWorkFile(f.files, "link.tmp");
  EXPECT_FALSE(IsLink(f.folder.File("link.tmp")));
  EXPECT_EQ(f.elsewhere.Read("victim"), kSecret);
}

// Before, the buffered reader of the word lists opened /dev/zero and read it for ever.
TEST(WorkFile, NoReaderTakesADevice) {
  Fixture f;
  // Ordinary opening follows links, as the test before shows, so the error must come from what the
  // link leads to.
  f.Link("zero.dic", "/dev/zero");
  UncheckedIo unchecked(f.files);
  TextReader reader(f.files);
  EXPECT_EQ(reader.OpenForReading("zero.dic"), 5);
  TextFile file(f.files);
  EXPECT_EQ(file.OpenForReading("zero.dic"), 5);
}

TEST(WorkFile, ANewFileThatFindsItsNameTakenMeanwhileReplacesNothing) {
  Fixture f;
  SafeFileWriter writer(f.files);
  UncheckedIo unchecked(f.files);
  ASSERT_EQ(writer.BeginNew("backup.tmp"), 0);
  ASSERT_EQ(writer.file().WriteLine("mine"), 0);
  // symlink fails on an existing name, so this also shows that BeginNew leaves backup.tmp absent
  // until Commit.
  f.Link("backup.tmp", f.elsewhere.File("victim"));  // planted between the two
  // A plain rename would silently replace the planted link, so Commit must notice that the name
  // has been taken.
  EXPECT_EQ(writer.Commit(), 5);
  EXPECT_TRUE(IsLink(f.folder.File("backup.tmp")));
  EXPECT_EQ(f.elsewhere.Read("victim"), kSecret);

  SafeFileWriter fresh(f.files);
  EXPECT_NE(fresh.BeginNew("backup.tmp"), 0);  // the name is not free
  // Removes the link itself; the same writer can then begin again after its failed start.
  ASSERT_EQ(unlink(f.folder.File("backup.tmp").c_str()), 0);
  ASSERT_EQ(fresh.BeginNew("backup.tmp"), 0);
  ASSERT_EQ(fresh.file().WriteLine("mine"), 0);
  ASSERT_EQ(fresh.Commit(), 0);
  EXPECT_EQ(f.folder.Read("backup.tmp"), "mine\r\n");
  struct stat facts;
  ASSERT_EQ(stat(f.folder.File("backup.tmp").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

TEST(FolderLock, KeepsASecondProcessOutUntilTheFirstLetsGo) {
  TempFolder one, two;
  FolderLock lock;
  // The same folder named twice is held once, not waited for.
  ASSERT_EQ(lock.TryLock({one.path(), two.path(), one.path() + "/."}), FolderLock::Outcome::kLocked);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  // Empties the stdio buffers before the fork, so the child does not inherit a copy of pending
  // output.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    lock.Unlock();  // the copies of the parent's descriptors, not the parent's lock
    FolderLock other;
    // Held by the parent: busy, and nothing is left held.
    const bool busy = other.TryLock({two.path()}) == FolderLock::Outcome::kBusy && !other.held();
    // The child reports over the pipe, since a failed expectation in its own process would not
    // reach the parent's test result.
    char byte = busy ? 'b' : 'x';
    [[maybe_unused]] ssize_t put = write(ready[1], &byte, 1);
    // Blocks until the parent has unlocked and written its byte. Without this wait the second
    // TryLock could run too early and find the folders still held.
    [[maybe_unused]] ssize_t got = read(release[0], &byte, 1);
    // The exit status carries the second result, and _exit keeps the child from running the rest
    // of the tests. Both folders are asked for, so the parent must have let go of each.
    _exit(other.TryLock({two.path(), one.path()}) == FolderLock::Outcome::kLocked ? 0 : 1);
  }
  char answer = 0;
  // Waits for the child's first attempt, so the parent still holds the lock while that attempt is
  // made.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'b');
  // Must come before the write below, which sends the child into its second attempt.
  lock.Unlock();
  const char go = 'g';
  ASSERT_EQ(write(release[1], &go, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal fails here too, not only one that exits with 1.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The temporary folder lives until the end of the full expression, so its parent path exists
  // during the call and only the last part is missing. That must be told apart from kBusy.
  EXPECT_EQ(lock.TryLock({TempFolder().path() + "/missing"}), FolderLock::Outcome::kUnlockable);
}

}  // namespace
}  // namespace scrivo
