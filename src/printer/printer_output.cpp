#include "printer/printer_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file_replace.h"
#include "files/owned_links.h"
#include "platform/exit_cleanup.h"
#include "platform/nameless_file.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

// Enough for the line the popup shows.
constexpr std::size_t kLongestComplaint = 512;

// The name of the file or device `path`, as the popup shows it.
std::string ShortName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ForeignFileComplaint(const std::string& path) {
  return ShortName(path) + " is another user's file: not written";
}

}  // namespace

std::string ForeignLinkComplaint(const std::string& path) {
  return ShortName(path) + " is another user's link: not followed";
}

bool ReplaceFileWith(const std::string& path, std::string_view bytes, std::string* failure) {
  bool refusedLink = false;
  const bool replaced = ReplaceFile(path, bytes, {}, &refusedLink) == dos_error::kNone;
  if (refusedLink && failure != nullptr) *failure = ForeignLinkComplaint(path);
  return replaced;
}

int OpenRawDestination(const std::string& path, std::string& failure) {
  const FollowedPath followed = FollowOwnedLinks(path);
  if (followed.walk != LinkWalk::kFollowed) {
    if (followed.walk == LinkWalk::kForeignLink) failure = ForeignLinkComplaint(path);
    errno = ELOOP;
    return -1;
  }
  // A device or pipe that nobody serves is a printer that is not ready, not a hang: the
  // descriptor stays without waiting, and a write the device does not take is waited for
  // with a time limit.
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  UniqueFd fd(open(followed.path.c_str(), flags, 0666));
  struct stat facts {};
  if (fd.valid() && fstat(fd.get(), &facts) == 0 &&
      (S_ISREG(facts.st_mode) || S_ISFIFO(facts.st_mode)) &&
      !FileOwnerTrusted(facts.st_uid, FolderOf(followed.path))) {
    failure = ForeignFileComplaint(path);
    errno = EACCES;
    return -1;
  }
  return fd.release();
}

SpoolerPipe StartSpoolerPipe(const std::vector<std::string>& spooler) {
  // A file, not a pipe, for what the spooler writes on its error stream: it never fills, so a
  // spooler that complains at length cannot stop while the editor still writes the job to it.
  UniqueFd complaints = NamelessFile("spooler");
  const StreamRoute errors =
      complaints.valid() ? StreamRoute::Descriptor(complaints.get()) : StreamRoute::Nothing();
  RunningProgram lp(spooler, "/", {StreamRoute::Pipe(), StreamRoute::Nothing(), errors});
  if (!lp.started() && complaints.valid()) {
    const std::string notStarted = spooler.front() + ": " + std::strerror(lp.startError()) + "\n";
    WriteAll(complaints.get(), notStarted);
  }
  return SpoolerPipe{std::move(lp), std::move(complaints)};
}

std::string SpoolerComplaint(UniqueFd errors) {
  if (!errors.valid()) return {};
  std::string said(kLongestComplaint, '\0');
  ssize_t got = pread(errors.get(), said.data(), said.size(), 0);
  said.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  // The first line that says something: lp may begin with an empty one.
  std::size_t start = said.find_first_not_of("\r\n \t");
  if (start == std::string::npos) return {};
  said.erase(0, start);
  said.resize(std::min(said.size(), said.find_first_of("\r\n")));
  return said;
}

bool WaitForSpooler(RunningProgram& lp, Waiting& waiting) {
  const ProgramEnd end = lp.Finish(waiting);
  // What it left running in a session of its own ends with it (a spooler that daemonizes).
  exit_cleanup::EndOrphans();
  return !end.stopped && end.exitCode == 0;
}

bool SpoolJob(const std::vector<std::string>& spooler, std::string_view bytes, Waiting& waiting,
              std::string& complaint) {
  SpoolerPipe job = StartSpoolerPipe(spooler);
  bool ok = job.lp.started();
  if (ok) {
    const bool written = WriteWatched(job.lp.input().get(), bytes, waiting);
    const bool closed = job.lp.input().Close();
    if (written) {
      ok = WaitForSpooler(job.lp, waiting) && closed;
    } else {
      // Stopped by the user, or it stopped reading: it has no job to finish.
      job.lp.End(waiting.graceAfterTerm());
      ok = false;
    }
  }
  complaint = ok ? std::string() : SpoolerComplaint(std::move(job.complaints));
  return ok;
}

}  // namespace scrivo
