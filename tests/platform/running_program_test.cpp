// Running a program: where its streams go, its folder, its exit code, a program that cannot
// start, and the ways its wait ends.

#include "platform/running_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

const std::vector<std::string> kOutAndErr{"sh", "-c", "echo out; echo err >&2"};

// One run: the program, its streams (`file` is a fresh file of the test's it may hand on),
// what goes in (on the input pipe, or else into the file beforehand), and what comes out on
// the output pipe and is in the file after.
struct RunCase {
  const char* name;
  std::vector<std::string> argv;
  ProgramStreams (*streams)(int file);
  std::string fed;
  std::string piped;
  std::string filed;
  int exitCode;
};

void PrintTo(const RunCase& row, std::ostream* out) { *out << row.name; }

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

const RunCase kRuns[] = {
    {"InputAndOutputPipes", {"cat"},
     [](int) { return ProgramStreams{StreamRoute::Pipe(), StreamRoute::Pipe()}; }, "one\ntwo\n",
     "one\ntwo\n", "", 0},
    {"NothingIsAnEmptyInput", {"cat"},
     [](int) { return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe()}; }, "", "", "",
     0},
    {"ErrorsWhereTheOutputGoes", kOutAndErr,
     [](int) {
       return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe(), StreamRoute::AsOutput()};
     },
     "", "out\nerr\n", "", 0},
    {"ErrorsIntoNothing", kOutAndErr,
     [](int) {
       return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe(), StreamRoute::Nothing()};
     },
     "", "out\n", "", 0},
    {"ErrorsIntoADescriptor", kOutAndErr,
     [](int file) {
       return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe(),
                             StreamRoute::Descriptor(file)};
     },
     "", "out\n", "err\n", 0},
    {"OutputAndErrorsIntoADescriptor", kOutAndErr,
     [](int file) {
       return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Descriptor(file),
                             StreamRoute::AsOutput()};
     },
     "", "", "out\nerr\n", 0},
    {"InputFromADescriptor", {"cat"},
     [](int file) {
       return ProgramStreams{StreamRoute::Descriptor(file), StreamRoute::Pipe()};
     },
     "in the file\n", "in the file\n", "in the file\n", 0},
    {"RunsInItsFolder", {"ls"},
     [](int) { return ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe()}; }, "",
     "marker\n", "", 0},
    {"ItsExitCode", {"sh", "-c", "exit 3"}, [](int) { return ProgramStreams{}; }, "", "", "", 3},
    {"EndedByASignal", {"sh", "-c", "kill -KILL $$"}, [](int) { return ProgramStreams{}; }, "",
     "", "", 128 + SIGKILL},
};

class RunningProgramRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunningProgramRuns, StreamsFolderAndExitCode) {
  const RunCase& row = GetParam();
  testing::TempFolder folder;
  folder.MakeFolder("run");
  folder.Write("run/marker", "");
  const int file = open((folder / "file").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);

  const int openBefore = OpenDescriptors();
  const ProgramStreams streams = row.streams(file);
  if (streams.input.kind() != StreamRoute::Kind::kPipe) {
    ASSERT_EQ(pwrite(file, row.fed.data(), row.fed.size(), 0),
              static_cast<ssize_t>(row.fed.size()));
  }
  RunningProgram program(row.argv, folder / "run", streams);
  ASSERT_TRUE(program.started()) << program.startError();
  Waiting waiting(nullptr);
  if (program.input().valid()) {
    EXPECT_TRUE(WriteWatched(program.input().get(), row.fed, waiting));
    EXPECT_TRUE(program.input().Close());
  }
  std::string piped;
  if (program.output().valid()) {
    EXPECT_EQ(program.ReadOutput(waiting,
                                 [&piped](std::string_view piece) {
                                   piped.append(piece);
                                   return true;
                                 }),
              OutputEnd::kEnded);
  }
  const ProgramEnd end = program.Finish(waiting);
  EXPECT_FALSE(end.stopped);
  EXPECT_EQ(end.exitCode, row.exitCode);
  EXPECT_FALSE(program.running());
  EXPECT_EQ(piped, row.piped);
  program.output().reset();
  EXPECT_EQ(OpenDescriptors(), openBefore);  // the child's ends, and /dev/null, are closed
  close(file);  // the program had its own copy: the test's descriptor is still its own
  EXPECT_EQ(folder.Read("file"), row.filed);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunningProgramRuns, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.name);
                         });

