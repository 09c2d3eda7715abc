// Which links the program follows to a file it writes: the user's, the folder owner's and
// root's, as the kernel's rule for sticky folders has it, at the end of the path and among its
// folders alike; another user's never.

#include "files/owned_links.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "../support/other_users.h"
#include "../support/temp_folder.h"
#include "files/file_replace.h"

namespace scrivo {
namespace {

using testing::AsUser;
using testing::kIntruder;
using testing::kUser;
using testing::MakeFile;
using testing::MakeFolder;
using testing::StateOf;
using testing::TempFolder;

TEST(FolderOf, AnswersForTheRootAndABareName) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {{"/x", "/"}, {"x", "."}, {"a/b", "a"}, {"/a/b", "/a"}, {"a/b/", "a/b"}};
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

// A link made by root and given to `owner`, as if that user had made it.
void LinkAs(uid_t owner, const std::string& target, const std::string& link) {
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
}

TEST(OwnedLinks, OnlyTheUsersTheFolderOwnersAndRootsLinksAreFollowed) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char* name;
    uid_t folderOwner;
    uid_t linkOwner;
    bool atTheEnd;  // else the link is a folder on the way
    bool followed;
  } cases[] = {
      {"the user's link", kUser, kUser, true, true},
      {"root's link", kUser, 0, true, true},
      {"the intruder's link in the user's folder", kUser, kIntruder, true, false},
      {"the intruder's link in his own folder", kIntruder, kIntruder, true, true},
      {"the intruder's folder link", kUser, kIntruder, false, false},
      {"the user's folder link", kIntruder, kUser, false, true},
  };
  for (const Case& c : cases) {
    TempFolder shared, home;
    MakeFolder(shared.path(), 01777, c.folderOwner);
    MakeFolder(home.path(), 0700, kUser);
    MakeFile(home / "notes.txt", "private\n", 0600, kUser);
    const std::string name = c.atTheEnd ? shared / "MEMO.SCV" : shared / "docs/notes.txt";
    if (c.atTheEnd) {
      LinkAs(c.linkOwner, home / "notes.txt", shared / "MEMO.SCV");
    } else {
      LinkAs(c.linkOwner, home.path(), shared / "docs");
    }
    EXPECT_TRUE(AsUser([&] {
      const FollowedPath followed = FollowOwnedLinks(name);
      const bool asExpected =
          c.followed ? followed.walk == LinkWalk::kFollowed && followed.path == home / "notes.txt"
                     : followed.walk == LinkWalk::kForeignLink;
      bool refusedLink = false;
      const int error = ReplaceFile(name, "the text\r\n", {}, &refusedLink);
      return asExpected && refusedLink == !c.followed && (error == 0) == c.followed;
    })) << c.name;
    EXPECT_EQ(StateOf(home / "notes.txt").bytes, c.followed ? "the text\r\n" : "private\n")
        << c.name;
  }
}

TEST(OwnedLinks, APathIsWalkedAsTheKernelWalksIt) {
  TempFolder folder;
  folder.MakeFolder("real/inner");
  ASSERT_EQ(symlink("real/inner", (folder / "short").c_str()), 0);
  ASSERT_EQ(symlink("loop", (folder / "loop").c_str()), 0);
  struct Case {
    std::string path;
    LinkWalk walk;
    std::string reached;
  } cases[] = {
      {folder / "short/file", LinkWalk::kFollowed, folder / "real/inner/file"},
      // ".." after a link is the parent of where the link led.
      {folder / "short/../x", LinkWalk::kFollowed, folder / "real/x"},
      {folder / "loop", LinkWalk::kLoop, ""},
      {folder / "none/file", LinkWalk::kFollowed, folder / "none/file"},
  };
  for (const Case& c : cases) {
    const FollowedPath followed = FollowOwnedLinks(c.path);
    EXPECT_EQ(followed.walk, c.walk) << c.path;
    EXPECT_EQ(followed.path, c.reached) << c.path;
  }
}

}  // namespace
}  // namespace scrivo
