// The emergency snapshot and its copy, which a signal handler writes: the document format,
// a new file every time, and the next folder when one cannot take it.

#include "platform/emergency_snapshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

using testing::TempFolder;

// The path of the copy, or an empty string when none was written.
std::string Written(const SnapshotPage& page) {
  char path[kSnapshotPathBytes + 128];
  return WriteSnapshotCopy(page, path, sizeof path) ? std::string(path) : std::string();
}

SnapshotPage PageIn(const std::string& folder) {
  SnapshotPage page;
  page.SetLine(1, "Dear Ann,");
  page.SetLine(3, "\x82t\xE9");
  page.SetBaseName("LETTER.SCV");
  page.SetFolder(0, folder);
  return page;
}

TEST(EmergencySnapshot, TheCopyHoldsTheLinesInTheDocumentFormat) {
  TempFolder folder;
  SnapshotPage page = PageIn(folder.path());
  page.SetLine(4, std::string(90, 'w'));  // longer than a line holds
  EXPECT_EQ(Written(page), folder / "LETTER.SCV.save");
  EXPECT_EQ(folder.Read("LETTER.SCV.save"),
            "Dear Ann,\r\n\r\n\x82t\xE9\r\n" + std::string(81, 'w') + "\r\n");
}

TEST(EmergencySnapshot, TheCopyIsAlwaysANewFile) {
  TempFolder folder;
  folder.Write("LETTER.SCV.save", "older");
  folder.Write("LETTER.SCV.save.1", "old");
  // The link's target does not exist, so opening the name through the link would create
  // "elsewhere". The name itself counts as taken, and the copy moves on to ".3".
  ASSERT_EQ(symlink(folder.File("elsewhere").c_str(), folder.File("LETTER.SCV.save.2").c_str()), 0);
  EXPECT_EQ(Written(PageIn(folder.path())), folder / "LETTER.SCV.save.3");
  EXPECT_EQ(folder.Read("LETTER.SCV.save"), "older");
  EXPECT_EQ(folder.Read("LETTER.SCV.save.1"), "old");
  EXPECT_FALSE(folder.Holds("elsewhere"));  // never written through a link
  EXPECT_EQ(folder.Read("LETTER.SCV.save.3"), "Dear Ann,\r\n\r\n\x82t\xE9\r\n");
}

TEST(EmergencySnapshot, AFolderThatCannotTakeTheCopyGivesWayToTheNext) {
  TempFolder home, temporary;
  // Folders are tried in the order of their index, and the first one here does not exist. The
  // second ends in a slash, which must not be doubled in the path.
  SnapshotPage page = PageIn(home.File("gone"));
  page.SetFolder(1, home.path() + "/");
  EXPECT_EQ(Written(page), home / "LETTER.SCV.save");

  // Index 1 stays unset and has to be passed over on the way to index 2.
  SnapshotPage last = PageIn(home.File("gone"));
  last.SetFolder(2, temporary.path());
  EXPECT_EQ(Written(last), temporary / "LETTER.SCV.save");
  struct stat facts;
  ASSERT_EQ(stat(temporary.File("LETTER.SCV.save").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);  // a shared folder: for its owner only

  SnapshotPage nowhere = PageIn(home.File("gone"));
  EXPECT_EQ(Written(nowhere), "");
}

// A name and a usable folder are not enough: without lines no file is created, and Clear brings a
// filled page back to that state.
TEST(EmergencySnapshot, AnEmptyPageWritesNothing) {
  TempFolder folder;
  SnapshotPage page;
  page.SetBaseName("scrivo");
  page.SetFolder(0, folder.path());
  EXPECT_EQ(Written(page), "");
  EXPECT_FALSE(folder.Holds("scrivo.save"));
  page.SetLine(1, "x");
  page.Clear();
  EXPECT_EQ(Written(page), "");
}

TEST(EmergencySnapshot, AHandlerSeesOnlyAPublishedPage) {
  // Two pages take turns: Draft gives the one to fill and Publish makes it Current. Before the
  // first Publish there is no page, so a reader must expect null.
  EmergencySnapshot snapshot;
  EXPECT_EQ(snapshot.Current(), nullptr);
  snapshot.Draft().SetLine(1, "first");
  snapshot.Publish();
  ASSERT_NE(snapshot.Current(), nullptr);
  EXPECT_EQ(snapshot.Current()->line(1), "first");
  // Filling the next draft leaves the published page alone.
  SnapshotPage& draft = snapshot.Draft();
  EXPECT_NE(&draft, snapshot.Current());
  draft.Clear();
  draft.SetLine(1, "second");
  EXPECT_EQ(snapshot.Current()->line(1), "first");
  // Only now does Current change over to the second text.
  snapshot.Publish();
  EXPECT_EQ(snapshot.Current()->line(1), "second");
}

}  // namespace
}  // namespace scrivo
