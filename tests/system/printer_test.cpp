/*
 * Checks where a print job ends up for each kind of destination: a plain file, a PDF file, or the
 * lp command, fed either a drawn PDF or the raw bytes. Each test passes bytes to Write, in most
 * cases closes the job with EndJob, and then looks at the two results and the files left in a
 * temporary folder. The lp tests run a small shell script found through PATH, which records what
 * it was given.
 */
#include "system/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

TEST(Printer, AFileDestinationCollectsEveryJobUnchanged) {
  testing::TempFolder folder;
  folder.Write("lpt1", "earlier\n");
  Printer printer(folder / "lpt1");
  // The length is given because the codes contain zero bytes; without it the string would stop at
  // the first one, after three bytes.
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
  // A FIFO without a reader makes a non-blocking open for writing fail at once, while a blocking
  // open would hang the test here.
  mkfifo((folder / "nobody-reads").c_str(), 0600);
  for (const std::string& destination : {folder / "nobody-reads", folder / "no/such/device"}) {
    Printer printer(destination);
    EXPECT_FALSE(printer.Write("x")) << destination;
    // The refused Write leaves no job behind, so ending it has nothing to fail on.
    EXPECT_TRUE(printer.EndJob()) << destination;
  }
}

TEST(Printer, APdfDestinationGetsEachJobDrawnAndReplacedWhole) {
  testing::TempFolder folder;
  folder.Write("print.pdf", "an earlier job");
  // An unusual mode, so that the check below can tell a kept mode from a newly created file's
  // default.
  chmod((folder / "print.pdf").c_str(), 0640);
  Printer printer(folder / "print.pdf", "", "letter");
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
  // Renaming a finished file over the link's own path would turn the link into a regular file, so
  // the test checks both the link and its target. The capital extension must also be taken as PDF.
  ASSERT_EQ(symlink((folder / "real/print.PDF").c_str(), (folder / "link.PDF").c_str()), 0);
  Printer printer(folder / "link.PDF");
  EXPECT_TRUE(printer.Write("text"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.PDF"));
  EXPECT_EQ(folder.Read("real/print.PDF").substr(0, 5), "%PDF-");
}

TEST(Printer, APdfThatCannotBeWrittenIsNotReadyAndLeavesNothing) {
  testing::TempFolder folder;
  folder.MakeFolder("taken.pdf");  // a folder is never replaced by a file
  for (const std::string& destination : {folder / "taken.pdf", folder / "no/such/print.pdf"}) {
    Printer printer(destination);
    EXPECT_TRUE(printer.Write("x")) << destination;  // the job is only collected
    EXPECT_FALSE(printer.EndJob()) << destination;
    EXPECT_TRUE(printer.EndJob()) << destination;  // the failed job is gone
  }
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
  }
  // The one entry is taken.pdf itself: neither failed job left a temporary file, and the missing
  // folder was not created.
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.pdf"));
}

// Puts a stand-in for lp first on PATH for the life of the test.
class SpoolerTest : public ::testing::Test {
 protected:
  SpoolerTest() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    // The old PATH stays behind the folder, so the script still finds cat. PATH belongs to the
    // whole process, hence the destructor puts the old text back, before the folder member is
    // removed.
    setenv("PATH", (folder.path() + ":" + oldPath_).c_str(), 1);
  }
  ~SpoolerTest() override { setenv("PATH", oldPath_.c_str(), 1); }

  // The file needs both the interpreter line and the execute bits, which a newly written file
  // lacks, to be run as a command.
  void InstallLp(const std::string& script) {
    folder.Write("lp", "#!/bin/sh\n" + script);
    folder.SetMode("lp", 0755);
  }

  testing::TempFolder folder;

 private:
  std::string oldPath_;
};

TEST_F(SpoolerTest, WithoutADestinationEachJobIsDrawnAsPdfForLp) {
  // Both files are appended to, so a second run of lp would show as a second line of arguments.
  InstallLp("echo \"$@\" >> '" + folder.path() + "/arguments'\ncat >> '" + folder.path() +
            "/spooled'\necho request id is lp-1\n");
  Printer printer("");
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
  Printer printer("", "raw");
  EXPECT_TRUE(printer.Write("one "));
  EXPECT_TRUE(printer.Write("job"));
  EXPECT_TRUE(printer.EndJob());
  EXPECT_EQ(folder.Read("spooled"), "one job");
  EXPECT_EQ(folder.Read("arguments"), "-o raw\n");
}

TEST_F(SpoolerTest, ASpoolerThatFailsEndsTheJobWithAFailure) {
  // The script reads all its input before it exits with 1, so the failure has to come from the
  // exit status and not from a broken pipe.
  InstallLp("cat > /dev/null\nexit 1\n");
  Printer printer("");
  EXPECT_TRUE(printer.Write("bytes"));
  EXPECT_FALSE(printer.EndJob());
}

TEST_F(SpoolerTest, ASpoolerThatStopsReadingDoesNotEndTheProgram) {
  InstallLp("exit 0\n");
  Printer printer("", "raw");
  // 1 << 20 is 1048576 bytes, so the write cannot finish into the pipe's buffer alone. Writing to
  // a pipe whose reader has gone raises SIGPIPE, which by default would kill the test program.
  std::string page(1 << 20, 'x');  // more than a pipe holds
  // Either write may be the one refused, depending on how soon the script exits; a refused first
  // write skips the second.
  bool accepted = printer.Write("first") && printer.Write(page);
  EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace scrivo
