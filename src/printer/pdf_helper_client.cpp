// The editor's page drawer: cairo, fontconfig, freetype and the X and image
// libraries under them cost milliseconds and megabytes at every start, and only a print
// needs them, so the drawing is done by the helper scrivo-pdf, run at each drawn print from
// the editor's own folder or the installed helper folder. The pages go to it in a nameless
// file and the PDF comes back on a pipe.

#include "printer/pdf_helper_client.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/nameless_file.h"
#include "platform/posix_io.h"
#include "platform/running_program.h"
#include "platform/unique_fd.h"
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

// A file without a name holding `bytes`, read from its start; nothing when none can be made.
UniqueFd NamelessFileWith(const std::string& bytes) {
  UniqueFd fd = NamelessFile("pages");
  if (fd.valid() && (!WriteAll(fd.get(), bytes) || lseek(fd.get(), 0, SEEK_SET) != 0)) {
    fd.reset();
  }
  return fd;
}

}  // namespace

std::optional<std::string> PdfHelperClient::Render(const std::vector<PrintedPage>& pages,
                                                   const Paper& paper) {
  if (!lookedUp_) helper_ = FindHelper();
  lookedUp_ = true;
  if (helper_.empty()) return std::nullopt;
  UniqueFd input = NamelessFileWith(PagesAsBytes(pages, paper));
  if (!input.valid()) return std::nullopt;
  RunningProgram child({helper_}, "/",
                       {StreamRoute::Descriptor(input.get()), StreamRoute::Pipe(),
                        StreamRoute::Nothing()});
  input.reset();  // the helper's own now
  if (!child.started()) return std::nullopt;
  Waiting waiting(watch_);
  std::string pdf;
  const bool read = child.ReadOutput(waiting, [&pdf](std::string_view piece) {
    if (pdf.size() + piece.size() > kMostPdfBytes) return false;
    pdf.append(piece);
    return true;
  }) == OutputEnd::kEnded;
  child.output().reset();  // a helper still writing gets EPIPE and ends
  if (!read) {
    child.End(waiting.graceAfterTerm());
    return std::nullopt;
  }
  const ProgramEnd end = child.Finish(waiting);
  if (end.stopped || end.exitCode != 0 || pdf.empty()) return std::nullopt;
  return pdf;
}

}  // namespace scrivo
