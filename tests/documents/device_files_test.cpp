// A name that stands for a device instead of a file (a link to /dev/zero, /dev/null itself)
// is refused at once wherever a file is read, as a file that cannot be used: the program
// never waits on it for a line end that never comes.

#include <unistd.h>

#include <gtest/gtest.h>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::GetNamed;
using testing::PopupText;
using testing::SettingsFile;
using testing::StartWith;

bool HasDevice(const char* path) { return access(path, R_OK) == 0; }

// ZERO.SCV is a link to /dev/zero.
void LinkZero(EditorRun& run, const char* name = "ZERO.SCV") {
  ASSERT_EQ(symlink("/dev/zero", run.folder.File(name).c_str()), 0);
}

TEST(DeviceFiles, GetRefusesADeviceAsAFileThatDoesNotExist) {
  if (!HasDevice("/dev/zero") || !HasDevice("/dev/null")) GTEST_SKIP() << "no devices here";
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"ZERO", "  Get: ZERO.SCV"}, Case{"/dev/zero", "  Get: /dev/zero"},
                        Case{"/dev/null", "  Get: /dev/null"}}) {
    EditorRun run;
    LinkZero(run);
    StartWith(run, {"mine"}, 2, "OLD.SCV");
    const std::string typed = c.typed;
    // The enhanced mode takes a whole name, folders included.
    if (typed[0] == '/') run.state.mode = EditorMode::kEnhanced;
    run.Continue(GetNamed(typed));
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PopupText(run, 6, 1, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(PopupText(run, 4, 3, 35), "          That file does not exist!");
    EXPECT_EQ(run.machine.BeepCount(), 1);
    EXPECT_EQ(run.state.line(1).str(), "mine");
    EXPECT_FALSE(run.state.fileSearch.workFile().isOpen());
  }
}

TEST(DeviceFiles, AStartupDeviceIsNotLoaded) {
  if (!HasDevice("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
  EditorRun run({"\"ZERO\"", "Smith"});
  LinkZero(run);
  run.Run(KeyScript());
  // Not loaded: the memo header is made as for a missing file.
  EXPECT_FALSE(run.state.startup.loadStartupFile);
  EXPECT_EQ(run.state.line(3).str(), "To: Smith");
  EXPECT_FALSE(run.state.fileSearch.workFile().isOpen());
}

TEST(DeviceFiles, ASettingsDeviceCountsAsNoSettingsFile) {
  if (!HasDevice("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
  EditorRun withDevice;
  LinkZero(withDevice, "define.scv");
  withDevice.Run(KeyScript());
  EditorRun without;
  without.Run(KeyScript());
  EXPECT_EQ(withDevice.state.geometry.frameBottom, without.state.geometry.frameBottom);
  EXPECT_EQ(withDevice.state.mode, EditorMode::kNormal);
  EXPECT_EQ(withDevice.Row(4), without.Row(4));
}

TEST(DeviceFiles, ALinkToARegularFileIsStillRead) {
  EditorRun run;
  run.folder.Write("real.txt", "Dear Ann\r\n");
  ASSERT_EQ(symlink("real.txt", run.folder.File("LINK.SCV").c_str()), 0);
  StartWith(run, {"mine"}, 2);
  run.Continue(GetNamed("LINK").Char('Y'));
  EXPECT_EQ(run.state.line(1).str(), "Dear Ann");
}

}  // namespace
}  // namespace scrivo
