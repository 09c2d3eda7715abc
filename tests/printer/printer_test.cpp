#include "printer/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../support/other_users.h"
#include "../support/temp_folder.h"
#include "platform/exit_cleanup.h"
#include "printer/cairo/pdf_renderer.h"

namespace scrivo {
namespace {

// The drawer of every drawn job here: cairo in the test itself.
PageDrawer& Drawer() {
  static PdfRenderer drawer;
  return drawer;
}

TEST(Printer, AFileDestinationCollectsEveryJobUnchanged) {
  testing::TempFolder folder;
  folder.Write("lpt1", "earlier\n");
  Printer printer(folder / "lpt1", "", "", &Drawer());
  // The length is given because the codes hold zero bytes: built from the literal alone, the
  // string would end after three bytes, before the first 0x00.
  std::string codes("\x08\x1B\x44\x00\x1B\x44\x0A\x00", 8);
  EXPECT_TRUE(printer.Write(codes));
  EXPECT_TRUE(printer.Write("\tline\r\n\x0C"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_TRUE(printer.Write("second"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(folder.Read("lpt1"), "earlier\n" + codes + "\tline\r\n\x0C" + "second");
}

TEST(Printer, ADestinationThatCannotTakeTheBytesIsNotReady) {
  testing::TempFolder folder;
  // Opening a FIFO for writing normally blocks until someone opens it for reading, so a Printer
  // that waited there would hang this test.
  mkfifo((folder / "nobody-reads").c_str(), 0600);
  for (const std::string& destination : {folder / "nobody-reads", folder / "no/such/device"}) {
    Printer printer(destination, "", "", &Drawer());
    EXPECT_FALSE(printer.Write("x")) << destination;
    EXPECT_TRUE(printer.EndJob()) << destination;
  }
}

// The waits of a test of them: the notice after 50 ms, SIGKILL 50 ms after SIGTERM, a device
// not ready after 100 ms.
const WaitTimes kShortWaits{std::chrono::milliseconds(50), std::chrono::milliseconds(50)};
constexpr std::chrono::milliseconds kShortTimeout{100};

// A watch that ends the wait as soon as it would be shown, as a user typing Esc would, once
// `atNotice` has looked at what runs then; its waits are short.
struct EscAtTheNotice : WaitWatch {
  EscAtTheNotice() { SetTimes(kShortWaits); }
  void ShowLongWait() override {
    ++shown;
    if (atNotice) atNotice();
  }
  void EndLongWait() override { ++ended; }
  bool StopRequested() override { return true; }
  int shown = 0;
  int ended = 0;
  std::function<void()> atNotice;
};

// More than a pipe or a terminal holds.
const std::string kBigJob(1 << 20, 'x');

TEST(Printer, AFifoWhoseReaderNeverReadsIsNotReadyAfterTheTimeoutOrAtEsc) {
  for (bool esc : {false, true}) {
    testing::TempFolder folder;
    const std::string fifo = folder / "lpt1";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // and never reads
    ASSERT_GE(reader, 0);
    Printer printer(fifo, "", "", &Drawer());
    EscAtTheNotice watch;
    if (esc) {
      printer.SetWatch(&watch);
    } else {
      printer.SetTimeout(kShortTimeout);
    }
    EXPECT_TRUE(printer.Write("the set-up codes")) << esc;
    EXPECT_FALSE(printer.Write(kBigJob)) << esc;
    EXPECT_EQ(watch.shown, esc ? 1 : 0);
    EXPECT_EQ(watch.ended, watch.shown);
    EXPECT_TRUE(printer.EndJob());  // the failed job is over
    close(reader);
  }
}

TEST(Printer, APausedTerminalDeviceIsNotReadyAfterTheTimeout) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  const int keeper = open(device.c_str(), O_RDWR | O_NOCTTY);  // keeps the device set up
  ASSERT_GE(keeper, 0);
  ASSERT_EQ(tcflow(keeper, TCOOFF), 0);  // output suspended, as after XOFF
  Printer printer(device, "", "", &Drawer());
  printer.SetTimeout(kShortTimeout);
  EXPECT_FALSE(printer.Write(kBigJob));
  close(keeper);
  close(master);
}

TEST(Printer, APdfDestinationGetsEachJobDrawnAndReplacedWhole) {
  testing::TempFolder folder;
  folder.Write("print.pdf", "an earlier job");
  // 0640 differs from the 0644 that a usual umask gives a new file, so the check below shows that
  // the mode was carried over to the replacement.
  chmod((folder / "print.pdf").c_str(), 0640);
  Printer printer(folder / "print.pdf", "", "letter", &Drawer());
  EXPECT_TRUE(printer.Write("\tline\r\n"));
  EXPECT_EQ(folder.Read("print.pdf"), "an earlier job");  // nothing until the job ends
  EXPECT_TRUE(printer.EndJob());
  const std::string pdf = folder.Read("print.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  struct stat facts;
  ASSERT_EQ(stat((folder / "print.pdf").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0640u);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file beside it
}

TEST(Printer, APdfReachedThroughALinkKeepsTheLink) {
  testing::TempFolder folder;
  folder.MakeFolder("real");
  folder.Write("real/print.PDF", "old");
  ASSERT_EQ(symlink((folder / "real/print.PDF").c_str(), (folder / "link.PDF").c_str()), 0);
  Printer printer(folder / "link.PDF", "", "", &Drawer());
  EXPECT_TRUE(printer.Write("text"));
  EXPECT_TRUE(printer.EndJob());
  // Renaming a new file onto link.PDF would replace the link itself, so the link has to be
  // followed to its target first.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.PDF"));
  EXPECT_EQ(folder.Read("real/print.PDF").substr(0, 5), "%PDF-");
}

// A printer's file in a sticky folder, as /tmp is, where another user put a link to a file
// of the user's under its name: the job fails, the link is named, the file stays as it was.
TEST(Printer, AnotherUsersLinkUnderThePrintersFileIsNotFollowed) {
  SKIP_UNLESS_ROOT();
  for (const std::string name : {"report.pdf", "lpt1"}) {
    testing::TempFolder shared, home;
    testing::MakeFolder(shared.path(), 01777, testing::kUser);
    testing::MakeFolder(home.path(), 0700, testing::kUser);
    testing::MakeFile(home / "notes.txt", "private\n", 0600, testing::kUser);
    const testing::FileState before = testing::StateOf(home / "notes.txt");
    EXPECT_TRUE(testing::AsUser([&] {
      testing::AsIntruder([&] { symlink((home / "notes.txt").c_str(), (shared / name).c_str()); });
      Printer printer(shared / name, "", "letter", &Drawer());
      const bool failed = !(printer.Write("text") && printer.EndJob());
      EXPECT_TRUE(failed) << name;
      EXPECT_EQ(printer.FailureReason(), name + " is another user's link: not followed");
      return failed;
    })) << name;
    EXPECT_EQ(testing::StateOf(home / "notes.txt"), before) << name;
  }
}

// His own file under the raw printer's name would get the user's text appended, for him to
// read: as the kernel's fs.protected_regular, it is not written.
TEST(Printer, AnotherUsersFileUnderTheRawPrintersNameIsNotWritten) {
  SKIP_UNLESS_ROOT();
  testing::TempFolder shared;
  testing::MakeFolder(shared.path(), 01777, testing::kUser);
  testing::MakeFile(shared / "lpt1", "", 0666, testing::kIntruder);
  EXPECT_TRUE(testing::AsUser([&] {
    Printer printer(shared / "lpt1", "", "", &Drawer());
    const bool failed = !printer.Write("the user's text");
    EXPECT_EQ(printer.FailureReason(), "lpt1 is another user's file: not written");
    return failed;
  }));
  EXPECT_EQ(shared.Read("lpt1"), "");
}

TEST(Printer, APdfThatCannotBeWrittenIsNotReadyAndLeavesNothing) {
  testing::TempFolder folder;
  folder.MakeFolder("taken.pdf");  // a folder is never replaced by a file
  for (const std::string& destination : {folder / "taken.pdf", folder / "no/such/print.pdf"}) {
    Printer printer(destination, "", "", &Drawer());
    EXPECT_TRUE(printer.Write("x")) << destination;  // the job is only collected
    EXPECT_FALSE(printer.EndJob()) << destination;
    EXPECT_TRUE(printer.EndJob()) << destination;  // the failed job is gone
  }
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.pdf"));
}

// Puts a stand-in for lp first on PATH for the life of the test.
class SpoolerTest : public ::testing::Test {
 protected:
  // PATH is copied before it is changed, and a missing PATH becomes an empty string because a
  // std::string cannot be built from null.
  SpoolerTest() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (folder.path() + ":" + oldPath_).c_str(), 1);
  }
  ~SpoolerTest() override { setenv("PATH", oldPath_.c_str(), 1); }

  void InstallLp(const std::string& script) {
    folder.Write("lp", "#!/bin/sh\n" + script);
    folder.SetMode("lp", 0755);
  }

  testing::TempFolder folder;

 private:
  std::string oldPath_;
};

TEST_F(SpoolerTest, WithoutADestinationEachJobIsDrawnAsPdfForLp) {
  // The script appends, so a second call of lp would add a line to arguments and more bytes to
  // spooled.
  InstallLp("echo \"$@\" >> '" + folder.path() + "/arguments'\ncat >> '" + folder.path() +
            "/spooled'\necho request id is lp-1\n");
  Printer printer("", "", "", &Drawer());
  EXPECT_TRUE(printer.Write("one "));
  EXPECT_TRUE(printer.Write("job"));
  EXPECT_FALSE(folder.Holds("spooled"));  // a drawn job leaves only when it is complete
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(folder.Read("spooled").substr(0, 5), "%PDF-");
  EXPECT_EQ(folder.Read("arguments"), "-o fit-to-page\n");
  EXPECT_TRUE(printer.EndJob());  // no second job without bytes
  EXPECT_EQ(folder.Read("arguments"), "-o fit-to-page\n");
}

TEST_F(SpoolerTest, PrintModeRawSendsEachJobToLpRaw) {
  InstallLp("echo \"$@\" >> '" + folder.path() + "/arguments'\ncat >> '" + folder.path() +
            "/spooled'\necho request id is lp-1\n");
  Printer printer("", "raw", "", &Drawer());
  EXPECT_TRUE(printer.Write("one "));
  EXPECT_TRUE(printer.Write("job"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(folder.Read("spooled"), "one job");
  EXPECT_EQ(folder.Read("arguments"), "-o raw\n");
}

TEST_F(SpoolerTest, ASpoolerThatFailsEndsTheJobWithAFailure) {
  // The script reads everything first, so the bytes are taken and the failure shows only in the
  // exit status that EndJob learns.
  InstallLp("cat > /dev/null\nexit 1\n");
  Printer printer("", "", "", &Drawer());
  EXPECT_TRUE(printer.Write("bytes"));
  EXPECT_FALSE(printer.EndJob());
}

// The id in the file, once it is there whole; 0 when it never comes.
int NotedPid(const std::string& pidFile) {
  for (int tries = 0; tries < 500; ++tries) {
    std::ifstream in(pidFile);
    std::string line;
    if (std::getline(in, line) && !in.eof()) return std::stoi(line);
    usleep(10'000);
  }
  return 0;
}

// Whether the process still runs (and is no zombie).
bool Running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string id, name, state;
  return static_cast<bool>(stat >> id >> name >> state) && state != "Z";
}

TEST_F(SpoolerTest, AnLpThatNeverEndsIsEndedAtEscAndTheJobFails) {
  struct Case {
    const char* mode;
    const char* script;
  } cases[] = {
      {"raw", "echo $$ >'%/lp.pid'\ncat >/dev/null\nexec sleep 600\n"},
      {"", "echo $$ >'%/lp.pid'\ncat >/dev/null\nexec sleep 600\n"},
      // It takes nothing, and ignores SIGTERM.
      {"raw", "trap '' TERM\necho $$ >'%/lp.pid'\nsleep 600\n"},
      {"", "trap '' TERM\necho $$ >'%/lp.pid'\nsleep 600\n"},
  };
  for (const Case& c : cases) {
    std::string script = c.script;
    for (std::size_t at; (at = script.find('%')) != std::string::npos;) {
      script.replace(at, 1, folder.path());
    }
    InstallLp(script);
    Printer printer("", c.mode, "letter", &Drawer());
    EscAtTheNotice watch;
    // However short the patience, Esc stops an lp that has started.
    int pid = 0;
    watch.atNotice = [&] { pid = NotedPid(folder / "lp.pid"); };
    printer.SetWatch(&watch);
    const bool written = printer.Write(std::string(c.mode) == "raw" ? kBigJob : "a line\r\n");
    EXPECT_FALSE(written && printer.EndJob()) << c.mode << script;
    EXPECT_EQ(watch.shown, 1) << c.mode << script;
    EXPECT_EQ(watch.ended, 1) << c.mode << script;
    ASSERT_NE(pid, 0) << c.mode << script;
    for (int tries = 0; tries < 100 && Running(pid); ++tries) usleep(10'000);
    EXPECT_FALSE(Running(pid)) << c.mode << script;
    EXPECT_EQ(exit_cleanup::ChildrenNoted(), 0);
    EXPECT_TRUE(printer.EndJob());
    std::filesystem::remove(folder / "lp.pid");
  }
}

TEST_F(SpoolerTest, ASpoolerThatStopsReadingDoesNotEndTheProgram) {
  InstallLp("exit 0\n");
  Printer printer("", "raw", "", &Drawer());
  // Writing to a pipe whose reader has gone raises SIGPIPE, which by default kills the process, so
  // getting to the check at all is part of the test. "first" may still slip in before lp exits, so
  // only the two writes together must fail.
  std::string page(1 << 20, 'x');  // more than a pipe holds
  bool accepted = printer.Write("first") && printer.Write(page);
  EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace scrivo
