#pragma once
// The printed pages drawn as a PDF document with real, selectable text in a monospaced face
// found through fontconfig (DejaVu Sans Mono and its bold, oblique and bold oblique).
//
// Two builds of this class exist: pdf_renderer.cpp draws with cairo itself (scvprint, the
// tests, the drawing helper scrivo-pdf), pdf_helper_client.cpp hands the pages to that
// helper, so that the editor never carries cairo and the libraries under it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printer/emulation/paper.h"
#include "printer/emulation/printed_page.h"

namespace scrivo {

class WaitWatch;

class PdfRenderer {
 public:
  PdfRenderer();
  ~PdfRenderer();
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  // The PDF file's bytes, one page for each page; nothing when no monospaced face is found or
  // the drawing fails. The faces (or the helper) are looked up at the first call and kept.
  std::optional<std::string> Render(const std::vector<PrintedPage>& pages, const Paper& paper);
  // What a long drawing by the helper shows, and how the user stops it (the drawing then
  // fails). The build that draws itself does not wait for anyone.
  void SetWaitWatch(WaitWatch* watch) { watch_ = watch; }

 private:
  // What a drawing keeps between jobs; each build defines its own.
  struct Kept;
  std::unique_ptr<Kept> kept_;
  WaitWatch* watch_ = nullptr;
};

}  // namespace scrivo
