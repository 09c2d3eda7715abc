/*
 * Runs small shell scripts through Programs and checks what a DOS caller would see: split
 * arguments, the folder the child runs in, the DOS error, the exit code and the text on the
 * console. The fixture links a temporary folder, a headless machine over it, DosFiles and
 * Programs, and sends program output to the machine's console. Tests put scripts in the folder,
 * run them by DOS names and read the console rows back.
 */
#include "files/programs.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "../support/temp_folder.h"

namespace scrivo {
namespace {

class ProgramsTest : public ::testing::Test {
 protected:
  void InstallProgram(const std::string& name, const std::string& script) {
    folder.Write(name, "#!/bin/sh\n" + script);
    folder.SetMode(name, 0755);
  }

  // The order of these members matters: each is built from the ones above it.
  testing::TempFolder folder;
  HeadlessMachine machine{folder.path()};
  DosFiles files{machine};
  Programs programs = WritingOnTheConsole();

 private:
  Programs WritingOnTheConsole() {
    Programs started(files);
    started.SetOutputSink([this](std::string_view text) { machine.console().WriteText(text); });
    return started;
  }
};

TEST_F(ProgramsTest, TheTailIsSplitAtBlanksAndTheChildRunsInTheCurrentDirectory) {
  folder.MakeFolder("work");
  InstallProgram("Sorter.com", "echo \"$#|$1|$2|$3\"\npwd\n");
  ASSERT_EQ(files.ChangeDirectory("WORK"), 0);
  // The child starts in work, so "..\\" leads back to the script's folder. The double blank must
  // not yield an empty argument, hence the count of 3.
  programs.RunProgram("..\\SORTER.COM", " scvtemp.srt  scvsort.srt /a/+12/c/q");
  EXPECT_EQ(programs.DosError(), 0);
  EXPECT_EQ(programs.ChildExitCode(), 0);
  // Its output lands in the console, each line ended as a DOS program ends it.
  Console& console = machine.console();
  EXPECT_EQ(console.RowText(1, 1, 36), "3|scvtemp.srt|scvsort.srt|/a/+12/c/q");
  EXPECT_EQ(console.RowText(2, 1, static_cast<int>(folder.path().size()) + 5),
            folder.path() + "/work");
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 3);
}

TEST_F(ProgramsTest, AFailingProgramGivesItsExitCodeAndItsMessageStays) {
  InstallProgram("fails", "echo no such file >&2\nexit 3\n");
  programs.RunProgram("FAILS", "");
  EXPECT_EQ(programs.DosError(), 0);
  EXPECT_EQ(programs.ChildExitCode(), 3);
  // The thirteenth column is still blank, so nothing follows the message.
  EXPECT_EQ(machine.console().RowText(1, 1, 13), "no such file ");

  InstallProgram("killed", "kill -9 $$\n");
  programs.RunProgram("killed", "");
  EXPECT_NE(programs.ChildExitCode(), 0);
}

TEST_F(ProgramsTest, AProgramThatCannotStartGivesTheDosError) {
  folder.Write("plain.com", "not a program");
  folder.MakeFolder("folder.com");
  struct Case {
    const char* program;
    int error;
  } cases[] = {
      {"missing.com", dos_error::kFileNotFound},
      {"!@#$$%^&*", dos_error::kFileNotFound},
      {"nosuch\\sorter.com", dos_error::kFileNotFound},
      {"folder.com", dos_error::kFileNotFound},
      {"plain.com", dos_error::kAccessDenied},  // present, but not executable
  };
  for (const Case& c : cases) {
    // One Programs object serves all the cases, so each call must set its own error.
    programs.RunProgram(c.program, " x");
    EXPECT_EQ(programs.DosError(), c.error) << c.program;
    EXPECT_EQ(programs.ChildExitCode(), 0) << c.program;
  }
}

}  // namespace
}  // namespace scrivo
