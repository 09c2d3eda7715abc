#include "printer/printer_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/child_process.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A link names the file it points to, so the link stays a link.
std::string FileBehind(const std::string& path) {
  char real[PATH_MAX];
  struct stat facts;
  if (lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode) &&
      realpath(path.c_str(), real) != nullptr) {
    return real;
  }
  return path;
}

mode_t PermissionsFor(const std::string& path, bool& usable) {
  struct stat facts;
  usable = true;
  if (stat(path.c_str(), &facts) == 0) {
    usable = S_ISREG(facts.st_mode);
    return facts.st_mode & 07777;
  }
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Enough for the line the popup shows.
constexpr std::size_t kLongestComplaint = 512;

// A file without a name in the temporary folder, for what a child writes on its error
// stream: unlike a pipe it never fills, so a spooler that complains at length cannot stop
// while the editor is still writing the job to it. -1 when none can be made.
int NamelessFile() {
  int fd = open("/tmp", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  char name[] = "/tmp/scrivo-spooler-XXXXXX";
  fd = mkostemp(name, O_CLOEXEC);
  if (fd >= 0) unlink(name);
  return fd;
}

}  // namespace

bool ReplaceFileWith(const std::string& path, std::string_view bytes) {
  const std::string target = FileBehind(path);
  bool usable = false;
  const mode_t mode = PermissionsFor(target, usable);
  if (!usable) return false;
  std::string temporary = FolderOf(target) + "/.scrivo-print-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && SyncToDisk(fd);
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

int StartSpoolerPipe(const std::vector<std::string>& spooler, int& pid, int& errors) {
  errors = NamelessFile();
  int spool[2];
  if (pipe2(spool, O_CLOEXEC) != 0) return -1;
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  StartedChild child = StartChild(spooler, "/", {spool[0], quiet, errors >= 0 ? errors : quiet});
  close(spool[0]);
  if (quiet >= 0) close(quiet);
  if (child.pid < 0) {
    close(spool[1]);
    if (errors >= 0) {
      const std::string notStarted = spooler.front() + ": " + std::strerror(child.error) + "\n";
      WriteAll(errors, notStarted);
    }
    return -1;
  }
  fcntl(spool[1], F_SETFL, fcntl(spool[1], F_GETFL) | O_NONBLOCK);
  pid = child.pid;
  return spool[1];
}

std::string SpoolerComplaint(int errors) {
  if (errors < 0) return {};
  std::string said(kLongestComplaint, '\0');
  ssize_t got = pread(errors, said.data(), said.size(), 0);
  close(errors);
  said.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  // The first line that says something: lp may begin with an empty one.
  std::size_t start = said.find_first_not_of("\r\n \t");
  if (start == std::string::npos) return {};
  said.erase(0, start);
  said.resize(std::min(said.size(), said.find_first_of("\r\n")));
  return said;
}

bool WaitForSpooler(int pid, Waiting& waiting) {
  int exitCode = 0;
  if (waiting.ForExit(pid, exitCode) == WaitEnd::kReady) return exitCode == 0;
  EndChild(pid);
  return false;
}

bool SpoolJob(const std::vector<std::string>& spooler, std::string_view bytes, Waiting& waiting,
              std::string& complaint) {
  int pid = -1;
  int errors = -1;
  int fd = StartSpoolerPipe(spooler, pid, errors);
  bool ok = fd >= 0;
  if (ok) {
    const bool written = WriteWatched(fd, bytes, waiting);
    const bool closed = close(fd) == 0;
    if (written) {
      ok = WaitForSpooler(pid, waiting) && closed;
    } else {
      EndChild(pid);  // stopped by the user, or it stopped reading: it has no job to finish
      ok = false;
    }
  }
  complaint = ok ? std::string() : SpoolerComplaint(errors);
  if (ok && errors >= 0) close(errors);
  return ok;
}

}  // namespace scrivo
