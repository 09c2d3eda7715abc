#include "platform/running_program.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/child_process.h"

namespace scrivo {

namespace {

// Far more than any single read: what a program sends comes in pieces of at most this.
constexpr std::size_t kReadPiece = 65536;

// The child's end of one stream as the route says, made ready in `childEnd` (an open of
// /dev/null, the child's end of a pipe) or borrowed; the editor's end of a pipe goes to
// `parentEnd`. -1: the parent's own stream. False with errno set when it cannot be made.
bool PrepareStream(const StreamRoute& route, bool childReads, int asOutput, UniqueFd& childEnd,
                   UniqueFd& parentEnd, int& childFd) {
  childFd = -1;
  switch (route.kind()) {
    case StreamRoute::Kind::kParents:
      return true;
    case StreamRoute::Kind::kDescriptor:
      childFd = route.fd();
      return true;
    case StreamRoute::Kind::kAsOutput:
      childFd = asOutput;
      return true;
    case StreamRoute::Kind::kNothing:
      childEnd.reset(open("/dev/null", (childReads ? O_RDONLY : O_WRONLY) | O_CLOEXEC));
      childFd = childEnd.get();
      return childEnd.valid();
    case StreamRoute::Kind::kPipe: {
      UniqueFd readEnd, writeEnd;
      if (!MakePipe(readEnd, writeEnd)) return false;
      childEnd = std::move(childReads ? readEnd : writeEnd);
      parentEnd = std::move(childReads ? writeEnd : readEnd);
      // Every wait on the editor's end goes through a Waiting, never into a blocked call.
      fcntl(parentEnd.get(), F_SETFL, fcntl(parentEnd.get(), F_GETFL) | O_NONBLOCK);
      childFd = childEnd.get();
      return true;
    }
  }
  return false;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::string& folder,
                               const ProgramStreams& streams, int image) {
  // The child's ends are the child's alone: the editor's copies close once it has started.
  UniqueFd childInput, childOutput, childErrors;
  ChildStreams childStreams;
  const bool ready =
      PrepareStream(streams.input, true, -1, childInput, input_, childStreams.input) &&
      PrepareStream(streams.output, false, -1, childOutput, output_, childStreams.output) &&
      PrepareStream(streams.errors, false, childStreams.output, childErrors, errors_,
                    childStreams.errors);
  if (!ready) {
    startError_ = errno;
  } else {
    const StartedChild child = StartChild(argv, folder, childStreams, image);
    pid_ = child.pid;
    startError_ = child.error;
  }
  started_ = pid_ >= 0;
  if (!started_) {
    input_.reset();
    output_.reset();
    errors_.reset();
  }
}

RunningProgram::~RunningProgram() {
  if (pid_ >= 0) End();
}

RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : started_(other.started_),
      pid_(std::exchange(other.pid_, -1)),
      startError_(other.startError_),
      input_(std::move(other.input_)),
      output_(std::move(other.output_)),
      errors_(std::move(other.errors_)) {}

RunningProgram& RunningProgram::operator=(RunningProgram&& other) noexcept {
  if (this != &other) {
    if (pid_ >= 0) End();
    started_ = other.started_;
    pid_ = std::exchange(other.pid_, -1);
    startError_ = other.startError_;
    input_ = std::move(other.input_);
    output_ = std::move(other.output_);
    errors_ = std::move(other.errors_);
  }
  return *this;
}

OutputEnd RunningProgram::ReadOutput(Waiting& waiting,
                                     const std::function<bool(std::string_view)>& take) {
  if (!output_.valid()) return OutputEnd::kFailed;  // no pipe was asked for
  char buffer[kReadPiece];
  for (;;) {
    if (waiting.ForDescriptor(output_.get(), POLLIN) == WaitEnd::kStopped) {
      return OutputEnd::kStopped;
    }
    const ssize_t got = read(output_.get(), buffer, sizeof buffer);
    if (got == 0) return OutputEnd::kEnded;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return OutputEnd::kFailed;
    }
    if (!take(std::string_view(buffer, static_cast<std::size_t>(got)))) return OutputEnd::kFailed;
  }
}

ProgramEnd RunningProgram::Finish(Waiting& waiting) {
  ProgramEnd end;
  if (pid_ < 0) {
    end.exitCode = 127;
    return end;
  }
  if (waiting.ForExit(pid_, end.exitCode) == WaitEnd::kReady) {
    pid_ = -1;
  } else {
    end.stopped = true;
    end.exitCode = End(waiting.graceAfterTerm());
  }
  return end;
}

int RunningProgram::End(std::chrono::milliseconds grace) {
  if (pid_ < 0) return 127;
  return EndChild(std::exchange(pid_, -1), grace);
}

}  // namespace scrivo
