// A disk that fills up during Save, the line sort or the user dictionary update: the files on
// the disk stay as they were and the document stays in the editor. The disk is full in two
// ways: a file-size limit (`ulimit -f`, for everyone), and a small tmpfs mounted on the
// test's folder (only where the test may mount, as root).

#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "speller/spelling_results.h"
#include "../documents/document_run.h"
#include "../support/document_lines.h"
#include "../support/file_size_limit.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::ExpectDocument;
using testing::FileSizeLimit;
using testing::FolderNames;
using testing::Join;
using testing::SaveAs;
using testing::StartWith;

// A tmpfs of `kilobytes` over the run's (still empty) folder, gone again at the end.
class SmallDisk {
 public:
  SmallDisk(const EditorRun& run, int kilobytes) : path_(run.folder.path()) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

#define SKIP_WITHOUT(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << "a tmpfs can be mounted only by root"

// 497 lines as wide as the window: about 32 KB on the disk.
std::vector<std::string> FullDocument(char letter) {
  std::vector<std::string> lines;
  for (int n = 497; n >= 1; --n) {
    std::string line = std::to_string(n);
    line.resize(62, letter);
    lines.push_back(line);
  }
  return lines;
}

std::string AsFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// --- Save ---------------------------------------------------------------------------------

// F2 over OLD.SCV, Y to replace it, and a key for the failure's message.
KeyScript SaveOverOld() {
  return Join({SaveAs("OLD"), KeyScript().Char('Y').Char(ctrl::kEnter)});
}

void ExpectSaveFailedAndNothingLost(EditorRun& run, const std::string& oldFile,
                                    const std::vector<std::string>& document) {
  EXPECT_EQ(run.machine.BeepCount(), 2);  // the question and the failure
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.folder.Read("OLD.SCV"), oldFile);
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{"OLD.SCV"});
  ExpectDocument(run, document);
  EXPECT_EQ(run.state.currentFileName.str(), "NOTES.SCV");
}

TEST(FullDisk, ASaveOverAFileSizeLimitKeepsTheOldFileAndTheDocument) {
  EditorRun run;
  const std::string oldFile = AsFile(FullDocument('o'));
  run.folder.Write("OLD.SCV", oldFile);
  const std::vector<std::string> document = FullDocument('n');
  StartWith(run, document, 497, "NOTES.SCV");
  {
    FileSizeLimit limit(4096);
    run.Continue(SaveOverOld());
  }
  ExpectSaveFailedAndNothingLost(run, oldFile, document);
}

TEST(FullDisk, ASaveOnAFullTmpfsKeepsTheOldFileAndTheDocument) {
  EditorRun run;
  SmallDisk disk(run, 48);  // the old file fits, a second copy beside it does not
  SKIP_WITHOUT(disk);
  const std::string oldFile = AsFile(FullDocument('o'));
  run.folder.Write("OLD.SCV", oldFile);
  const std::vector<std::string> document = FullDocument('n');
  StartWith(run, document, 497, "NOTES.SCV");
  run.Continue(SaveOverOld());
  ExpectSaveFailedAndNothingLost(run, oldFile, document);
}

// --- The line sort -------------------------------------------------------------------------

struct SortRun : EditorRun {
  SortRun() : EditorRun({}, {{"PATH", SCVSORT_FOLDER}}) {}
};

// Alt/A, and a key for every message the sort waits behind in its popup.
void SortAndDismiss(EditorRun& run) {
  run.machine.SetRefill([&run] {
    return run.state.toolkit.windowDepth() > 3 ? KeyScript().Char(' ') : KeyScript();
  });
  run.Continue(KeyScript().Key(scan::kAltA));
  run.machine.SetRefill(nullptr);
}

TEST(FullDisk, ASortOverAFileSizeLimitKeepsTheDocument) {
  SortRun run;
  const std::vector<std::string> document = FullDocument('s');
  StartWith(run, document, 498, "MINE.SCV");
  {
    FileSizeLimit limit(4096);
    SortAndDismiss(run);
  }
  EXPECT_GE(run.machine.BeepCount(), 1);  // the failure was told
  ExpectDocument(run, document);
  EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_TRUE(FolderNames(run.folder.path()).empty());
}

TEST(FullDisk, ASortWhoseOutputFindsNoRoomKeepsTheDocument) {
  SortRun run;
  SmallDisk disk(run, 48);  // room for the work file, not for the sorted copy as well
  SKIP_WITHOUT(disk);
  const std::vector<std::string> document = FullDocument('s');
  StartWith(run, document, 498, "MINE.SCV");
  SortAndDismiss(run);
  EXPECT_GE(run.machine.BeepCount(), 1);  // the failure was told
  ExpectDocument(run, document);
  EXPECT_EQ(run.state.currentFileName.str(), "MINE.SCV");
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  std::set<std::string> names = FolderNames(run.folder.path());
  names.erase("lpt1.out");
  EXPECT_TRUE(names.empty()) << *names.begin();
}

// --- The user dictionary update ------------------------------------------------------------

std::string ManyWords(int count) {
  std::string file;
  for (int n = 0; n < count; ++n) {
    std::string word = "w";
    for (int k = n; k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
    file += word + "\r\n";
  }
  return file;
}

// Alt/X on a checked document with one possible error, U, Y.
void UpdateDictionary(EditorRun& run) {
  StartWith(run, {"text"}, 3);
  Spelling(run.state).possibleErrors[1] = "kiwi";
  Spelling(run.state).possibleErrorCount = 1;
  Spelling(run.state).spellChecked = true;
  run.Continue(KeyScript().Key(scan::kAltX).Char('u').Char('Y'));
}

TEST(FullDisk, ADictionaryUpdateOnAFullTmpfsKeepsTheDictionary) {
  for (int kilobytes : {24, 40}) {  // no room for the backup / for the new dictionary
    SCOPED_TRACE(kilobytes);
    EditorRun run;
    SmallDisk disk(run, kilobytes);
    SKIP_WITHOUT(disk);
    const std::string old = ManyWords(3000);  // about 19 KB
    run.folder.Write("scuser.dic", old);
    UpdateDictionary(run);
    EXPECT_EQ(run.folder.Read("scuser.dic"), old);
    std::string message;  // the popup's rows, which the message keeps to
    for (int row = 10; row <= 14; ++row) message += run.Text(18, row, 42);
    EXPECT_NE(message.find("I/O Error number is"), std::string::npos) << message;
    EXPECT_NE(message.find("Something is wrong"), std::string::npos) << message;
    // Neither the update file nor a backup is left on the full disk.
    EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{"scuser.dic"});
    EXPECT_EQ(run.state.line(1).str(), "text");
  }
}

}  // namespace
}  // namespace scrivo
