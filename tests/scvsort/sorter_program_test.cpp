// The built program, started the way the editor starts it: exit code, standard error and the
// files it leaves.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Each test runs the program as a separate process in a new folder of its own, where its two
// output streams are also caught as files.
class SorterProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("scvsort-program-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs the program in the folder with the tail; its exit code.
  int Run(const std::string& tail) {
    // The cd lets the tail use bare file names, and the tail must bring its own leading blank
    // because none is added after the program's name. Each run overwrites both caught streams, so
    // they show the latest run only.
    std::string command = "cd '" + folder.string() + "' && '" SCVSORT_PROGRAM "'" + tail +
                          " >stdout.txt 2>stderr.txt";
    int status = std::system(command.c_str());
    // The value from system is a wait status, not an exit code, and must be unpacked; -1 stands
    // for a shell that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path folder;
};

TEST_F(SorterProgramTest, TheEditorsTailSortsFromTheColumnCaseBlindAndSilently) {
  std::ofstream(folder / "scvtemp.srt", std::ios::binary)
      << "01234567890zulu\r\n01234567890Alpha\r\n01234567890bravo\r\nshort\r\n";
  // Eleven digits precede each word, so column 12 is where "zulu" begins. "short" ends before
  // that, has an empty key and comes first.
  EXPECT_EQ(Run(" scvtemp.srt scvsort.srt /a/+12/c/q"), 0);
  EXPECT_EQ(Read("scvsort.srt"),
            "short\r\n01234567890Alpha\r\n01234567890bravo\r\n01234567890zulu\r\n");
  EXPECT_EQ(Read("stdout.txt"), "");
  EXPECT_EQ(Read("stderr.txt"), "");

  EXPECT_EQ(Run(" scvtemp.srt scvsort.srt /r/+12/c/q"), 0);
  EXPECT_EQ(Read("scvsort.srt"),
            "01234567890zulu\r\n01234567890bravo\r\n01234567890Alpha\r\nshort\r\n");
}

TEST_F(SorterProgramTest, AFailureExitsNonZeroWithOneLineOnStandardErrorAndNoOutput) {
  // The fixture's folder starts empty, so the input does not exist.
  EXPECT_NE(Run(" scvtemp.srt scvsort.srt /a/+12/c/q"), 0);
  EXPECT_EQ(Read("stderr.txt"),
            "scvsort: cannot read scvtemp.srt: No such file or directory\n");
  EXPECT_EQ(Read("stdout.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(folder / "scvsort.srt"));

  EXPECT_NE(Run(""), 0);
  EXPECT_EQ(Read("stderr.txt"),
            "scvsort: an input and an output file are needed (usage: scvsort.com INPUT OUTPUT "
            "/a|/r /+N [/c] [/q])\n");
}

}  // namespace
