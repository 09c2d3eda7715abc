// The state folder: made private where it is missing, $XDG_STATE_HOME before ~/.local/state,
// and never one that another user's link leads to or that is not the user's.

#include "files/user_state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/other_users.h"
#include "../support/temp_folder.h"

namespace scrivo {
namespace {

using testing::TempFolder;
using testing::AsUser, testing::MakeFolder, testing::kIntruder, testing::kUser;

// The Environment gets just the variables a test names, so a case can leave HOME or XDG_STATE_HOME
// out altogether.
Environment WithVariables(std::map<std::string, std::string> variables) {
  return Environment(std::move(variables), {});
}

// Gives 0 when the path cannot be read, so a missing folder fails a comparison with 0700. The mask
// keeps the setuid, setgid and sticky bits, which must be clear as well.
mode_t ModeOf(const std::string& path) {
  struct stat facts {};
  return stat(path.c_str(), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

TEST(UserStateFolder, IsMadePrivateUnderTheHomeFolderOrXdgStateHome) {
  TempFolder home, state;
  // Nothing exists under the home folder yet, so this one call has to make all three levels, and
  // the parents must come out as private as the last.
  EXPECT_EQ(UserStateFolder(WithVariables({{"HOME", home.path()}})),
            home.path() + "/.local/state/scrivo");
  EXPECT_EQ(ModeOf(home / ".local"), 0700u);
  EXPECT_EQ(ModeOf(home / ".local/state"), 0700u);
  EXPECT_EQ(ModeOf(home / ".local/state/scrivo"), 0700u);
  EXPECT_EQ(UserStateFolder(WithVariables({{"HOME", home.path()}, {"XDG_STATE_HOME", state.path()}})),
            state.path() + "/scrivo");
  // A relative XDG_STATE_HOME is no place, by the rules of the variable.
  EXPECT_EQ(UserStateFolder(WithVariables({{"HOME", home.path()}, {"XDG_STATE_HOME", "rel"}})),
            home.path() + "/.local/state/scrivo");
  // With no absolute path to start from, the answer is an empty string, not a path under the
  // current folder.
  EXPECT_EQ(UserStateFolder(WithVariables({})), "");
  EXPECT_EQ(UserStateFolder(WithVariables({{"HOME", "relative/home"}})), "");
}

TEST(UserStateFolder, FollowsTheUsersOwnLinkAndNoOneElses) {
  SKIP_UNLESS_ROOT();
  for (const uid_t linkOwner : {kUser, kIntruder}) {
    SCOPED_TRACE(linkOwner);
    TempFolder home, elsewhere;
    MakeFolder(home.path(), 0755, kUser);
    // The target is the same in both rounds, the intruder's and open to all, so only the owner of
    // the link can decide the result.
    MakeFolder(elsewhere.path(), 0777, kIntruder);
    ASSERT_EQ(symlink(elsewhere.path().c_str(), (home / ".local").c_str()), 0);
    // lchown changes the link itself; chown would follow it and change the owner of the target.
    ASSERT_EQ(lchown((home / ".local").c_str(), linkOwner, linkOwner), 0);
    // For the user's own link the path comes back resolved, through the target and not through
    // ~/.local.
    const std::string expected = linkOwner == kUser ? elsewhere.path() + "/state/scrivo" : "";
    EXPECT_TRUE(AsUser([&] {
      return UserStateFolder(WithVariables({{"HOME", home.path()}})) == expected;
    }));
    // An empty answer alone would not show that nothing was made before the refusal, so the target
    // is searched too.
    EXPECT_EQ(TempFolder::Exists(elsewhere / "state"), linkOwner == kUser)
        << "a folder made through another user's link";
  }
}

TEST(UserStateFolder, IsNoneWhenTheFolderIsAnotherUsers) {
  SKIP_UNLESS_ROOT();
  TempFolder home;
  MakeFolder(home.path(), 0755, kUser);
  home.MakeFolder(".local/state/scrivo");
  for (const char* folder : {".local", ".local/state"}) MakeFolder(home / folder, 0755, kUser);
  // Mode 0777 would let the user write here, so the refusal must come from the owner.
  MakeFolder(home / ".local/state/scrivo", 0777, kIntruder);
  EXPECT_TRUE(AsUser([&] { return UserStateFolder(WithVariables({{"HOME", home.path()}})).empty(); }));
  // The same folder, the user's own, is taken.
  MakeFolder(home / ".local/state/scrivo", 0700, kUser);
  EXPECT_TRUE(AsUser([&] {
    return UserStateFolder(WithVariables({{"HOME", home.path()}})) == home / ".local/state/scrivo";
  }));
}

}  // namespace
}  // namespace scrivo
