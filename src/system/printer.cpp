#include "system/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "system/child_process.h"
#include "system/posix_io.h"

namespace scrivo {

namespace {

// Opens a file or device without waiting: a device or pipe that nobody serves is a printer
// that is not ready, not a hang.
int OpenDestination(const std::string& destination) {
  int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = open(destination.c_str(), flags, 0666);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Starts `lp -o raw` reading from a pipe; the pipe's write end, or -1 when lp cannot start.
int StartSpooler(int& pid) {
  int spool[2];
  if (pipe2(spool, O_CLOEXEC) != 0) return -1;
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // lp reports its request id on the terminal, which belongs to the editor.
  StartedChild lp = StartChild({"lp", "-o", "raw"}, "/", {spool[0], quiet, quiet});
  close(spool[0]);
  if (quiet >= 0) close(quiet);
  if (lp.pid < 0) {
    close(spool[1]);
    return -1;
  }
  pid = lp.pid;
  return spool[1];
}

}  // namespace

Printer::Printer(std::string destination) : destination_(std::move(destination)) {}

Printer::~Printer() { EndJob(); }

bool Printer::Write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = destination_.empty() ? StartSpooler(lpPid_) : OpenDestination(destination_);
    if (fd_ < 0) return false;
  }
  if (WriteAll(fd_, bytes)) return true;
  EndJob();  // the next print starts afresh, so a printer switched on in between is found
  return false;
}

bool Printer::EndJob() {
  bool ok = true;
  if (fd_ >= 0) ok = close(fd_) == 0;
  fd_ = -1;
  if (lpPid_ >= 0) ok = WaitForChild(lpPid_) == 0 && ok;
  lpPid_ = -1;
  return ok;
}

}  // namespace scrivo
