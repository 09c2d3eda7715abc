// scrivo-pdf: the editor's drawing helper. Reads printed pages (page_transfer.h) on its
// input and writes them as a PDF on its output; exit code 1 when the pages cannot be read
// or drawn. The editor runs it at each drawn print, so that cairo, fontconfig and the
// libraries under them are never part of the editor itself.

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix_io.h"
#include "printer/emulation/page_transfer.h"
#include "printer/cairo/pdf_renderer.h"

namespace {

// Far beyond the pages of any job the editor sends.
constexpr std::size_t kMostInputBytes = 256u << 20;

bool ReadAllInput(std::string& input) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (input.size() + static_cast<std::size_t>(got) > kMostInputBytes) return false;
    input.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

int main() {
  std::string input;
  if (!ReadAllInput(input)) return 1;
  const std::optional<scrivo::TransferredPages> pages = scrivo::PagesFromBytes(input);
  if (!pages) return 1;
  scrivo::PdfRenderer renderer;
  const std::optional<std::string> pdf = renderer.Render(pages->pages, pages->paper());
  if (!pdf) return 1;
  return scrivo::WriteAll(STDOUT_FILENO, *pdf) ? 0 : 1;
}
