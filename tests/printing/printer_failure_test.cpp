#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/file_size_limit.h"
#include "print_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

void ExpectNotReadyMessage(const EditorRun& run) {
  EXPECT_EQ(PopupRow(run, 1), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 2), PaddedTo(" Your printer is for some reason not ready!", 54));
  EXPECT_EQ(PopupRow(run, 3), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 4), PaddedTo(" Correct the problem before trying to print.", 54));
  EXPECT_EQ(PopupRow(run, 5), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 6), PaddedTo("     Press any key to return...", 54));
  EXPECT_EQ(run.machine.BeepCount(), 1);
}

TEST(PrinterNotReady, ADestinationThatCannotBeWrittenGivesTheMessage) {
  TempFolder elsewhere;
  for (const std::string& destination : {elsewhere.path(), elsewhere / "missing/lpt1"}) {
    SCOPED_TRACE(destination);
    EditorRun run({}, {{"SCRIVO_LPT1", destination}});
    run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
    ExpectNotReadyMessage(run);
    EXPECT_FALSE(TempFolder::Exists(elsewhere / "missing"));
  }
}

TEST(PrinterNotReady, AnyKeyReturnsToTheEditorWithTheDocumentKept) {
  TempFolder elsewhere;
  EditorRun run({}, {{"SCRIVO_LPT1", elsewhere.path()}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' ').Key(scan::kF1));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.state.line(1).str(), "Hi");
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
}

TEST(PrinterNotReady, APrinterThatFailsDuringTheLinesIsReportedNotFatal) {
  const std::string setUp = "\x08"s + kTabsAtColumnOne;
  EditorRun stopped;
  EditorRun returned;
  {
    FileSizeLimit limit(setUp.size());
    stopped.Run(KeyScript().Text("Dear Sir,").Char(ctrl::kEnter).Text("Yours,").Key(scan::kF5)
                    .Char(' '));
    returned.Run(KeyScript().Text("Dear Sir,").Char(ctrl::kEnter).Text("Yours,").Key(scan::kF5)
                     .Char(' ').Char(' '));
  }
  EXPECT_EQ(stopped.folder.Read("lpt1.out"), setUp);
  ExpectNotReadyMessage(stopped);

  EditorRun unprinted;
  unprinted.Run(KeyScript().Text("Dear Sir,").Char(ctrl::kEnter).Text("Yours,"));
  EXPECT_EQ(returned.machine.console().video(), unprinted.machine.console().video());
  EXPECT_EQ(returned.state.line(1).str(), "Dear Sir,");
  EXPECT_EQ(returned.state.line(2).str(), "Yours,");
}

// Without SCRIVO_LPT1 each job goes to `lp`, as a PDF or, with SCRIVO_PRINT=raw, as raw bytes
// with `lp -o raw`; a stand-in for lp lies first on PATH.
class SpoolerTest : public ::testing::Test {
 protected:
  SpoolerTest() : savedPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (bin.path() + ":" + savedPath_).c_str(), 1);
  }
  ~SpoolerTest() override { setenv("PATH", savedPath_.c_str(), 1); }

  void InstallLp(const std::string& script) {
    bin.Write("lp", "#!/bin/sh\n" + script);
    bin.SetMode("lp", 0755);
  }

  TempFolder bin;
  TempFolder spool;

 private:
  std::string savedPath_;
};

TEST_F(SpoolerTest, EachPrintCommandIsOneRawJobWithPrintModeRaw) {
  InstallLp("echo \"$@\" >> '" + spool.path() + "/arguments'\ncat > '" + spool.path() +
            "/job-'$$\n");
  EditorRun run({}, {{"SCRIVO_LPT1", ""}, {"SCRIVO_PRINT", "raw"}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' ').Key(scan::kF5).Char(' '));
  EXPECT_EQ(spool.Read("arguments"), "-o raw\n-o raw\n");
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(spool.path())) {
    if (entry.path().filename().string().rfind("job-", 0) != 0) continue;
    ++jobs;
    EXPECT_EQ(spool.Read(entry.path().filename().string()), "\x08"s + kTabsAtColumnOne + "\tHi\r\n");
  }
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

TEST_F(SpoolerTest, EachPrintCommandIsOnePdfJob) {
  InstallLp("echo \"$@\" >> '" + spool.path() + "/arguments'\ncat > '" + spool.path() +
            "/job-'$$\n");
  EditorRun run({}, {{"SCRIVO_LPT1", ""}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' ').Key(scan::kF5).Char(' '));
  EXPECT_EQ(spool.Read("arguments"), "-o fit-to-page\n-o fit-to-page\n");
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(spool.path())) {
    if (entry.path().filename().string().rfind("job-", 0) != 0) continue;
    ++jobs;
    EXPECT_EQ(spool.Read(entry.path().filename().string()).substr(0, 5), "%PDF-");
  }
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

TEST_F(SpoolerTest, ASpoolerThatCannotPrintIsAPrinterNotReady) {
  const char* scripts[] = {
      "echo 'lp: Error - no default destination available.' >&2\nexit 1\n",
      "cat > /dev/null\nexit 1\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    InstallLp(script);
    EditorRun run({}, {{"SCRIVO_LPT1", ""}});
    run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
    ExpectNotReadyMessage(run);
  }
}

TEST_F(SpoolerTest, NoSpoolerIsAPrinterNotReady) {
  setenv("PATH", bin.path().c_str(), 1);  // bin holds no lp
  EditorRun run({}, {{"SCRIVO_LPT1", ""}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
  ExpectNotReadyMessage(run);
}

}  // namespace
}  // namespace scrivo
