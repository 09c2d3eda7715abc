// The editor's page drawer: cairo, fontconfig, freetype and the X and image
// libraries under them cost milliseconds and megabytes at every start, and only a print
// needs them, so the drawing is done by the helper scrivo-pdf, run at each drawn print from
// the editor's own folder or the installed helper folder. The pages go to it in a nameless
// file and the PDF comes back on a pipe.

#include "printer/pdf_helper_client.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/child_process.h"
#include "platform/child_watch.h"
#include "platform/posix_io.h"
#include "printer/emulation/page_transfer.h"

namespace scrivo {

namespace {

constexpr const char* kHelperName = "scrivo-pdf";
// Far beyond the PDF of any job: a helper that sends more is not one.
constexpr std::size_t kMostPdfBytes = 512u << 20;

std::string OwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string FindHelper() {
  for (const std::string& folder : {OwnFolder(), std::string(SCRIVO_HELPER_DIR)}) {
    if (folder.empty()) continue;
    const std::string path = folder + "/" + kHelperName;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// A file without a name holding `bytes`, read from its start; -1 when none can be made.
int NamelessFileWith(const std::string& bytes) {
  int fd = open("/tmp", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
  if (fd < 0) {
    char name[] = "/tmp/scrivo-pages-XXXXXX";
    fd = mkostemp(name, O_CLOEXEC);
    if (fd >= 0) unlink(name);
  }
  if (fd < 0) return -1;
  if (!WriteAll(fd, bytes) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Everything the helper sends until it closes the pipe; false when the user stopped the wait.
bool ReadAll(int fd, std::string& out, Waiting& waiting) {
  char buffer[65536];
  for (;;) {
    if (waiting.ForDescriptor(fd, POLLIN) == WaitEnd::kStopped) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (out.size() + static_cast<std::size_t>(got) > kMostPdfBytes) return false;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::optional<std::string> PdfHelperClient::Render(const std::vector<PrintedPage>& pages,
                                                   const Paper& paper) {
  if (!lookedUp_) helper_ = FindHelper();
  lookedUp_ = true;
  if (helper_.empty()) return std::nullopt;
  const int input = NamelessFileWith(PagesAsBytes(pages, paper));
  if (input < 0) return std::nullopt;
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) {
    close(input);
    return std::nullopt;
  }
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const StartedChild child = StartChild({helper_}, "/", {input, answer[1], quiet});
  close(input);
  close(answer[1]);
  if (quiet >= 0) close(quiet);
  if (child.pid < 0) {
    close(answer[0]);
    return std::nullopt;
  }
  Waiting waiting(watch_);
  std::string pdf;
  const bool read = ReadAll(answer[0], pdf, waiting);
  close(answer[0]);  // a helper still writing gets EPIPE and ends
  int exitCode = 0;
  const bool ended = read && waiting.ForExit(child.pid, exitCode) == WaitEnd::kReady;
  if (!ended) EndChild(child.pid);
  if (!ended || exitCode != 0 || pdf.empty()) return std::nullopt;
  return pdf;
}

}  // namespace scrivo