// A program that cannot start says why, and leaves no pipe end open behind it.
struct StartCase {
  const char* name;
  std::vector<std::string> argv;
  const char* folder;  // under the test's folder
  int error;
};

void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }

class RunningProgramStarts : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunningProgramStarts, ACauseForEveryProgramThatCannotStart) {
  const StartCase& row = GetParam();
  testing::TempFolder folder;
  folder.Write("plain", "echo never\n");
  folder.SetMode("plain", 0644);
  std::vector<std::string> argv = row.argv;
  for (std::string& word : argv) {
    if (word == "plain") word = folder / "plain";
  }
  RunningProgram program(argv, folder / row.folder,
                         {StreamRoute::Pipe(), StreamRoute::Pipe(), StreamRoute::Pipe()});
  EXPECT_FALSE(program.started());
  EXPECT_FALSE(program.running());
  EXPECT_EQ(program.startError(), row.error);
  EXPECT_FALSE(program.input().valid());
  EXPECT_FALSE(program.output().valid());
  EXPECT_FALSE(program.errors().valid());
  Waiting waiting(nullptr);
  EXPECT_EQ(program.Finish(waiting).exitCode, 127);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RunningProgramStarts,
    ::testing::Values(StartCase{"NotOnThePath", {"scrivo-no-such-program"}, ".", ENOENT},
                      StartCase{"NotExecutable", {"plain"}, ".", EACCES},
                      StartCase{"NoSuchFolder", {"true"}, "gone", ENOENT},
                      StartCase{"NoWords", {}, ".", ENOENT}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// With no descriptor left to open, the streams cannot be made: the program does not start,
// and the error says why.
TEST(RunningProgram, NoDescriptorLeftIsTheErrorOfTheStart) {
  for (const StreamRoute& route : {StreamRoute::Nothing(), StreamRoute::Pipe()}) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit none = before;
    const int lowestFree = dup(STDIN_FILENO);  // the number the next open would get
    close(lowestFree);
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    RunningProgram program({"true"}, "/", {route, route, route});
    const int error = program.startError();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_FALSE(program.started());
    EXPECT_EQ(error, EMFILE);
  }
}

// Reading a program's output without a pipe for it is a failure, not a wait for ever.
TEST(RunningProgram, NoOutputPipeIsNothingToRead) {
  Waiting waiting(nullptr);
  RunningProgram program({"true"}, "/", {StreamRoute::Nothing(), StreamRoute::Nothing()});
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.ReadOutput(waiting, [](std::string_view) { return true; }),
            OutputEnd::kFailed);
  EXPECT_EQ(program.Finish(waiting).exitCode, 0);
}

