/*
 * Checks how DosFiles turns DOS names into real paths and how its operations report failure. The
 * fixture fills a temporary folder and collects in `unchecked` the codes that reach the error
 * handler. While checking is on, a failing operation calls that handler; inside the scope of an
 * UncheckedIo it only keeps its code for LastIoError. Reading LastIoError resets it, so a test has
 * to read it after each failure and before the next call whose code matters.
 */
#include "files/dos_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  // The mixed case is on purpose: the tests ask in other spellings and must still reach these
  // files.
  DosFilesTest() {
    folder.Write("Report.txt", "r");
    folder.Write("LongFileName.scv", "long");
    folder.MakeFolder("Sub");
    folder.Write("Sub/Inner.dat", "inner");
  }

  // The order matters: `files` is built last, from the folder's path, and its handler writes to
  // `unchecked`.
  testing::TempFolder folder;
  std::vector<int> unchecked;
  DosFiles files{folder.path(), [this](int error) { unchecked.push_back(error); }};
};

TEST_F(DosFilesTest, ResolvesDosNamesToTheRealFiles) {
  struct Case {
    const char* dosName;
    std::string posixPath;
  } cases[] = {
      {"report.TXT", folder / "Report.txt"},
      {"C:REPORT.TXT", folder / "Report.txt"},
      {"c:Sub\\inner.dat", folder / "Sub/Inner.dat"},
      {"SUB/INNER.DAT", folder / "Sub/Inner.dat"},
      {"sub\\\\.\\inner.dat", folder / "Sub/Inner.dat"},
      {"LONGFI~1.SCV", folder / "LongFileName.scv"},
      {"longfilename.SCV", folder / "LongFileName.scv"},
      {"New.Txt", folder / "New.Txt"},  // kept as written, so it can be created
      {"sub\\..\\report.txt", folder / "Report.txt"},
      {"", folder.path()},
      {"\\", "/"},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that a success writes 0 and does not just leave the variable alone.
    int error = -1;
    EXPECT_EQ(files.Resolve(c.dosName, &error), c.posixPath) << c.dosName;
    EXPECT_EQ(error, 0) << c.dosName;
  }
  // The path's own leading slash is dropped because the backslash behind the drive takes its
  // place.
  EXPECT_EQ(files.Resolve("C:\\" + folder.path().substr(1) + "\\SUB\\INNER.DAT"),
            folder / "Sub/Inner.dat");
}

