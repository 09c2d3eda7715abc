#pragma once
// Running another program: its words (no shell), its folder, where each of its standard
// streams goes, and a wait for its end that the user can stop (child_watch.h). The sorter,
// the print spooler and the drawing helper all run through it.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_watch.h"
#include "platform/unique_fd.h"

namespace scrivo {

// Where one standard stream of the program goes.
class StreamRoute {
 public:
  // The editor's own stream, shared.
  static StreamRoute Parents() { return StreamRoute(Kind::kParents); }
  // /dev/null: no input, and output that goes nowhere.
  static StreamRoute Nothing() { return StreamRoute(Kind::kNothing); }
  // A descriptor of the editor's, which stays the editor's to close.
  static StreamRoute Descriptor(int fd) { return StreamRoute(Kind::kDescriptor, fd); }
  // A pipe: the editor gets the other end (RunningProgram::input, output, errors), which does
  // not block, to feed or read through a Waiting.
  static StreamRoute Pipe() { return StreamRoute(Kind::kPipe); }
  // The error stream only: wherever the output goes (2>&1).
  static StreamRoute AsOutput() { return StreamRoute(Kind::kAsOutput); }

  enum class Kind { kParents, kNothing, kDescriptor, kPipe, kAsOutput };
  Kind kind() const { return kind_; }
  int fd() const { return fd_; }

 private:
  explicit StreamRoute(Kind kind, int fd = -1) : kind_(kind), fd_(fd) {}
  Kind kind_;
  int fd_;
};

struct ProgramStreams {
  StreamRoute input = StreamRoute::Parents();
  StreamRoute output = StreamRoute::Parents();
  StreamRoute errors = StreamRoute::Parents();
};

// How a program's run ended.
struct ProgramEnd {
  int exitCode = 0;      // its exit code, or 128 + the signal that ended it
  bool stopped = false;  // the user stopped the wait, and the program was ended
};

// How reading a program's output ended.
enum class OutputEnd {
  kEnded,    // the program closed its end
  kStopped,  // the user stopped the wait
  kFailed,   // the read failed, or the reader wanted no more
};

// One program started; move-only. One that is still running when its RunningProgram goes is
// ended (EndChild), so that no path leaves it behind.
class RunningProgram {
 public:
  // Starts argv[0] (looked up along PATH when it holds no "/") with these words in `folder`,
  // its streams as `streams` says (StartChild, child_process.h). started() tells whether it
  // did; startError() the errno that kept it from starting. A stream that cannot be made (no
  // pipe, no /dev/null) keeps it from starting: it never falls back to the editor's own.
  // With `image`, the program's file already open and checked, that file runs (StartChild).
  RunningProgram(const std::vector<std::string>& argv, const std::string& folder,
                 const ProgramStreams& streams, int image = -1);
  ~RunningProgram();
  RunningProgram(RunningProgram&& other) noexcept;
  RunningProgram& operator=(RunningProgram&& other) noexcept;
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return started_; }
  // Started, and neither waited for to its end nor ended.
  bool running() const { return pid_ >= 0; }
  int startError() const { return startError_; }
  // The editor's ends of the pipes asked for (nothing held for any other route): the input to
  // write, the output and the errors to read. Close the input to tell the program it ends.
  UniqueFd& input() { return input_; }
  UniqueFd& output() { return output_; }
  UniqueFd& errors() { return errors_; }

  // Reads the output pipe until the program closes it, handing each piece to `take` (false
  // from it: no more is wanted, kFailed). Each wait for a piece goes through `waiting`.
  // Without an output pipe: kFailed at once.
  OutputEnd ReadOutput(Waiting& waiting, const std::function<bool(std::string_view)>& take);
  // Waits for the end through `waiting`; a program whose wait the user stops is ended (End,
  // with the wait's grace). One that did not start, or has ended already, ends with 127.
  ProgramEnd Finish(Waiting& waiting);
  // Ends it at once (EndChild: SIGTERM, then SIGKILL after `grace`); its exit code, 127 as
  // Finish.
  int End(std::chrono::milliseconds grace = kGraceAfterTerm);

 private:
  bool started_ = false;
  int pid_ = -1;  // while it runs: not yet waited for
  int startError_ = 0;
  UniqueFd input_;
  UniqueFd output_;
  UniqueFd errors_;
};

}  // namespace scrivo