bool Gone(int pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// The pid of a shell that prints its own and then sleeps.
int SleeperPid(RunningProgram& program, Waiting& waiting) {
  std::string said;
  program.ReadOutput(waiting, [&said](std::string_view piece) {
    said.append(piece);
    return said.find('\n') == std::string::npos;
  });
  return std::stoi(said);
}

const std::vector<std::string> kSleeper{"sh", "-c", "echo $$; exec sleep 600"};

// What a program prints on its output pipe, all of it.
std::string OutputOf(RunningProgram& program) {
  Waiting waiting(nullptr);
  std::string said;
  program.ReadOutput(waiting, [&said](std::string_view piece) {
    said.append(piece);
    return true;
  });
  program.Finish(waiting);
  return said;
}

// The descriptors listed in a process's fd folder; with `inheritedOnly`, only those of this
// process that an exec hands on.
std::set<int> DescriptorsIn(const std::string& folder, bool inheritedOnly) {
  std::set<int> held;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const int fd = std::stoi(entry.path().filename().string());
    if (!inheritedOnly || (fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0) held.insert(fd);
  }
  return held;
}

// The descriptors a program started this way holds once it runs: a shell that says its pid
// and becomes cat, which has answered a line.
std::set<int> DescriptorsOfAProgram(int image) {
  Waiting waiting(nullptr);
  RunningProgram program({"sh", "-c", "echo $$; exec cat"}, "/",
                         {StreamRoute::Pipe(), StreamRoute::Pipe(), StreamRoute::Pipe()}, image);
  EXPECT_TRUE(program.started()) << program.startError();
  const int pid = SleeperPid(program, waiting);
  EXPECT_TRUE(WriteWatched(program.input().get(), "line\n", waiting));
  std::string answer;
  program.ReadOutput(waiting, [&answer](std::string_view piece) {
    answer.append(piece);
    return answer.find('\n') == std::string::npos;
  });
  const std::set<int> held = DescriptorsIn("/proc/" + std::to_string(pid) + "/fd", false);
  program.End();
  return held;
}

// The editor's descriptors (each opened close-on-exec, as the editor opens them all) and its
// ends of the pipes stay out of the program; the program's file, when it runs through it,
// is the one more it holds. (What the test's own runner left open without close-on-exec is
// handed on, as to any program.)
TEST(RunningProgram, TheProgramHoldsItsStreamsAndNothingOfTheEditors) {
  testing::TempFolder folder;
  const UniqueFd editorsOwn(open(folder.path().c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(editorsOwn.valid());
  std::set<int> expected = DescriptorsIn("/proc/self/fd", true);
  expected.insert({0, 1, 2});
  EXPECT_EQ(DescriptorsOfAProgram(-1), expected);
  const UniqueFd image(open("/bin/sh", O_PATH | O_CLOEXEC));
  ASSERT_TRUE(image.valid());
  expected.insert(image.get());
  EXPECT_EQ(DescriptorsOfAProgram(image.get()), expected);
  EXPECT_NE(fcntl(image.get(), F_GETFD) & FD_CLOEXEC, 0);  // still closed on the editor's execs
}

// Run through its open file, a program is the file that was opened, whatever is put under its
// name after; a script's interpreter reads it through that file too. One that cannot run
// says why.
TEST(RunningProgram, TheOpenedFileIsTheOneThatRuns) {
  testing::TempFolder folder;
  folder.Write("checked", "#!/bin/sh\necho checked $#\n");
  folder.SetMode("checked", 0755);
  folder.Write("other", "#!/bin/sh\necho other\n");
  folder.SetMode("other", 0755);
  folder.Write("plain", "echo never\n");
  folder.SetMode("plain", 0644);
  const UniqueFd checked(open((folder / "checked").c_str(), O_PATH | O_CLOEXEC));
  const UniqueFd plain(open((folder / "plain").c_str(), O_PATH | O_CLOEXEC));
  ASSERT_TRUE(checked.valid() && plain.valid());
  ASSERT_EQ(std::rename((folder / "other").c_str(), (folder / "checked").c_str()), 0);

  RunningProgram program({folder / "checked", "a", "b"}, folder.path(),
                         {StreamRoute::Nothing(), StreamRoute::Pipe()}, checked.get());
  ASSERT_TRUE(program.started()) << program.startError();
  EXPECT_EQ(OutputOf(program), "checked 2\n");
  RunningProgram notExecutable({folder / "plain"}, folder.path(), {}, plain.get());
  EXPECT_FALSE(notExecutable.started());
  EXPECT_EQ(notExecutable.startError(), EACCES);
}

// A watch that ends the wait as soon as it would be shown, as a user typing Esc would; the
// notice comes after 50 ms, and SIGKILL 50 ms after SIGTERM.
struct EscAtTheNotice : WaitWatch {
  EscAtTheNotice() { SetTimes({std::chrono::milliseconds(50), std::chrono::milliseconds(50)}); }
  void ShowLongWait() override {}
  void EndLongWait() override {}
  bool StopRequested() override { return true; }
};

TEST(RunningProgram, AWaitTheUserStopsEndsTheProgram) {
  EscAtTheNotice watch;
  Waiting waiting(&watch);
  RunningProgram program(kSleeper, "/", {StreamRoute::Nothing(), StreamRoute::Pipe()});
  const int pid = SleeperPid(program, waiting);
  const ProgramEnd end = program.Finish(waiting);
  EXPECT_TRUE(end.stopped);
  EXPECT_EQ(end.exitCode, 128 + SIGTERM);
  EXPECT_FALSE(program.running());
  EXPECT_TRUE(Gone(pid));
}

TEST(RunningProgram, OneStillRunningIsEndedWhenItGoes) {
  Waiting waiting(nullptr);
  int pid = -1;
  {
    RunningProgram program(kSleeper, "/", {StreamRoute::Nothing(), StreamRoute::Pipe()});
    pid = SleeperPid(program, waiting);
    RunningProgram moved(std::move(program));
    EXPECT_FALSE(program.running());
    EXPECT_TRUE(moved.running());
    EXPECT_FALSE(Gone(pid));
  }
  EXPECT_TRUE(Gone(pid));
}

}  // namespace
}  // namespace scrivo