TEST_F(DosFilesTest, ResolveReportsMissingFoldersAndOtherDrives) {
  struct Case {
    const char* dosName;
    int error;
  } cases[] = {
      {"nosuch\\file.txt", dos_error::kPathNotFound},
      {"report.txt\\file.txt", dos_error::kPathNotFound},
      {"D:report.txt", dos_error::kInvalidDrive},
      {"a:\\", dos_error::kInvalidDrive},
  };
  // A failure gives an empty path, and the code comes back only through the pointer.
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_EQ(files.Resolve(c.dosName, &error), "") << c.dosName;
    EXPECT_EQ(error, c.error) << c.dosName;
  }
  EXPECT_EQ(files.LastIoError(), 0);  // resolving records nothing
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(DosFilesTest, AttributesAnswerWithoutEndingTheProgram) {
  folder.SetMode("Report.txt", 0444);
  EXPECT_EQ(files.GetFileAttributes("REPORT.TXT") & file_attribute::kReadOnly,
            file_attribute::kReadOnly);
  EXPECT_EQ(files.GetFileAttributes("longfilename.scv"), 0);
  EXPECT_EQ(files.GetFileAttributes("sub"), file_attribute::kDirectory);
  EXPECT_EQ(files.LastIoError(), 0);

  // A return of 0 is also the answer for a plain file, so only LastIoError tells a failure from
  // it. The handler is not called even though checking is on.
  EXPECT_EQ(files.GetFileAttributes("missing.txt"), 0);
  EXPECT_EQ(files.LastIoError(), dos_error::kFileNotFound);
  EXPECT_EQ(files.LastIoError(), 0);  // reading it reset it
  EXPECT_EQ(files.GetFileAttributes("nosuch\\missing.txt"), 0);
  EXPECT_EQ(files.LastIoError(), dos_error::kPathNotFound);
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(DosFilesTest, FailuresEndTheProgramUnlessTheCallerChecksThem) {
  EXPECT_FALSE(files.DeleteFile("missing.txt"));
  EXPECT_EQ(unchecked, std::vector<int>{dos_error::kFileNotFound});
  {
    // Switches checking off until the end of the scope. The second failure then does not reach the
    // handler, so `unchecked` still holds one code.
    UncheckedIo checkedHere(files);
    EXPECT_FALSE(files.DeleteFile("missing.txt"));
    EXPECT_FALSE(files.checking());
  }
  EXPECT_TRUE(files.checking());
  EXPECT_EQ(unchecked.size(), 1u);
  // The code kept inside the scope is still there after it.
  EXPECT_EQ(files.LastIoError(), dos_error::kFileNotFound);
}

TEST_F(DosFilesTest, DeleteFindsTheFileWithoutRegardToCaseAndSparesReadOnlyOnes) {
  UncheckedIo checkedHere(files);
  EXPECT_TRUE(files.DeleteFile("LONGFI~1.SCV"));
  EXPECT_FALSE(folder.Holds("LongFileName.scv"));
  EXPECT_EQ(files.LastIoError(), 0);

  folder.SetMode("Report.txt", 0444);
  // POSIX lets a read-only file be deleted if its folder may be written, so DeleteFile has to
  // refuse this itself.
  EXPECT_FALSE(files.DeleteFile("report.txt"));
  EXPECT_EQ(files.LastIoError(), dos_error::kAccessDenied);
  EXPECT_FALSE(files.DeleteFile("sub"));
  EXPECT_EQ(files.LastIoError(), dos_error::kAccessDenied);
  EXPECT_TRUE(folder.Holds("Report.txt"));
}

TEST_F(DosFilesTest, RenameMovesButNeverReplaces) {
  UncheckedIo checkedHere(files);
  // The new name has no folder part, so the file moves from Sub to the current directory.
  EXPECT_TRUE(files.RenameFile("sub\\INNER.DAT", "moved.dat"));
  EXPECT_EQ(folder.Read("moved.dat"), "inner");
  EXPECT_FALSE(folder.Holds("Sub/Inner.dat"));

  // A POSIX rename would silently replace the target, so the refusal has to come from RenameFile.
  // The target is recognised in any case.
  EXPECT_FALSE(files.RenameFile("moved.dat", "REPORT.TXT"));
  EXPECT_EQ(files.LastIoError(), dos_error::kAccessDenied);
  EXPECT_EQ(folder.Read("Report.txt"), "r");
  // Both names lead to the same file, so this must not be refused as an existing target.
  EXPECT_TRUE(files.RenameFile("moved.dat", "MOVED.DAT"));  // its own name: nothing to do
  EXPECT_FALSE(files.RenameFile("gone.dat", "other.dat"));
  EXPECT_EQ(files.LastIoError(), dos_error::kFileNotFound);
  EXPECT_FALSE(files.RenameFile("moved.dat", "nosuch\\moved.dat"));
  EXPECT_EQ(files.LastIoError(), dos_error::kPathNotFound);
}

TEST_F(DosFilesTest, CurrentDirectoryChangesAndReadsTheDosWay) {
  std::string start = "C:" + folder.path();
  // Drive 0 stands for the current drive and 3 for C; both are answered with the same directory
  // here.
  EXPECT_EQ(files.GetCurrentDirectory(0), start);
  EXPECT_TRUE(files.ChangeDirectory("SUB"));
  // The folder is reported in its real spelling, not in the one it was entered with.
  EXPECT_EQ(files.GetCurrentDirectory(0), start + "/Sub");
  EXPECT_EQ(files.Resolve("inner.dat"), folder / "Sub/Inner.dat");
  // An empty path or a bare drive succeeds and leaves the directory as it is.
  for (const char* stays : {"", "C:", "c:"}) {
    EXPECT_TRUE(files.ChangeDirectory(stays)) << stays;
    EXPECT_EQ(files.GetCurrentDirectory(3), start + "/Sub") << stays;
  }
  EXPECT_TRUE(files.ChangeDirectory("c:.."));
  EXPECT_EQ(files.posixCurrentDirectory(), folder.path());
  EXPECT_TRUE(files.ChangeDirectory("\\"));
  // Only the root ends with a slash.
  EXPECT_EQ(files.GetCurrentDirectory(0), "C:/");
  EXPECT_EQ(files.LastIoError(), 0);
}

TEST_F(DosFilesTest, ChangeDirectoryRefusesWhatDoesNotExist) {
  UncheckedIo checkedHere(files);
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"nosuch", dos_error::kPathNotFound},
      {"report.txt", dos_error::kPathNotFound},
      {"nosuch\\deeper", dos_error::kPathNotFound},
      {"D:", dos_error::kInvalidDrive},
      {"e:\\sub", dos_error::kInvalidDrive},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(files.ChangeDirectory(c.path)) << c.path;
    EXPECT_EQ(files.LastIoError(), c.error) << c.path;
    // A refused change must leave the old directory in force, and each case relies on that for its
    // start.
    EXPECT_EQ(files.posixCurrentDirectory(), folder.path()) << c.path;
  }
  files.GetCurrentDirectory(4);
  EXPECT_EQ(files.LastIoError(), dos_error::kInvalidDrive);
}

}  // namespace
}  // namespace scrivo
