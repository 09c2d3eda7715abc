#pragma once
// The editor's page drawer: the pages go to the drawing helper scrivo-pdf, which draws them
// with cairo, so that cairo, fontconfig and the libraries under them are never part of the
// editor itself.

#include <optional>
#include <string>
#include <vector>

#include "printer/page_drawer.h"

namespace scrivo {

class PdfHelperClient final : public PageDrawer {
 public:
  // The helper is looked up at the first drawing, beside the program, then in the installed
  // helper folder, and kept.
  std::optional<std::string> Render(const std::vector<PrintedPage>& pages,
                                    const Paper& paper) override;
  void SetWaitWatch(WaitWatch* watch) override { watch_ = watch; }

 private:
  bool lookedUp_ = false;
  std::string helper_;
  WaitWatch* watch_ = nullptr;
};

}  // namespace scrivo
