#include "files/programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "platform/exit_cleanup.h"
#include "platform/running_program.h"
#include "files/directory_listing.h"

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

// The program's bytes as the screen gets them: every bare LF made CR LF as a DOS program
// ends its lines, and only the first BEL of the run kept, so that a program writing many
// cannot hold the editor for a tenth of a second each.
class OutputFilter {
 public:
  std::string Pass(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
      if (c == '\a' && rang_) continue;
      rang_ = rang_ || c == '\a';
      if (c == '\n' && !afterCr_) text += '\r';
      text += c;
      afterCr_ = c == '\r';
    }
    return text;
  }

 private:
  bool afterCr_ = false;
  bool rang_ = false;
};

// A plain file of the user's or root's that nobody else may write.
bool TrustedFile(const struct stat& facts) {
  const bool owned = facts.st_uid == geteuid() || facts.st_uid == 0;
  return S_ISREG(facts.st_mode) && owned && (facts.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Only root may put another file under a name in root's folder that nobody else may write.
bool InSystemFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  struct stat facts {};
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return lstat(folder.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode) && facts.st_uid == 0 &&
         (facts.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The program's file, opened once to be checked and run (an invalid descriptor for one run
// by its name from a system folder); 0 or the DOS error in `dosError`.
UniqueFd OpenProgramImage(const std::string& path, Programs::Trust trust, int& dosError) {
  dosError = dos_error::kNone;
  const bool trusted = trust == Programs::Trust::kTrusted;
  if (!trusted && InSystemFolder(path)) return UniqueFd();
  // A link is not trusted for what it points to: anyone's folder can point at any program.
  // O_PATH opens without reading (a program may be executable only) and never waits.
  const int noFollow = trusted ? O_NOFOLLOW : 0;
  UniqueFd image(open(path.c_str(), O_PATH | O_CLOEXEC | noFollow));
  struct stat facts {};
  if (!image.valid() || fstat(image.get(), &facts) != 0) {
    dosError = errno == ELOOP ? dos_error::kAccessDenied : DosErrorOfStart(errno);
    return UniqueFd();
  }
  if (!S_ISREG(facts.st_mode)) dosError = dos_error::kFileNotFound;
  if (trusted && !TrustedFile(facts)) dosError = dos_error::kAccessDenied;
  if (dosError != dos_error::kNone) image.reset();
  return image;
}

}  // namespace

void Programs::RunProgram(std::string_view program, std::string_view tail, Trust trust) {
  dosError_ = dos_error::kNone;
  exitCode_ = 0;
  stopped_ = false;
  std::string path;
  const int error = files_.Resolve(program, path);
  auto facts = error == 0 ? ReadEntryFacts(path) : std::nullopt;
  if (!facts || (facts->attribute & file_attribute::kDirectory) != 0) {
    dosError_ = dos_error::kFileNotFound;
    return;
  }
  UniqueFd image = OpenProgramImage(path, trust, dosError_);
  if (dosError_ != dos_error::kNone) return;
  std::vector<std::string> argv{path};
  for (std::string& word : SplitAtBlanks(tail)) argv.push_back(std::move(word));

  // The keyboard stays with the editor: a program whose screen output is captured gets no
  // input.
  ProgramStreams streams;
  if (outputSink_) {
    streams = ProgramStreams{StreamRoute::Nothing(), StreamRoute::Pipe(), StreamRoute::AsOutput()};
  }
  RunningProgram child(argv, files_.posixCurrentDirectory(), streams, image.get());
  image.reset();
  if (!child.started()) {
    dosError_ = DosErrorOfStart(child.startError());
    return;
  }
  Waiting waiting(watch_);
  bool ended = true;
  if (outputSink_) {
    OutputFilter filter;
    ended = child.ReadOutput(waiting, [&](std::string_view bytes) {
      outputSink_(filter.Pass(bytes));
      return true;
    }) != OutputEnd::kStopped;
    child.output().reset();
  }
  const ProgramEnd end =
      ended ? child.Finish(waiting) : ProgramEnd{child.End(waiting.graceAfterTerm()), true};
  exitCode_ = end.exitCode;
  stopped_ = end.stopped;
  if (stopped_ && exitCode_ == 0) exitCode_ = 128 + SIGTERM;  // it did not finish its work
  // What it left running in a group of its own ends with it, before its failure is told.
  exit_cleanup::EndOrphans();
}

bool Programs::Trusted(std::string_view program) const {
  std::string path;
  const int error = files_.Resolve(program, path);
  struct stat facts;
  // A link is not trusted for what it points to: anyone's folder can point at any program.
  return error == 0 && lstat(path.c_str(), &facts) == 0 && TrustedFile(facts);
}

}  // namespace scrivo
