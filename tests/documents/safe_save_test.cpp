// A save never destroys the old file before the new one is complete, follows a symbolic link
// to the file it names, keeps the permission bits, and survives a failing disk.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "document_run.h"
#include "platform/terminal/terminal_signals.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::FolderNames;
using testing::PopupText;
using testing::SaveAs;
using testing::StartWith;
using testing::Join;

mode_t PermissionBits(const std::string& path) {
  struct stat facts;
  stat(path.c_str(), &facts);
  return facts.st_mode & 07777;
}

TEST(SafeSave, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  EditorRun run;
  run.folder.MakeFolder("real");
  run.folder.Write("real/target.txt", "old\r\n");
  std::filesystem::create_symlink("real/target.txt", run.folder / "LINK.SCV");
  StartWith(run, {"new"}, 1);
  run.Continue(Join({SaveAs("LINK"), KeyScript().Char('Y')}));
  EXPECT_TRUE(std::filesystem::is_symlink(run.folder / "LINK.SCV"));
  EXPECT_EQ(run.folder.Read("real/target.txt"), "new\r\n");
  EXPECT_EQ(FolderNames(run.folder / "real"), std::set<std::string>{"target.txt"});
  EXPECT_EQ(FolderNames(run.folder.path()), (std::set<std::string>{"LINK.SCV", "real"}));
}

TEST(SafeSave, ADanglingLinkCreatesTheFileItNames) {
  EditorRun run;
  std::filesystem::create_symlink("later.txt", run.folder / "LINK.SCV");
  StartWith(run, {"new"}, 1);
  run.Continue(SaveAs("LINK"));
  EXPECT_TRUE(std::filesystem::is_symlink(run.folder / "LINK.SCV"));
  EXPECT_EQ(run.folder.Read("later.txt"), "new\r\n");
}

TEST(SafeSave, TheOldFileIsReplacedUnderItsOwnSpelling) {
  EditorRun run;
  run.folder.Write("letter.scv", "old\r\n");
  StartWith(run, {"new"}, 1);
  run.Continue(Join({SaveAs("LETTER"), KeyScript().Char('Y')}));
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{"letter.scv"});
  EXPECT_EQ(run.folder.Read("letter.scv"), "new\r\n");
}

TEST(SafeSave, PermissionBitsOfTheOldFileAreKept) {
  EditorRun run;
  run.folder.Write("SHARED.SCV", "old\r\n");
  run.folder.SetMode("SHARED.SCV", 0640);
  StartWith(run, {"new"}, 1);
  run.Continue(Join({SaveAs("SHARED"), KeyScript().Char('Y'), SaveAs("FRESH")}));
  EXPECT_EQ(run.folder.Read("SHARED.SCV"), "new\r\n");
  EXPECT_EQ(PermissionBits(run.folder / "SHARED.SCV"), 0640u);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(PermissionBits(run.folder / "FRESH.SCV"), 0666u & ~mask);
}

// Makes the disk refuse the save once the name was accepted, and takes that back.
class WriteFailure {
 public:
  virtual ~WriteFailure() = default;
  virtual void Start(const EditorRun& run) = 0;
  virtual void Stop(const EditorRun& run) = 0;
  virtual int dosError() const = 0;
};

// The folder's write permission removed: no file can be made beside the old one. Root may
// write anyway, so this one needs an ordinary user.
class ReadOnlyFolder final : public WriteFailure {
 public:
  void Start(const EditorRun& run) override { chmod(run.folder.path().c_str(), 0555); }
  void Stop(const EditorRun& run) override { chmod(run.folder.path().c_str(), 0755); }
  int dosError() const override { return 5; }
};

// A file-size limit (`ulimit -f`): the new text cannot be written out, for root too. The
// program's own signal handlers are in place, under which the signal the limit raises does
// not end the program: the write itself fails as on a full disk.
class FileSizeLimit final : public WriteFailure {
 public:
  void Start(const EditorRun&) override {
    getrlimit(RLIMIT_FSIZE, &previous_);
    terminal_signals::Install();
    rlimit small = previous_;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  void Stop(const EditorRun&) override {
    setrlimit(RLIMIT_FSIZE, &previous_);
    terminal_signals::Uninstall();
  }
  int dosError() const override { return 29; }

 private:
  rlimit previous_{};
};

// Saves a document larger than the limit over OLD.SCV while the failure lasts.
void FailingSave(EditorRun& run, WriteFailure& failure, bool dismissed) {
  run.folder.Write("OLD.SCV", "old\r\n");
  StartWith(run, std::vector<std::string>(10, std::string(60, 'n')), 10, "NOTES.SCV");
  KeyScript keys = Join({SaveAs("OLD"), KeyScript().Char('Y')});
  if (dismissed) keys.Char(ctrl::kEnter);
  failure.Start(run);
  run.Continue(keys);
  failure.Stop(run);
}

TEST(SafeSave, AFailedWriteIsReportedAndLosesNothing) {
  ReadOnlyFolder readOnlyFolder;
  FileSizeLimit fileSizeLimit;
  std::vector<WriteFailure*> failures{&fileSizeLimit};
  if (geteuid() != 0) failures.push_back(&readOnlyFolder);
  for (WriteFailure* failure : failures) {
    SCOPED_TRACE(failure->dosError());
    EditorRun shown;
    FailingSave(shown, *failure, false);
    std::string reason =
        "     >>OLD.SCV<< SAVE FAILED, DOS ERROR " + std::to_string(failure->dosError()) + "!";
    EXPECT_EQ(PopupText(shown, 1, 4, static_cast<int>(reason.size())), reason);
    EXPECT_EQ(PopupText(shown, 1, 5, 54), "     Nothing on the disk has been changed." +
                                              std::string(12, ' '));
    EXPECT_EQ(PopupText(shown, 1, 6, 54), "                  SAVE ABORTED!" + std::string(23, ' '));
    EXPECT_EQ(PopupText(shown, 1, 8, 35), "                  Press any key....");
    EXPECT_EQ(shown.machine.BeepCount(), 2);  // the overwrite question and the failure

    // The editor goes on with the document and the old Current File.
    EditorRun dismissed;
    FailingSave(dismissed, *failure, true);
    EXPECT_EQ(dismissed.folder.Read("OLD.SCV"), "old\r\n");
    EXPECT_EQ(FolderNames(dismissed.folder.path()), std::set<std::string>{"OLD.SCV"});
    EXPECT_EQ(dismissed.state.currentFileName.str(), "NOTES.SCV");
    EXPECT_EQ(dismissed.state.line(10).str(), std::string(60, 'n'));
    EXPECT_EQ(dismissed.Text(10, 20, 26), " Current File: NOTES.SCV \xCD");
    EXPECT_EQ(dismissed.machine.KeysLeft(), 0u);
  }
}

}  // namespace
}  // namespace scrivo
