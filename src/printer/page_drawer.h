#pragma once
// What makes a PDF of the printed pages. Two page drawers exist: cairo/pdf_renderer.h draws
// with cairo itself (scvprint, the tests, the drawing helper scrivo-pdf), pdf_helper_client.h
// hands the pages to that helper, so that the editor never carries cairo and the libraries
// under it. The program's main chooses.

#include <optional>
#include <string>
#include <vector>

#include "printer/emulation/paper.h"
#include "printer/emulation/printed_page.h"

namespace scrivo {

class WaitWatch;

class PageDrawer {
 public:
  virtual ~PageDrawer() = default;

  // The PDF file's bytes, one page for each page; nothing when no monospaced face is found or
  // the drawing fails.
  virtual std::optional<std::string> Render(const std::vector<PrintedPage>& pages,
                                            const Paper& paper) = 0;
  // What a drawing that waits for another program shows, and how the user stops it (the
  // drawing then fails). A drawer that waits for nobody ignores it.
  virtual void SetWaitWatch(WaitWatch* /*watch*/) {}
};

}  // namespace scrivo
