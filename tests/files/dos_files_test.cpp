/*
 * Runs DosFiles against a real temporary folder to check how DOS names find actual files, which
 * error codes come back and which failures reach the error callback. The fixture makes a fresh
 * folder for each test, and DosFiles starts with that folder as its current directory. Failed
 * operations such as DeleteFile report to the callback unless an UncheckedIo is alive, while
 * Resolve and GetFileAttributes only return their error. ChangeDirectory moves the directory that
 * later relative names are resolved from.
 */
#include "files/dos_files.h"

#include <gtest/gtest.h>

#include <vector>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so DosFiles already exists while the folder is
  // still empty. The tests therefore also need names to be looked up at the time of the call.
  DosFilesTest() {
    folder.Write("Report.txt", "r");
    folder.Write("LongFileName.scv", "long");
    folder.MakeFolder("Sub");
    folder.Write("Sub/Inner.dat", "inner");
  }

  testing::TempFolder folder;
  std::vector<int> unchecked;
  // Declared last because its construction reads the folder's path and its callback writes to
  // unchecked. The callback only records the error and returns, so a test carries on where a
  // program would end.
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
    // A start value that is no valid answer shows up a Resolve that returns 0 without setting the
    // path.
    std::string path = "unset";
    EXPECT_EQ(files.Resolve(c.dosName, path), 0) << c.dosName;
    EXPECT_EQ(path, c.posixPath) << c.dosName;
  }
  // The path's leading slash is dropped because the backslash after the drive replaces it: /tmp/ab
  // becomes C:\tmp/ab\SUB\INNER.DAT, with both separators mixed in one name.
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
  for (const Case& c : cases) {
    std::string path = "unset";
    EXPECT_EQ(files.Resolve(c.dosName, path), c.error) << c.dosName;
    // A failure must clear the caller's old path, so a stale name cannot be used by mistake. The
    // short form below has only the empty string to signal an error.
    EXPECT_EQ(path, "") << c.dosName;
    EXPECT_EQ(files.Resolve(c.dosName), "") << c.dosName;
  }
  EXPECT_EQ(files.LastIoError(), 0);  // resolving records nothing
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(DosFilesTest, AttributesAnswerWithoutEndingTheProgram) {
  folder.SetMode("Report.txt", 0444);
  struct Case {
    const char* name;
    int error;
    std::uint8_t attributes;
  } cases[] = {
      {"REPORT.TXT", 0, file_attribute::kReadOnly},
      {"longfilename.scv", 0, 0},
      {"sub", 0, file_attribute::kDirectory},
      {"missing.txt", dos_error::kFileNotFound, 0},
      {"nosuch\\missing.txt", dos_error::kPathNotFound, 0},
  };
  for (const Case& c : cases) {
    // All bits start set, so the zeros expected below, also for missing files, prove that the call
    // writes its result. Only the two masked bits are compared; others may differ.
    std::uint8_t attributes = 0xFF;
    EXPECT_EQ(files.GetFileAttributes(c.name, attributes), c.error) << c.name;
    EXPECT_EQ(attributes & (file_attribute::kReadOnly | file_attribute::kDirectory),
              c.attributes)
        << c.name;
  }
  EXPECT_EQ(files.LastIoError(), 0);  // a question records nothing
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(DosFilesTest, FailuresEndTheProgramUnlessTheCallerChecksThem) {
  EXPECT_NE(files.DeleteFile("missing.txt"), 0);
  EXPECT_EQ(unchecked, std::vector<int>{dos_error::kFileNotFound});
  {
    // The guard turns checking off until its scope ends. The second failure is then only returned,
    // which is why unchecked still holds one entry afterwards.
    UncheckedIo checkedHere(files);
    EXPECT_EQ(files.DeleteFile("missing.txt"), dos_error::kFileNotFound);
    EXPECT_FALSE(files.checking());
  }
  EXPECT_TRUE(files.checking());
  EXPECT_EQ(unchecked.size(), 1u);
}

TEST_F(DosFilesTest, DeleteFindsTheFileWithoutRegardToCaseAndSparesReadOnlyOnes) {
  UncheckedIo checkedHere(files);
  EXPECT_EQ(files.DeleteFile("LONGFI~1.SCV"), 0);
  EXPECT_FALSE(folder.Holds("LongFileName.scv"));

  folder.SetMode("Report.txt", 0444);
  // POSIX lets a file be unlinked when its folder is writable, whatever the file's own mode, so
  // this refusal has to come from DosFiles.
  EXPECT_EQ(files.DeleteFile("report.txt"), dos_error::kAccessDenied);
  EXPECT_EQ(files.DeleteFile("sub"), dos_error::kAccessDenied);
  EXPECT_TRUE(folder.Holds("Report.txt"));
}

TEST_F(DosFilesTest, CurrentDirectoryChangesAndReadsTheDosWay) {
  std::string start = "C:" + folder.path();
  EXPECT_EQ(files.GetCurrentDirectory(), start);
  EXPECT_EQ(files.ChangeDirectory("SUB"), 0);
  EXPECT_EQ(files.GetCurrentDirectory(), start + "/Sub");
  EXPECT_EQ(files.Resolve("inner.dat"), folder / "Sub/Inner.dat");
  for (const char* stays : {"", "C:", "c:"}) {
    EXPECT_EQ(files.ChangeDirectory(stays), 0) << stays;
    EXPECT_EQ(files.GetCurrentDirectory(), start + "/Sub") << stays;
  }
  // A drive letter without a slash is relative to the current directory, so this climbs from Sub
  // to the start folder; the lone backslash below goes to the root.
  EXPECT_EQ(files.ChangeDirectory("c:.."), 0);
  EXPECT_EQ(files.posixCurrentDirectory(), folder.path());
  EXPECT_EQ(files.ChangeDirectory("\\"), 0);
  EXPECT_EQ(files.GetCurrentDirectory(), "C:/");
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
    EXPECT_EQ(files.ChangeDirectory(c.path), c.error) << c.path;
    // The cases share one DosFiles, so a refused change that still moved the directory would also
    // upset the cases after it.
    EXPECT_EQ(files.posixCurrentDirectory(), folder.path()) << c.path;
  }
}

}  // namespace
}  // namespace scrivo
