// The one way to replace a file: what each rule does with what the name holds, the mode the
// new file gets, and that a failing step, or a link put in place of the temporary, leaves the
// old file and no temporary behind, with a nameless temporary and with a named one.

#include "files/file_replace.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../support/temp_folder.h"
#include "platform/dos_errors.h"
#include "platform/posix_io.h"

namespace scrivo {
namespace {

namespace fs = std::filesystem;
using Target = ReplaceRules::Target;

// Hidden names are included, so comparing the whole set also reveals a temporary left behind. A
// set makes the comparison independent of the order in which the folder is read.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Finds a named temporary by its prefix; rfind with position 0 matches at the start of the name
// only. The result is empty when there is none, and also for a nameless temporary, which has no
// entry in the folder.
std::string TemporaryIn(const std::string& folder) {
  for (const std::string& name : Entries(folder)) {
    if (name.rfind(".scrivo-save-", 0) == 0) return name;
  }
  return {};
}

// Follows links, so for a link this is the mode of the file behind it. The mask drops the file
// type and keeps the permission and special bits; a failed stat leaves 0.
mode_t ModeOf(const std::string& path) {
  struct stat facts {};
  stat(path.c_str(), &facts);
  return facts.st_mode & 07777;
}

ReplaceRules Rules(Target target, bool nameless) {
  ReplaceRules rules;
  rules.target = target;
  rules.nameless = nameless;
  return rules;
}

// What stands under "name" before the replacement. The dangling link points to "later", which does
// not exist yet.
enum class Holds { kNothing, kPlainFile, kLinkToFile, kDanglingLink, kFolder };

// One starting state and rule, with what must be found afterwards. The link flag and the two texts
// together tell a replaced link from a link whose file was replaced.
struct TargetCase {
  const char* name;
  Holds holds;
  Target target;
  int error;
  bool staysLink;
  const char* nameReads;  // through the name afterwards ("" when it is no file)
  const char* realReads;  // the file "real" beside it
};

// Lets the test framework print a case by its name instead of dumping its bytes.
void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class ReplaceRule : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ReplaceRule, DoesWithTheNameWhatItSays) {
  const TargetCase& c = GetParam();
  // Both kinds of temporary must give the same outcome, so each round starts over in a fresh
  // folder.
  for (bool nameless : {true, false}) {
    SCOPED_TRACE(nameless ? "nameless" : "named");
    testing::TempFolder folder;
    folder.Write("real", "old");
    if (c.holds == Holds::kPlainFile) folder.Write("name", "old");
    if (c.holds == Holds::kLinkToFile) fs::create_symlink("real", folder / "name");
    if (c.holds == Holds::kDanglingLink) fs::create_symlink("later", folder / "name");
    if (c.holds == Holds::kFolder) folder.MakeFolder("name");

    EXPECT_EQ(ReplaceFile(folder / "name", "new", Rules(c.target, nameless)), c.error);
    EXPECT_EQ(fs::is_symlink(folder / "name"), c.staysLink);
    // The check follows links, so a link to a file is read through. A folder gives the empty
    // string without being read.
    EXPECT_EQ(fs::is_regular_file(folder / "name") ? folder.Read("name") : "", c.nameReads);
    EXPECT_EQ(folder.Read("real"), c.realReads);
    // Holds for refused replacements as well as for those that succeed.
    EXPECT_EQ(TemporaryIn(folder.path()), "");
  }
}

// The rules differ most on a link to "real". With kFileBehindLinks the link stays and "real" reads
// "new"; with kNameItself the link becomes a plain file and "real" keeps "old"; with kFreeName
// nothing changes and access is denied.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRule,
    ::testing::Values(
        TargetCase{"NewFile", Holds::kNothing, Target::kFileBehindLinks, 0, false, "new", "old"},
        TargetCase{"PlainFile", Holds::kPlainFile, Target::kFileBehindLinks, 0, false, "new",
                   "old"},
        TargetCase{"LinkKeptItsFileReplaced", Holds::kLinkToFile, Target::kFileBehindLinks, 0,
                   true, "new", "new"},
        TargetCase{"DanglingLinkMakesItsFile", Holds::kDanglingLink, Target::kFileBehindLinks,
                   0, true, "new", "old"},
        TargetCase{"LinkItselfReplaced", Holds::kLinkToFile, Target::kNameItself, 0, false,
                   "new", "old"},
        TargetCase{"FolderNeverReplaced", Holds::kFolder, Target::kFileBehindLinks,
                   dos_error::kAccessDenied, false, "", "old"},
        TargetCase{"FolderNeverReplacedByName", Holds::kFolder, Target::kNameItself,
                   dos_error::kAccessDenied, false, "", "old"},
        TargetCase{"FreeNameRefusesALink", Holds::kLinkToFile, Target::kFreeName,
                   dos_error::kAccessDenied, true, "old", "old"},
        TargetCase{"FreeNameRefusesAFile", Holds::kPlainFile, Target::kFreeName,
                   dos_error::kAccessDenied, false, "old", "old"},
        TargetCase{"FreeNameMakesTheFile", Holds::kNothing, Target::kFreeName, 0, false, "new",
                   "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileReplacement, TheNewFileGetsTheModeAsked) {
  // The mask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  struct Case {
    bool replacing;
    std::optional<mode_t> asked;
    mode_t got;
  };
  // A mode asked for wins in both situations and is not cut by the mask: under 027, 0604 would
  // otherwise end up as 0600. With none asked, a replaced file passes on its 0640 and a new file
  // gets the usual default, 0644 under a mask of 022.
  const Case cases[] = {{true, std::nullopt, 0640}, {true, 0600, 0600},
                        {false, std::nullopt, 0666 & ~mask}, {false, 0604, 0604}};
  for (const Case& c : cases) {
    testing::TempFolder folder;
    if (c.replacing) {
      folder.Write("file", "old");
      folder.SetMode("file", 0640);
    }
    ReplaceRules rules;
    rules.mode = c.asked;
    ASSERT_EQ(ReplaceFile(folder / "file", "new", rules), 0);
    EXPECT_EQ(ModeOf(folder / "file"), c.got) << c.replacing;
  }
}

// Whoever may write in the folder puts a link to a file of the user's, or a file of their
// own, where the named temporary was: neither takes the target's place nor gets its mode.
TEST(FileReplacement, ALinkInPlaceOfTheTemporaryIsNeverRenamedNorFollowed) {
  for (bool link : {true, false}) {
    testing::TempFolder folder;
    folder.Write("target", "old");
    folder.SetMode("target", 0640);
    folder.Write("victim", "victim's");
    // The victim's mode differs from the target's 0640, so a mode change that went through the
    // link would be noticed.
    folder.SetMode("victim", 0604);
    FileReplacement replacement;
    // The named kind is needed here, since only a temporary with an entry in the folder can be
    // swapped for something else.
    ASSERT_EQ(replacement.Begin(folder / "target", Rules(Target::kFileBehindLinks, false)), 0);
    const std::string temporary = TemporaryIn(folder.path());
    ASSERT_NE(temporary, "");
    ASSERT_TRUE(WriteAll(replacement.descriptor(), "new"));
    // The descriptor still refers to the file just written, but from here on its name leads
    // elsewhere. Commit has to notice this instead of renaming whatever the name now holds.
    fs::remove(folder / temporary);
    if (link) fs::create_symlink("victim", folder / temporary);
    if (!link) folder.Write(temporary, "theirs");

    EXPECT_EQ(replacement.Commit(), dos_error::kAccessDenied);
    EXPECT_FALSE(fs::is_symlink(folder / "target"));
    EXPECT_EQ(folder.Read("target"), "old");
    EXPECT_EQ(folder.Read("victim"), "victim's");
    EXPECT_EQ(ModeOf(folder / "victim"), 0604u);
    // What was put there is theirs: left as it is.
    EXPECT_EQ(link ? fs::is_symlink(folder / temporary) : folder.Read(temporary) == "theirs",
              true);
  }
}

TEST(FileReplacement, AFailingRenameLeavesWhatTheNameHeldAndNoTemporary) {
  for (bool nameless : {true, false}) {
    SCOPED_TRACE(nameless ? "nameless" : "named");
    testing::TempFolder folder;
    folder.Write("target", "old");
    FileReplacement replacement;
    ASSERT_EQ(replacement.Begin(folder / "target", Rules(Target::kFileBehindLinks, nameless)),
              0);
    ASSERT_TRUE(WriteAll(replacement.descriptor(), "new"));
    // The name becomes a folder with something in it: no rename can replace that.
    fs::remove(folder / "target");
    folder.MakeFolder("target");
    folder.Write("target/kept", "kept");
    // Only failure is required, not a certain code. The set compared below must hold the folder
    // alone, which shows that the temporary went too.
    EXPECT_NE(replacement.Commit(), 0);
    EXPECT_EQ(folder.Read("target/kept"), "kept");
    EXPECT_EQ(Entries(folder.path()), std::set<std::string>{"target"});

    // A free name that someone took meanwhile is not taken from them.
    FileReplacement work;
    // The name is still free here, so Begin succeeds. It is taken only before Commit, so a check
    // made in Begin alone would overwrite the other file.
    ASSERT_EQ(work.Begin(folder / "work", Rules(Target::kFreeName, nameless)), 0);
    ASSERT_TRUE(WriteAll(work.descriptor(), "new"));
    folder.Write("work", "theirs");
    EXPECT_EQ(work.Commit(), dos_error::kAccessDenied);
    EXPECT_EQ(folder.Read("work"), "theirs");
    // "target" is the folder left from the first half of this round. The extra parentheses keep
    // the macro from splitting its argument at the comma.
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"target", "work"}));
  }
}

TEST(FileReplacement, AnAbandonedOrUnbegunReplacementChangesNothing) {
  for (bool nameless : {true, false}) {
    testing::TempFolder folder;
    folder.Write("target", "old");
    {
      // The inner scope destroys the replacement after text was written but without a Commit, and
      // the destructor must then discard the temporary.
      FileReplacement replacement;
      ASSERT_EQ(replacement.Begin(folder / "target", Rules(Target::kFileBehindLinks, nameless)),
                0);
      ASSERT_TRUE(WriteAll(replacement.descriptor(), "new"));
    }
    EXPECT_EQ(folder.Read("target"), "old");
    EXPECT_EQ(Entries(folder.path()), std::set<std::string>{"target"});
  }
  // Without a Begin there is no file to commit, which is reported as an error code.
  FileReplacement never;
  EXPECT_EQ(never.Commit(), dos_error::kFileNotOpen);
}

}  // namespace
}  // namespace scrivo
