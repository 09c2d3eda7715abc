#pragma once
// The printed pages drawn as a PDF document with real, selectable text in a monospaced face
// found through fontconfig (DejaVu Sans Mono and its bold, oblique and bold oblique).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/printer_emulation/paper.h"
#include "system/printer_emulation/printed_page.h"

namespace scrivo {

class MonospaceFaces;

class PdfRenderer {
 public:
  PdfRenderer();
  ~PdfRenderer();
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  // The PDF file's bytes, one page for each page; nothing when no monospaced face is found or
  // the drawing fails. The faces are looked up at the first call and kept.
  std::optional<std::string> Render(const std::vector<PrintedPage>& pages, const Paper& paper);

 private:
  std::unique_ptr<MonospaceFaces> faces_;
};

}  // namespace scrivo
