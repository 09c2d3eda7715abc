#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/file_size_limit.h"
#include "print_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

// `reason`: what row 3, empty in the message itself, shows from the popup's column 2 on.
void ExpectNotReadyMessage(const EditorRun& run, const std::string& reason = "") {
  EXPECT_EQ(PopupRow(run, 1), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 2), PaddedTo(" Your printer is for some reason not ready!", 54));
  EXPECT_EQ(PopupRow(run, 3), PaddedTo(" " + reason, 54));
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
  EXPECT_EQ(spool.Read("arguments"), "-o raw -t Scrivo\n-o raw -t Scrivo\n");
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
  EXPECT_EQ(spool.Read("arguments"), "-o fit-to-page -t Scrivo\n-o fit-to-page -t Scrivo\n");
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(spool.path())) {
    if (entry.path().filename().string().rfind("job-", 0) != 0) continue;
    ++jobs;
    EXPECT_EQ(spool.Read(entry.path().filename().string()).substr(0, 5), "%PDF-");
  }
  EXPECT_EQ(jobs, 2);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

// The job carries the document's name, so that the queue (and a printer that prints to files)
// shows which document it is; a document without a name is "Scrivo".
TEST_F(SpoolerTest, EachJobIsTitledWithTheDocumentsName) {
  InstallLp("for word in \"$@\"; do echo \"$word\"; done > '" + spool.path() +
            "/arguments'\ncat > /dev/null\n");
  for (const char* mode : {"", "raw"}) {
    SCOPED_TRACE(mode);
    EditorRun named({"\"My Letter.scv\""}, {{"SCRIVO_LPT1", ""}, {"SCRIVO_PRINT", mode}});
    named.folder.Write("My Letter.scv", "Dear Anna,\r\n");
    named.Run(KeyScript().Key(scan::kF5).Char(' '));
    const std::string option = *mode ? "raw" : "fit-to-page";
    EXPECT_EQ(spool.Read("arguments"), "-o\n" + option + "\n-t\nMy Letter.scv\n");
    EXPECT_EQ(named.machine.BeepCount(), 0);
  }
}

// lp says why it refused the job on its error stream: its first line stands in the message's
// empty row, in code page 437 and cut to the popup's width; the message itself is unchanged.
TEST_F(SpoolerTest, ASpoolerThatCannotPrintIsAPrinterNotReadyWithItsReason) {
  struct Case {
    std::string script;
    std::string reason;
  };
  const std::string longReason =
      "lp: Error - the printer or class does not exist and nothing else will do.";
  const Case cases[] = {
      {"echo 'lp: Error - no default destination available.' >&2\nexit 1\n",
       "lp: Error - no default destination available."},
      {"cat > /dev/null\necho >&2\necho 'lp: Destination \"pdf\" is not accepting jobs.' >&2\n"
       "echo 'second line' >&2\nexit 1\n",
       "lp: Destination \"pdf\" is not accepting jobs."},
      {"cat > /dev/null\nexit 1\n", ""},  // a failure without a word
      {"echo '" + longReason + "' >&2\nexit 1\n", longReason.substr(0, 53)},
      // UTF-8 from a translated lp: accents in code page 437, others "?", tabs blanks.
      {"printf 'lp: Fehler \\303\\244\\tkein \\342\\200\\236Ziel\\342\\200\\234\\n' >&2\nexit 1\n",
       "lp: Fehler \x84 kein ?Ziel?"},
      // Bytes that are no UTF-8 (a Latin-1 locale), and a character cut off at the end.
      {"printf 'lp: caf\\351 \\303' >&2\nexit 1\n", "lp: caf? ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    InstallLp(c.script);
    EditorRun run({}, {{"SCRIVO_LPT1", ""}});
    run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
    ExpectNotReadyMessage(run, c.reason);
    // The cursor stays behind the message's last line.
    EXPECT_EQ(run.machine.console().CursorRow(), 7 + 6);
  }
}

TEST_F(SpoolerTest, NoSpoolerIsAPrinterNotReady) {
  setenv("PATH", bin.path().c_str(), 1);  // bin holds no lp
  for (const char* mode : {"", "raw"}) {
    SCOPED_TRACE(mode);
    EditorRun run({}, {{"SCRIVO_LPT1", ""}, {"SCRIVO_PRINT", mode}});
    run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
    ExpectNotReadyMessage(run, "lp: No such file or directory");
  }
}

// A reason belongs to the job that failed: the next one, printed well, leaves none behind.
TEST_F(SpoolerTest, AReasonIsForgottenWhenTheNextJobPrints) {
  InstallLp("cat > /dev/null\nif [ -f '" + spool.path() + "/refuse' ]; then echo 'lp: refused' >&2; "
            "exit 1; fi\n");
  spool.Write("refuse", "");
  EditorRun run({}, {{"SCRIVO_LPT1", ""}});
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' '));
  EXPECT_EQ(run.state.families.Made<Printer>().FailureReason(), "lp: refused");
  std::filesystem::remove(spool / "refuse");
  run.Continue(KeyScript().Char(' ').Key(scan::kF5).Char(' '));
  EXPECT_EQ(run.state.families.Made<Printer>().FailureReason(), "");
  EXPECT_EQ(run.machine.BeepCount(), 1);
}

}  // namespace
}  // namespace scrivo
