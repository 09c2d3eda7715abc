// The editor's build of PdfRenderer: cairo, fontconfig, freetype and the X and image
// libraries under them cost a few milliseconds and more than a megabyte at every start, and
// only a print needs them, so they live in the module scrivo-pdf.so, loaded at the first
// drawn print from the editor's own folder or the installed module folder.

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>

#include "system/printer_emulation/pdf_module.h"
#include "system/printer_emulation/pdf_renderer.h"

namespace scrivo {

namespace {

std::string OwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

void* OpenModule() {
  const std::string own = OwnFolder();
  for (const std::string& folder : {own, std::string(SCRIVO_MODULE_DIR)}) {
    if (folder.empty()) continue;
    const std::string path = folder + "/" + kPdfModuleName;
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  }
  return nullptr;
}

struct Received {
  std::string pdf;
  bool failed = false;
};

// Called from inside the module, whose frames no exception of ours may cross.
void AppendTo(void* context, const char* bytes, std::size_t size) {
  auto& received = *static_cast<Received*>(context);
  try {
    received.pdf.append(bytes, size);
  } catch (...) {
    received.failed = true;
  }
}

}  // namespace

struct PdfRenderer::Kept {
  void* module = nullptr;
  void* drawing = nullptr;
  decltype(&scrivo_pdf_draw) draw = nullptr;
  decltype(&scrivo_pdf_close) close = nullptr;

  Kept() {
    module = OpenModule();
    if (!module) return;
    auto open = reinterpret_cast<decltype(&scrivo_pdf_open)>(dlsym(module, "scrivo_pdf_open"));
    draw = reinterpret_cast<decltype(&scrivo_pdf_draw)>(dlsym(module, "scrivo_pdf_draw"));
    close = reinterpret_cast<decltype(&scrivo_pdf_close)>(dlsym(module, "scrivo_pdf_close"));
    if (open && draw && close) drawing = open();
  }
  ~Kept() {
    if (drawing) close(drawing);
    // The module stays loaded: cairo and fontconfig keep caches that outlive a close.
  }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
};

PdfRenderer::PdfRenderer() = default;
PdfRenderer::~PdfRenderer() = default;

std::optional<std::string> PdfRenderer::Render(const std::vector<PrintedPage>& pages,
                                               const Paper& paper) {
  if (!kept_) kept_ = std::make_unique<Kept>();
  if (!kept_->drawing) return std::nullopt;
  Received received;
  if (!kept_->draw(kept_->drawing, &pages, &paper, AppendTo, &received) || received.failed) {
    return std::nullopt;
  }
  return std::move(received.pdf);
}

}  // namespace scrivo
