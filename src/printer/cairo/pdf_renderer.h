#pragma once
// The printed pages drawn as a PDF document with real, selectable text in a monospaced face
// found through fontconfig (DejaVu Sans Mono and its bold, oblique and bold oblique).
// The page drawer of scvprint, the tests and the drawing helper scrivo-pdf; the editor
// draws through that helper instead (printer/pdf_helper_client.h).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printer/emulation/paper.h"
#include "printer/emulation/printed_page.h"
#include "printer/page_drawer.h"

namespace scrivo {

class PdfRenderer final : public PageDrawer {
 public:
  PdfRenderer();
  ~PdfRenderer() override;
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;

  // The faces are looked up at the first call and kept.
  std::optional<std::string> Render(const std::vector<PrintedPage>& pages,
                                    const Paper& paper) override;

 private:
  // What a drawing keeps between jobs: the faces, whose cairo types stay out of this header.
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

}  // namespace scrivo
