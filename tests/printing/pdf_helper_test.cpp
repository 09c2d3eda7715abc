// scrivo-pdf, the editor's drawing helper: pages in, the PDF out; anything else, exit code 1
// and no output.

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "pdf_tools.h"
#include "printer/emulation/page_transfer.h"

namespace scrivo {
namespace {

using namespace testing;

// Runs the helper on `input`; the exit status, the output in `pdf`.
int RunHelper(const TempFolder& folder, const std::string& input, const std::string& pdf) {
  folder.Write("pages", input);
  const std::string output = CommandOutput(Quoted(SCRIVO_PDF_HELPER) + " <" +
                                           Quoted(folder / "pages") + " >" + Quoted(pdf) +
                                           " 2>/dev/null; echo $?");
  return std::stoi(output);
}

TEST(PdfHelper, DrawsThePagesItIsGiven) {
  TempFolder folder;
  const TextRun run{18, 0, {}, "Helper line"};
  const std::vector<PrintedPage> pages = {PrintedPage{{run}}, PrintedPage{{run}}};
  const std::string pdf = folder / "out.pdf";
  ASSERT_EQ(RunHelper(folder, PagesAsBytes(pages, A4Paper()), pdf), 0);
  EXPECT_NE(LayoutText(pdf).find("Helper line"), std::string::npos);
  EXPECT_EQ(PageSize(pdf), "595.276 x 841.89");
}

TEST(PdfHelper, RefusesWhatIsNoPages) {
  TempFolder folder;
  const std::string pdf = folder / "out.pdf";
  EXPECT_EQ(RunHelper(folder, "%PDF-1.4 not pages\n", pdf), 1);
  EXPECT_EQ(std::filesystem::file_size(pdf), 0u);
}

}  // namespace
}  // namespace scrivo
