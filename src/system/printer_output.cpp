/*
 * Delivers finished print bytes either to a file, swapped in whole by a rename, or to a spooler
 * command's standard input. For a file, links are resolved and permissions chosen before a
 * temporary is written beside the target; a spooled job succeeds only if the write, the close and
 * the child's exit all do.
 */
#include "system/printer_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "system/child_process.h"
#include "system/posix_io.h"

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

// An existing file passes on its permission bits and is usable only if regular; a new one under
// umask 022 gets 0644.
mode_t PermissionsFor(const std::string& path, bool& usable) {
  struct stat facts;
  usable = true;
  if (stat(path.c_str(), &facts) == 0) {
    usable = S_ISREG(facts.st_mode);
    return facts.st_mode & 07777;
  }
  // The mask can only be read by setting it, so it is put back at once.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool ReplaceFileWith(const std::string& path, std::string_view bytes) {
  const std::string target = FileBehind(path);
  bool usable = false;
  const mode_t mode = PermissionsFor(target, usable);
  if (!usable) return false;
  // Kept in the target's folder because a rename cannot cross file systems.
  std::string temporary = FolderOf(target) + "/.scrivo-print-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

// The caller owns the returned write end and must also wait for pid.
int StartSpoolerPipe(const std::vector<std::string>& spooler, int& pid) {
  int spool[2];
  if (pipe2(spool, O_CLOEXEC) != 0) return -1;
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  StartedChild child = StartChild(spooler, "/", {spool[0], quiet, quiet});
  close(spool[0]);
  if (quiet >= 0) close(quiet);
  if (child.pid < 0) {
    close(spool[1]);
    return -1;
  }
  pid = child.pid;
  return spool[1];
}

bool SpoolJob(const std::vector<std::string>& spooler, std::string_view bytes) {
  int pid = -1;
  int fd = StartSpoolerPipe(spooler, pid);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  // Closing gives the spooler its end of input; waiting first could hang both sides.
  ok = close(fd) == 0 && ok;
  return WaitForChild(pid) == 0 && ok;
}

}  // namespace scrivo
