#pragma once
// Printed pages and their paper as bytes, for the drawing helper scrivo-pdf: a header line,
// then for each page a "P" line and for each run a line of numbers followed by its text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/emulation/paper.h"
#include "printer/emulation/printed_page.h"

namespace scrivo {

std::string PagesAsBytes(const std::vector<PrintedPage>& pages, const Paper& paper);

struct TransferredPages {
  std::vector<PrintedPage> pages;
  std::string paperName;
  double widthPoints = 0, heightPoints = 0;
  Paper paper() const { return {paperName, widthPoints, heightPoints}; }
};
// Nothing when the bytes are not what PagesAsBytes makes.
std::optional<TransferredPages> PagesFromBytes(std::string_view bytes);

}  // namespace scrivo
