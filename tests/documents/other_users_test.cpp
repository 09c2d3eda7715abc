// F2 and Alt/Z in a folder another user may write: his links are never followed, and a
// document's own name that he made hold another file is not written over without a question.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "../support/other_users.h"
#include "document_run.h"

namespace scrivo {
namespace {

using testing::AsIntruder;
using testing::AsUser;
using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::FileState;
using testing::kIntruder;
using testing::kUser;
using testing::MakeFile;
using testing::MakeFolder;
using testing::PopupText;
using testing::StateOf;
using testing::TempFolder;

constexpr std::string_view kSecret = "the user's own notes\r\n";

// The user's private folder with one file of his, and a shared folder of his that others may
// write (mode 0777 or 1777), where he works.
struct SharedFolders {
  explicit SharedFolders(EditorRun& run, mode_t sharedMode) : shared(run.folder.path()) {
    MakeFolder(home.path(), 0700, kUser);
    MakeFile(notes(), std::string(kSecret), 0600, kUser);
    MakeFolder(shared, sharedMode, kUser);
    run.folder.Write("define.scv", EnhancedModeSettings());
    chmod(run.folder.File("define.scv").c_str(), 0644);
  }
  std::string notes() const { return home.File("notes.txt"); }
  std::string File(std::string_view name) const { return shared + "/" + std::string(name); }

