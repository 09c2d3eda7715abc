// The pages the editor hands to its drawing helper: what goes in comes out, and damaged bytes
// are refused rather than drawn.

#include "printer/emulation/page_transfer.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

// Covers the awkward shapes: a page without runs between two others, and a run without text.
std::vector<PrintedPage> SomePages() {
  TextRun plain{18, 0, {}, "Dear Sir,"};
  // The newline and zero byte show that text is read by its length, not up to a line end. The
  // explicit 5 keeps the characters after the zero.
  TextRun styled{720, 36, {60, true, true, true, Script::kSuperscript, 15}, std::string("a\nb\0c", 5)};
  TextRun empty{0, 72, {120, false, false, false, Script::kSubscript}, ""};
  return {PrintedPage{{plain, styled}}, PrintedPage{}, PrintedPage{{empty}}};
}

// The size checks are ASSERTs because the loops index both lists; a mismatch leaves this helper
// before reading past an end.
void ExpectSameRuns(const std::vector<PrintedPage>& got, const std::vector<PrintedPage>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t page = 0; page < want.size(); ++page) {
    ASSERT_EQ(got[page].runs.size(), want[page].runs.size()) << "page " << page;
    for (std::size_t run = 0; run < want[page].runs.size(); ++run) {
      const TextRun& a = got[page].runs[run];
      const TextRun& b = want[page].runs[run];
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.top, b.top);
      EXPECT_EQ(a.look, b.look);
      EXPECT_EQ(a.text, b.text);
    }
  }
}

TEST(PageTransfer, PagesAndPaperComeBackAsTheyWent) {
  for (const Paper& paper : {LetterPaper(), A4Paper()}) {
    const auto back = PagesFromBytes(PagesAsBytes(SomePages(), paper));
    ASSERT_TRUE(back.has_value()) << paper.name;
    ExpectSameRuns(back->pages, SomePages());
    EXPECT_EQ(back->paper().name, paper.name);
    // Sizes travel as decimal text, hence a tolerance instead of equality.
    EXPECT_NEAR(back->paper().widthPoints, paper.widthPoints, 1e-6);
    EXPECT_NEAR(back->paper().heightPoints, paper.heightPoints, 1e-6);
  }
  // No pages at all is valid input, and differs from a refusal: a value comes back, with an empty
  // list.
  const auto none = PagesFromBytes(PagesAsBytes({}, LetterPaper()));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->pages.empty());
}

TEST(PageTransfer, DamagedBytesAreRefused) {
  const std::string good = PagesAsBytes(SomePages(), LetterPaper());
  // Position 18 and 0, the default look (72, three style flags, script, line height 36), then 9,
  // the length of "Dear Sir,".
  const std::string runLine = "R 18 0 72 0 0 0 0 36 9 \nDear Sir,\n";
  // The damaged lines below are variations of this one. If the format changed, they could be
  // refused for the wrong reason, so this fails first.
  ASSERT_NE(good.find(runLine), std::string::npos);
  // The lines before the first page, taken from good bytes so that the damage lies after them.
  const std::string head = good.substr(0, good.find("P\n"));
  const std::vector<std::string> damaged = {
      "",
      "scrivo-pages 3\n612 792 Letter\n",
      "scrivo-pages 1\n612 792 Letter\nP\nR 18 0 72 0 0 0 0 9 \nDear Sir,\n",  // no heights
      good.substr(0, good.size() - 3),                    // a run's text cut short
      head + "R 18 0 72 0 0 0 0 36 9 \nDear Sir,\n",        // a run before any page
      head + "P\nR 18 0 72 0 0 0 3 36 9 \nDear Sir,\n",     // no such script
      head + "P\nR 18 0 72 0 0 0 0 -1 9 \nDear Sir,\n",     // a line of no height
      head + "P\nR 18 0 72 0 0 0 0 36 99999999 \nx\n",      // a length past the bytes
      head + "P\nQ\n",
      "scrivo-pages 1\n0 792 Letter\n",
  };
  for (const std::string& bytes : damaged) {
    EXPECT_FALSE(PagesFromBytes(bytes).has_value()) << bytes;
  }
}

}  // namespace
}  // namespace scrivo
