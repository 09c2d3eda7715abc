// Files that a save by rename would change are written in place: a writable file in a folder
// the user may not write, a file with a second hard link, a shared file of another owner, a
// file of the user's in a group he is not in. Each keeps its permission bits, owner, group
// and links, and gets the new text; nothing is left beside it or in the folder of the old
// texts' copies.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "../support/other_users.h"
#include "document_run.h"

namespace scrivo {
namespace {

using testing::AsUser;
using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::FolderNames;
using testing::kIntruder;
using testing::kUser;
using testing::RunningAsRoot;
using testing::TempFolder;

constexpr std::string_view kOldText = "old text\r\nsecond line\r\n";
// The document after an X typed over the first character, saved by Alt/Z.
constexpr std::string_view kNewText = "Xld text\r\nsecond line\r\n\r\n";

// What makes a file the file it is, besides its bytes.
struct Identity {
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;
  friend bool operator==(const Identity&, const Identity&) = default;
};

void PrintTo(const Identity& identity, std::ostream* out) {
  *out << "inode " << identity.inode << " mode " << std::oct << identity.mode << std::dec
       << " owner " << identity.owner << ":" << identity.group << " links " << identity.links;
}

Identity IdentityOf(const std::string& path) {
  struct stat facts {};
  if (lstat(path.c_str(), &facts) != 0) return {};
  return Identity{facts.st_ino, facts.st_mode, facts.st_uid, facts.st_gid, facts.st_nlink};
}

struct Case {
  const char* kind;
  bool folderWritable;  // by the user who saves
  bool secondLink;      // OTHER.TXT is a second name of DOC.TXT
  bool anotherOwner;    // DOC.TXT is another user's
  bool anotherGroup;    // DOC.TXT is of a group the user is not in
  mode_t mode;
};

const Case kCases[] = {
    {"a writable file in a folder the user may not write", false, false, false, false, 0640},
    {"a file with a second hard link", true, true, false, false, 0604},
    {"a shared file of another owner", true, false, true, true, 0666},
    {"a file of the user's in another group", true, false, false, true, 0660},
};

// The user who saves: kUser when the test runs as root (which sets the files up), else the
// one running it.
uid_t Saver() { return RunningAsRoot() ? kUser : geteuid(); }

// The test's folder, with DOC.TXT and the settings, set up for `c`; true when it could be.
bool PrepareFolder(EditorRun& run, const Case& c, const TempFolder& state) {
  const uid_t saver = Saver();
  run.folder.Write("define.scv", EnhancedModeSettings());
  run.folder.Write("DOC.TXT", kOldText);
  const std::string doc = run.folder.File("DOC.TXT");
  chmod(doc.c_str(), c.mode);
  chmod(run.folder.File("define.scv").c_str(), 0644);
  if (c.secondLink && link(doc.c_str(), run.folder.File("OTHER.TXT").c_str()) != 0) return false;
  const uid_t fileOwner = c.anotherOwner ? kIntruder : saver;
  const gid_t fileGroup = c.anotherGroup ? kIntruder : saver;
  const uid_t folderOwner = c.folderWritable ? saver : 0;
  if (RunningAsRoot()) {
    if (chown(doc.c_str(), fileOwner, fileGroup) != 0) return false;
    if (chown(run.folder.path().c_str(), folderOwner, folderOwner) != 0) return false;
    if (chown(state.path().c_str(), saver, saver) != 0) return false;
  }
  return chmod(run.folder.path().c_str(), c.folderWritable ? 0755 : 0555) == 0;
}

// The names in the folder of the old texts' copies.
std::set<std::string> CopiesLeft(const TempFolder& state) {
  const std::string copies = state / "scrivo";
  return std::filesystem::exists(copies) ? FolderNames(copies) : std::set<std::string>{};
}

// Runs `body` as the user who saves.
bool AsSaver(const std::function<bool()>& body) { return RunningAsRoot() ? AsUser(body) : body(); }

TEST(InPlaceSave, TheFileKeepsItsModeOwnerGroupAndLinks) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    if ((c.anotherOwner || c.anotherGroup) && !RunningAsRoot()) {
      std::printf("skipped \"%s\": only root can give a file to another user\n", c.kind);
      continue;
    }
    TempFolder state;
    EditorRun run({"\"DOC.TXT\""}, {{"XDG_STATE_HOME", state.path()}});
    ASSERT_TRUE(PrepareFolder(run, c, state));
    const std::string doc = run.folder.File("DOC.TXT");
    const Identity before = IdentityOf(doc);
    const std::set<std::string> names = FolderNames(run.folder.path());
    EXPECT_TRUE(AsSaver([&] {
      run.Run(KeyScript().Char('X').Key(scan::kAltZ));
      return run.machine.BeepCount() == 0;
    })) << run.Row(11);
    EXPECT_EQ(run.folder.Read("DOC.TXT"), kNewText);
    EXPECT_EQ(IdentityOf(doc), before);
    if (c.secondLink) {
      EXPECT_EQ(run.folder.Read("OTHER.TXT"), kNewText);
    }
    EXPECT_EQ(FolderNames(run.folder.path()), names);
    // The old text's copy is gone once the new text is on the disk.
    EXPECT_EQ(CopiesLeft(state), std::set<std::string>{});
    chmod(run.folder.path().c_str(), 0755);
  }
}

}  // namespace
}  // namespace scrivo
