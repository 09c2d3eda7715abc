// The user dictionary behind links: another user's link is neither read nor written, and two
// updates through links to one dictionary lock the folder where it is replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "speller/spelling_results.h"
#include "../support/other_users.h"
#include "files/folder_lock.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::AsIntruder;
using testing::AsUser;
using testing::EditorRun;
using testing::FileState;
using testing::kUser;
using testing::MakeFile;
using testing::MakeFolder;
using testing::StartWith;
using testing::StateOf;
using testing::TempFolder;

// A started editor whose last run left these words on the list.
void StartChecked(EditorRun& run, const std::vector<std::string>& words) {
  StartWith(run, {"text"});
  for (std::size_t i = 0; i < words.size(); ++i) {
    Spelling(run.state).possibleErrors[static_cast<int>(i) + 1] = words[i];
  }
  Spelling(run.state).possibleErrorCount = static_cast<int>(words.size());
  Spelling(run.state).spellChecked = true;
}

KeyScript UpdateKeys() { return KeyScript().Key(scan::kAltX).Char('u').Char('Y'); }

TEST(DictionaryLinks, AnotherUsersLinkUnderTheDictionarysNameIsRefused) {
  SKIP_UNLESS_ROOT();
  EditorRun run;
  TempFolder home;
  MakeFolder(home.path(), 0700, kUser);
  MakeFile(home.File("notes.txt"), "private notes, not a word list\r\n", 0600, kUser);
  MakeFolder(run.folder.path(), 01777, kUser);
  const FileState before = StateOf(home.File("notes.txt"));
  EXPECT_TRUE(AsUser([&] {
    StartChecked(run, {"kiwi"});
    AsIntruder([&] {
      symlink(home.File("notes.txt").c_str(), run.folder.File("scuser.dic").c_str());
    });
    run.Continue(UpdateKeys());
    const bool refused = run.Text(18, 11, 41) == ">>SCUSER.DIC<< IS A LINK OF ANOTHER USER!";
    EXPECT_TRUE(refused) << run.Row(11);
    return refused;
  }));
  EXPECT_EQ(StateOf(home.File("notes.txt")), before);
  EXPECT_EQ(testing::FolderNamesOf(run.folder.path()), std::set<std::string>{"scuser.dic"});
}

// The second update, in another folder whose dictionary is a link to the same file, waits for
// the lock on the folder the file lies in; Esc gives up with the dictionary as it was.
TEST(DictionaryLinks, AnUpdateThroughALinkWaitsForTheLockWhereTheFileIsReplaced) {
  TempFolder shared;
  shared.Write("scuser.dic", "apple\r\n");
  EditorRun run;
  std::filesystem::create_symlink(shared.File("scuser.dic"), run.folder.File("scuser.dic"));
  FolderLock otherUpdate;  // as the update in another folder holds it
  ASSERT_EQ(otherUpdate.TryLock({shared.path()}), FolderLock::Outcome::kLocked);
  StartChecked(run, {"kiwi"});
  KeyScript keys = UpdateKeys();
  run.Continue(keys.Char(ctrl::kEscape));
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage("scuser.dic", 33));
  EXPECT_EQ(shared.Read("scuser.dic"), "apple\r\n");

  otherUpdate.Unlock();
  EditorRun after;
  std::filesystem::create_symlink(shared.File("scuser.dic"), after.folder.File("scuser.dic"));
  StartChecked(after, {"kiwi"});
  after.Continue(UpdateKeys());
  EXPECT_EQ(shared.Read("scuser.dic"), "apple\r\nkiwi\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(after.folder.File("scuser.dic")));
}

}  // namespace
}  // namespace scrivo
