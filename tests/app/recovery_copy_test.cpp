// The recovery copy of unsaved work: written into the state folder only while the keyboard is
// quiet (or now and then during steady typing), gone at every clean end, and offered at the
// next start when the process that wrote it is gone.

#include "app/recovery_copy.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../documents/document_run.h"
#include "documents/file_cut.h"
#include "../support/editor_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::TempFolder;

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A run whose state folder ($XDG_STATE_HOME) lies apart from its current folder.
struct RecoveryRun {
  explicit RecoveryRun(std::vector<std::string> parameters = {})
      : run(std::move(parameters), {{"XDG_STATE_HOME", state.path()}}) {}

  std::string copyFolder() const { return state.File("scrivo"); }
  std::set<std::string> copies() const { return NamesIn(copyFolder()); }
  // The only copy there is, read back.
  std::optional<RecoveryRecord> TheCopy() const {
    const std::set<std::string> names = copies();
    if (names.size() != 1) return std::nullopt;
    std::ifstream in(copyFolder() + "/" + *names.begin(), std::ios::binary);
    return ParseRecoveryCopy(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  // Runs the keys, then each later script once the keyboard was quiet after the one before;
  // `between` looks at the run at each such moment (0 before the first later script).
  void Run(const KeyScript& keys, std::vector<KeyScript> later = {},
           std::function<void(std::size_t)> between = {}) {
    std::size_t next = 0;
    run.machine.SetRefill([&]() {
      if (between) between(next);
      return next < later.size() ? later[next++] : KeyScript();
    });
    ended = run.Run(keys);
  }

  TempFolder state;
  EditorRun run;
  bool ended = false;
};

// A stamp of a process that has ended: a child that was waited for.
ProcessStamp EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ProcessStamp stamp = StampOfRunningProcess(child);
  waitpid(child, nullptr, 0);
  return stamp;
}

RecoveryRecord Copy(ProcessStamp writer, std::string path, std::vector<std::string> lines) {
  RecoveryRecord record;
  record.writer = std::move(writer);
  clock_gettime(CLOCK_REALTIME, &record.written);
  record.writtenAt = ClockReading{2, 1989, 1, 3, 16, 45, 9, 0};
  record.path = std::move(path);
  record.lines = std::move(lines);
  return record;
}

void Plant(const RecoveryRun& recovery, const std::string& name, const RecoveryRecord& record) {
  std::filesystem::create_directories(recovery.copyFolder());
  std::ofstream(recovery.copyFolder() + "/" + name, std::ios::binary)
      << FormatRecoveryCopy(record);
}

std::string DocumentText(const EditorState& state) {
  std::string text;
  for (int n = 1; n <= state.document.lastLine; ++n) text += state.line(n).str() + "|";
  return text;
}

TEST(RecoveryCopy, IsWrittenPrivatelyIntoTheStateFolderOnceTheKeyboardIsQuiet) {
  RecoveryRun recovery;
  recovery.Run(KeyScript().Text("Dear Ann,").Char(ctrl::kEnter).Text("the plums"));
  EXPECT_FALSE(recovery.ended);
  const std::optional<RecoveryRecord> copy = recovery.TheCopy();
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->lines[0], "Dear Ann,");
  EXPECT_EQ(copy->lines[1], "the plums");
  EXPECT_EQ(copy->writer, OwnProcessStamp());
  EXPECT_EQ(copy->path, "");
  struct stat facts {};
  ASSERT_EQ(stat(recovery.copyFolder().c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0700u);
  const std::string file = recovery.copyFolder() + "/" + *recovery.copies().begin();
  ASSERT_EQ(stat(file.c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);
  EXPECT_EQ(recovery.copies().begin()->rfind("recover-", 0), 0u);
  EXPECT_TRUE(NamesIn(recovery.run.folder.path()).empty()) << "nothing in the user's folder";
}

TEST(RecoveryCopy, IsNotWrittenForADocumentThatHoldsNoUnsavedText) {
  RecoveryRun recovery;
  recovery.Run(KeyScript().Key(scan::kDown).Key(scan::kEnd));
  EXPECT_TRUE(recovery.copies().empty());
}

// Typing that never pauses for the quiet time: a copy only every `steady`, and it lags.
TEST(RecoveryCopy, SteadyTypingIsCopiedOnlyEverySteadyInterval) {
  const std::string typed = "abcdefghijklmnopqrst";
  for (const int steadySeconds : {5, 60}) {
    SCOPED_TRACE(steadySeconds);
    RecoveryRun recovery;
    recovery.run.machine.SetIdleTimes({std::chrono::seconds(2), std::chrono::seconds(steadySeconds)});
    recovery.run.machine.SetTimePerKey(std::chrono::seconds(1));
    recovery.run.machine.SetQuietAtScriptEnd(false);  // cut off in mid-typing
    recovery.Run(KeyScript().Text(typed));
    const std::optional<RecoveryRecord> copy = recovery.TheCopy();
    if (steadySeconds == 60) {
      EXPECT_TRUE(recovery.copies().empty());
      continue;
    }
    ASSERT_TRUE(copy.has_value());
    const std::string copied = copy->lines[0];
    EXPECT_EQ(typed.substr(0, copied.size()), copied);
    // Written at most 5 keys (seconds) apart: the copy misses fewer than 6 of the last ones.
    EXPECT_LT(copied.size(), typed.size());
    EXPECT_GT(copied.size() + 6, typed.size());
  }
}

struct CleanEnd {
  const char* name;
  KeyScript keys;
};

// Each way the work stops being unsaved takes the copy away: at the next wait already.
TEST(RecoveryCopy, GoesWithEveryCleanEnd) {
  const std::vector<CleanEnd> ends = {
      {"F2 to a new file", testing::SaveAs("NOTE")},
      {"F9 Reset", KeyScript().Key(scan::kF9).Char('y')},
      {"F3 Get", testing::GetNamed("OTHER").Char('y')},
      {"F10 Quit", KeyScript().Key(scan::kF10).Char('y')},
      {"all text deleted", KeyScript().Key(scan::kHome).Keys({scan::kDel, scan::kDel})},
  };
  for (const CleanEnd& end : ends) {
    SCOPED_TRACE(end.name);
    RecoveryRun recovery;
    recovery.run.folder.Write("OTHER.SCV", "other\r\n");
    bool copiedBefore = false;
    recovery.Run(KeyScript().Text("ab"), {end.keys}, [&](std::size_t phase) {
      if (phase == 0) copiedBefore = recovery.copies().size() == 1;
    });
    EXPECT_TRUE(copiedBefore);
    EXPECT_TRUE(recovery.copies().empty());
  }
}

TEST(RecoveryCopy, OfAFileIsRemovedByAZipSaveToIt) {
  RecoveryRun recovery({"\"LETTER.SCV\""});
  recovery.run.folder.Write("define.scv", testing::EnhancedModeSettings());
  recovery.run.folder.Write("LETTER.SCV", "old\r\n");
  bool copiedBefore = false;
  recovery.Run(KeyScript().Text("new "), {KeyScript().Key(scan::kAltZ)}, [&](std::size_t phase) {
    if (phase != 0) return;
    const std::optional<RecoveryRecord> copy = recovery.TheCopy();
    copiedBefore = copy && copy->path == recovery.run.folder.File("LETTER.SCV") &&
                   copy->currentFileName == "LETTER.SCV";
  });
  EXPECT_TRUE(copiedBefore);
  EXPECT_EQ(recovery.run.folder.Read("LETTER.SCV").substr(0, 6), "new \r\n");  // typed over
  EXPECT_TRUE(recovery.copies().empty());
}

// The popup at start: the time the copy was written, and Y or N.
TEST(RecoveryCopy, OfAnEndedProcessIsOfferedAtAPlainStart) {
  for (const char answer : {'y', 'n'}) {
    SCOPED_TRACE(answer);
    RecoveryRun recovery;
    const RecoveryRecord planted = Copy(EndedProcess(), "", {"kept line", "", "third"});
    Plant(recovery, "recover-unnamed-1", planted);
    std::vector<std::string> popup;
    std::string title;
    recovery.Run(KeyScript(), {KeyScript().Char(static_cast<std::uint8_t>(answer))},
                 [&](std::size_t phase) {
                   if (phase != 0) return;
                   title = recovery.run.Text(12, 7, 10);
                   for (int row = 9; row <= 15; ++row) popup.push_back(recovery.run.Text(12, row, 54));
                 });
    ASSERT_EQ(popup.size(), 7u);
    EXPECT_EQ(title, "\xCD RECOVER ");
    EXPECT_EQ(popup[0], "  Scrivo ended without saving a text with no name.    ");
    EXPECT_EQ(popup[1], "  A copy of the text was written on 1/3/89            ");
    EXPECT_EQ(popup[2], "  at  4:45:09 pm.                                     ");
    EXPECT_EQ(popup[4], "  Take the copy as the document?  N keeps it for      ");
    EXPECT_EQ(popup[5], "  the next start.                                     ");
    if (answer == 'y') {
      EXPECT_EQ(DocumentText(recovery.run.state).substr(0, 17), "kept line||third|");
      EXPECT_TRUE(recovery.run.state.document.ChangedSinceStored());
      // The copy is this run's now, under its own name; the old one is gone.
      const std::optional<RecoveryRecord> copy = recovery.TheCopy();
      ASSERT_TRUE(copy.has_value());
      EXPECT_EQ(copy->writer, OwnProcessStamp());
    } else {
      EXPECT_EQ(DocumentText(recovery.run.state), "|");
      EXPECT_EQ(recovery.copies(), std::set<std::string>{"recover-unnamed-1"});
    }
  }
}

// A copy of the file being opened, newer than the file: Y puts its text in the document under
// the file's name, unsaved; a copy older than the file (saved since) is not offered.
TEST(RecoveryCopy, OfTheFileOpenedIsOfferedWhenNewerThanTheFile) {
  for (const bool newer : {true, false}) {
    SCOPED_TRACE(newer);
    RecoveryRun recovery({"\"LETTER.SCV\""});
    recovery.run.folder.Write("LETTER.SCV", "on disk\r\n");
    RecoveryRecord planted =
        Copy(EndedProcess(), recovery.run.folder.File("LETTER.SCV"), {"on disk, and more"});
    struct stat file {};
    ASSERT_EQ(stat(recovery.run.folder.File("LETTER.SCV").c_str(), &file), 0);
    planted.written = file.st_mtim;
    planted.written.tv_sec += newer ? 60 : -60;
    planted.currentFileName = "LETTER.SCV";
    Plant(recovery, "recover-letter-1", planted);
    std::string title;
    recovery.Run(KeyScript(), {KeyScript().Char('y')}, [&](std::size_t phase) {
      if (phase == 0) title = recovery.run.Text(12, 7, 10);
    });
    if (newer) {
      EXPECT_EQ(title, "\xCD RECOVER ");
      EXPECT_EQ(DocumentText(recovery.run.state).substr(0, 18), "on disk, and more|");
      EXPECT_EQ(recovery.run.state.currentFileName.str(), "LETTER.SCV");
      EXPECT_TRUE(recovery.run.state.document.ChangedSinceStored());
      EXPECT_EQ(recovery.run.folder.Read("LETTER.SCV"), "on disk\r\n");
    } else {
      EXPECT_NE(title, "\xCD RECOVER ");
      EXPECT_TRUE(recovery.copies().count("recover-letter-1"));
    }
  }
}

// A second Scrivo on the same file names the first one's copy instead of offering it.
// The copy of a file that was cut when read becomes the document, but the file it stands for
// is still the one that was cut: a save over it asks, as it did before the kill.
TEST(RecoveryCopy, TakenOverACutFileLeavesTheFileGuarded) {
  RecoveryRun recovery({"\"LONG.TXT\""});
  std::string longFile;
  for (int n = 1; n <= 600; ++n) longFile += "line " + std::to_string(n) + "\r\n";
  recovery.run.folder.Write("LONG.TXT", longFile);
  RecoveryRecord planted =
      Copy(EndedProcess(), recovery.run.folder.File("LONG.TXT"), {"recovered text"});
  planted.written.tv_sec += 60;
  planted.currentFileName = "LONG.TXT";
  Plant(recovery, "recover-long-1", planted);
  // Esc for the load's warning, then Y takes the copy.
  recovery.Run(KeyScript().Char(ctrl::kEscape), {KeyScript().Char('y')});
  EXPECT_EQ(DocumentText(recovery.run.state).substr(0, 15), "recovered text|");
  const FileCut& cut = recovery.run.state.document.cut;
  EXPECT_GT(cut.linesLeftOut, 0);
  EXPECT_TRUE(WritesOverCutFile(recovery.run.state, recovery.run.folder.File("LONG.TXT")));
  EXPECT_EQ(recovery.run.folder.Read("LONG.TXT"), longFile);
}

TEST(RecoveryCopy, OfAProcessStillRunningIsNamedAndLeftAlone) {
  RecoveryRun recovery({"\"LETTER.SCV\""});
  recovery.run.folder.Write("LETTER.SCV", "on disk\r\n");
  const ProcessStamp running = StampOfRunningProcess(static_cast<int>(getppid()));
  ASSERT_TRUE(StillRunning(running));
  RecoveryRecord planted = Copy(running, recovery.run.folder.File("LETTER.SCV"), {"theirs"});
  planted.written.tv_sec += 60;
  Plant(recovery, "recover-letter-1", planted);
  std::vector<std::string> popup;
  recovery.Run(KeyScript(), {KeyScript().Char('y')}, [&](std::size_t phase) {
    if (phase != 0) return;
    for (int row = 9; row <= 11; ++row) popup.push_back(recovery.run.Text(12, row, 54));
  });
  ASSERT_EQ(popup.size(), 3u);
  EXPECT_EQ(popup[0].find("Another Scrivo (process " + std::to_string(running.pid) +
                          ") is editing"),
            2u);
  EXPECT_EQ(popup[1], "  this file and keeps a copy of its unsaved work,     ");
  EXPECT_EQ(popup[2], "  written on 1/3/89 at  4:45:09 pm.                   ");
  EXPECT_EQ(recovery.run.state.line(1).str(), "on disk");  // the key only closed the notice
  EXPECT_TRUE(recovery.copies().count("recover-letter-1"));
}

TEST(RecoveryCopy, FormatReadsBackAndRefusesAnythingCutShort) {
  RecoveryRecord record = Copy(OwnProcessStamp(), "/home/ann/LETTER.SCV", {"a", "", "\x82t\xE9"});
  record.currentFileName = "LETTER.SCV";
  const std::string bytes = FormatRecoveryCopy(record);
  const std::optional<RecoveryRecord> back = ParseRecoveryCopy(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->writer, record.writer);
  EXPECT_EQ(back->written.tv_sec, record.written.tv_sec);
  EXPECT_EQ(back->path, record.path);
  EXPECT_EQ(back->currentFileName, record.currentFileName);
  EXPECT_EQ(back->lines, record.lines);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    ASSERT_FALSE(ParseRecoveryCopy(std::string_view(bytes).substr(0, cut)).has_value()) << cut;
  }
}

}  // namespace
}  // namespace scrivo