  TempFolder home;
  std::string shared;
};

// Goes on with `keys`; where they run out the first time, the screen is as `answer` finds
// it, and the keys it gives follow.
void ContinueWithAnswer(EditorRun& run, const KeyScript& keys,
                        const std::function<KeyScript()>& answer) {
  bool answered = false;
  run.machine.SetRefill([&] {
    if (answered) return KeyScript();
    answered = true;
    return answer();
  });
  run.Continue(keys);
  run.machine.SetRefill(nullptr);
}

bool ShowsAnotherFileQuestion(const EditorRun& run) {
  return PopupText(run, 1, 3, 53).find("That name holds another file since it was read!") !=
         std::string::npos;
}

// The intruder moves the document away and puts his link to the user's notes in its place.
void SwapForLink(const SharedFolders& folders, std::string_view name) {
  AsIntruder([&] {
    std::rename(folders.File(name).c_str(), folders.File("moved").c_str());
    symlink(folders.notes().c_str(), folders.File(name).c_str());
  });
}

TEST(OtherUsers, AZipSaveAfterTheNameBecameAnotherUsersLinkAsksAndNeverWritesThroughIt) {
  SKIP_UNLESS_ROOT();
  for (char answer : {'N', 'Y'}) {
    EditorRun run({"NOTES.SCV"});
    SharedFolders folders(run, 0777);
    MakeFile(folders.File("NOTES.SCV"), "old\r\n", 0600, kUser);
    const FileState notes = StateOf(folders.notes());
    EXPECT_TRUE(AsUser([&] {
      run.Run(KeyScript());
      run.state.document.ReplaceLine(1, "new");
      SwapForLink(folders, "NOTES.SCV");
      bool asked = false;
      ContinueWithAnswer(run, KeyScript().Key(scan::kAltZ), [&] {
        asked = ShowsAnotherFileQuestion(run);
        return KeyScript().Char(static_cast<std::uint8_t>(answer));
      });
      const bool refused = PopupText(run, 1, 4, 53).find(
                               ">>NOTES.SCV<< IS A LINK OF ANOTHER USER!") != std::string::npos;
      EXPECT_TRUE(asked) << run.Row(10);
      EXPECT_EQ(refused, answer == 'Y') << run.Row(11);
      return asked && refused == (answer == 'Y');
    })) << answer;
    EXPECT_EQ(StateOf(folders.notes()), notes) << answer;
    EXPECT_EQ(StateOf(folders.File("moved")).bytes, "old\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folders.File("NOTES.SCV")));
  }
}

TEST(OtherUsers, F2OverTheDocumentsOwnNameAfterASwapAsksAgainAndNeverWritesThroughTheLink) {
  SKIP_UNLESS_ROOT();
  EditorRun run({"NOTES.SCV"});
  SharedFolders folders(run, 0777);
  MakeFile(folders.File("NOTES.SCV"), "old\r\n", 0600, kUser);
  const FileState notes = StateOf(folders.notes());
  EXPECT_TRUE(AsUser([&] {
    run.Run(KeyScript());
    SwapForLink(folders, "NOTES.SCV");
    bool asked = false;
    ContinueWithAnswer(
        run, KeyScript().Key(scan::kF2).Text("NOTES.SCV").Char(ctrl::kEnter).Char('Y'), [&] {
          asked = ShowsAnotherFileQuestion(run);
          return KeyScript().Char('Y');
        });
    const bool refused = PopupText(run, 1, 4, 53).find(
                             ">>NOTES.SCV<< IS A LINK OF ANOTHER USER!") != std::string::npos;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(refused) << run.Row(11);
    return asked && refused;
  }));
  EXPECT_EQ(StateOf(folders.notes()), notes);
}

TEST(OtherUsers, ANameTheIntruderFilledWithAFileOfHisIsAskedForAndNoLeavesIt) {
  SKIP_UNLESS_ROOT();
  EditorRun run({"NOTES.SCV"});
  SharedFolders folders(run, 0777);
  MakeFile(folders.File("NOTES.SCV"), "old\r\n", 0600, kUser);
  EXPECT_TRUE(AsUser([&] {
    run.Run(KeyScript());
    AsIntruder([&] {
      std::rename(folders.File("NOTES.SCV").c_str(), folders.File("moved").c_str());
      MakeFile(folders.File("NOTES.SCV"), "his\r\n", 0666, kIntruder);
    });
    bool asked = false;
    ContinueWithAnswer(run, KeyScript().Key(scan::kAltZ), [&] {
      asked = ShowsAnotherFileQuestion(run);
      return KeyScript().Char('N');
    });
    EXPECT_TRUE(asked);
    return asked;
  }));
  const FileState his = StateOf(folders.File("NOTES.SCV"));
  EXPECT_EQ(his.bytes, "his\r\n");
  EXPECT_EQ(his.owner, kIntruder);
  EXPECT_EQ(his.mode & 07777, 0666u);
}

// The file the document was read from, and the one each save makes, are its own: no question.
TEST(OtherUsers, SavesOfAnUnchangedNameAskNothing) {
  SKIP_UNLESS_ROOT();
  EditorRun run({"NOTES.SCV"});
  SharedFolders folders(run, 0777);
  MakeFile(folders.File("NOTES.SCV"), "old\r\n", 0600, kUser);
  EXPECT_TRUE(AsUser([&] {
    run.Run(KeyScript());
    run.state.document.ReplaceLine(1, "new");
    run.Continue(KeyScript().Key(scan::kAltZ).Key(scan::kF2).Text("NOTES.SCV").Char(ctrl::kEnter)
                     .Char('Y').Key(scan::kAltZ));
    return true;
  }));
  EXPECT_EQ(StateOf(folders.File("NOTES.SCV")).bytes, "new\r\n\r\n");
}

// Links of another user's in a sticky folder, as /tmp is: to a file of the user's, and to a
// name in his folder that nothing holds yet. Neither is followed by F2.
TEST(OtherUsers, F2RefusesAnotherUsersLinkInAStickyFolderNamingTheReason) {
  SKIP_UNLESS_ROOT();
  struct Case {
    std::string target;  // in the user's home
    bool answerOverwrite;
  } cases[] = {{"notes.txt", true}, {".planted", false}};
  for (const Case& c : cases) {
    EditorRun run;
    SharedFolders folders(run, 01777);
    const std::string target = folders.home.File(c.target);
    const FileState before = StateOf(target);
    EXPECT_TRUE(AsUser([&] {
      run.Run(KeyScript());
      run.state.document.ReplaceLine(1, "the text");
      AsIntruder([&] { symlink(target.c_str(), folders.File("MEMO.SCV").c_str()); });
      KeyScript keys = KeyScript().Key(scan::kF2).Text("MEMO.SCV").Char(ctrl::kEnter);
      if (c.answerOverwrite) keys.Char('Y');
      run.Continue(keys);
      const bool refused = PopupText(run, 1, 4, 53).find(
                               ">>MEMO.SCV<< IS A LINK OF ANOTHER USER!") != std::string::npos;
      EXPECT_TRUE(refused) << run.Row(11);
      return refused;
    })) << c.target;
    EXPECT_EQ(StateOf(target), before) << c.target;
    EXPECT_EQ(StateOf(target).exists, c.target == "notes.txt");
  }
}

// The kernel's own rule: the user's links, and the folder owner's, are followed.
TEST(OtherUsers, TheUsersOwnLinkIsFollowed) {
  SKIP_UNLESS_ROOT();
  EditorRun run;
  SharedFolders folders(run, 01777);
  EXPECT_TRUE(AsUser([&] {
    run.Run(KeyScript());
    run.state.document.ReplaceLine(1, "the text");
    symlink(folders.notes().c_str(), folders.File("MEMO.SCV").c_str());
    run.Continue(KeyScript().Key(scan::kF2).Text("MEMO.SCV").Char(ctrl::kEnter).Char('Y'));
    return true;
  }));
  EXPECT_EQ(StateOf(folders.notes()).bytes, "the text\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folders.File("MEMO.SCV")));
}

}  // namespace
}  // namespace scrivo
