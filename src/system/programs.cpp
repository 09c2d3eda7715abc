#include "system/programs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "system/child_process.h"
#include "system/directory_listing.h"

namespace scrivo {

namespace {

std::vector<std::string> SplitAtBlanks(std::string_view tail) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < tail.size()) {
    std::size_t blank = tail.find(' ', start);
    if (blank == std::string_view::npos) blank = tail.size();
    if (blank > start) words.emplace_back(tail.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

// The EXEC error for a program that could not be started.
int DosErrorOfStart(int error) {
  switch (error) {
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
      return dos_error::kNotEnoughMemory;
    case ENOENT:
    case ENOTDIR:
      return dos_error::kFileNotFound;
    case ENOEXEC:
      return 11;  // invalid format
    default:
      return dos_error::kAccessDenied;
  }
}

// Hands everything the program writes on, every bare LF made CR LF as a DOS program ends its
// lines, until the program closes its end of the pipe.
void PassOutput(int fd, const std::function<void(std::string_view)>& sink) {
  bool afterCr = false;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    std::string text;
    for (char c : std::string_view(buffer, static_cast<std::size_t>(got))) {
      if (c == '\n' && !afterCr) text += '\r';
      text += c;
      afterCr = c == '\r';
    }
    sink(text);
  }
}

}  // namespace

void Programs::RunProgram(std::string_view program, std::string_view tail) {
  dosError_ = dos_error::kNone;
  exitCode_ = 0;
  int error = 0;
  std::string path = files_.Resolve(program, &error);
  auto facts = error == 0 ? ReadEntryFacts(path) : std::nullopt;
  if (!facts || (facts->attribute & file_attribute::kDirectory) != 0) {
    dosError_ = dos_error::kFileNotFound;
    return;
  }
  std::vector<std::string> argv{path};
  for (std::string& word : SplitAtBlanks(tail)) argv.push_back(std::move(word));

  ChildStreams streams;
  int output[2] = {-1, -1};
  int nothing = -1;
  if (outputSink_) {
    if (pipe2(output, O_CLOEXEC) != 0) {
      dosError_ = DosErrorOfStart(errno);
      return;
    }
    // The keyboard stays with the editor; the program gets no input.
    nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    streams = ChildStreams{nothing, output[1], output[1]};
  }
  StartedChild child = StartChild(argv, files_.posixCurrentDirectory(), streams);
  if (nothing >= 0) close(nothing);
  if (output[1] >= 0) close(output[1]);
  if (child.pid < 0) {
    if (output[0] >= 0) close(output[0]);
    dosError_ = DosErrorOfStart(child.error);
    return;
  }
  if (output[0] >= 0) {
    PassOutput(output[0], outputSink_);
    close(output[0]);
  }
  exitCode_ = WaitForChild(child.pid);
}

}  // namespace scrivo
