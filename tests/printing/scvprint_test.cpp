// scvprint: a captured job drawn as a PDF, and its one-line errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "emulation_test_support.h"
#include "pdf_tools.h"
#include "print_test_support.h"

namespace scrivo {
namespace {

using namespace testing;

struct Outcome {
  std::string errors;  // standard error
  int status;
};

Outcome RunScvprint(const std::string& arguments, const std::string& environment = "") {
  const std::string output = CommandOutput("cd /tmp && " + environment + " " +
                                           Quoted(SCVPRINT) + " " + arguments +
                                           " 2>&1 >/dev/null; echo \"status $?\"");
  const std::size_t at = output.rfind("status ");
  return {output.substr(0, at), std::stoi(output.substr(at + 7))};
}

TEST(Scvprint, ACapturedJobBecomesAPdf) {
  // F5 with the Epson menu, P and B, into the raw capture file lpt1.out.
  EditorRun run({"\"letter.scv\""});
  run.folder.Write("define.scv", SettingsFile("..........P", "F", ""));
  run.folder.Write("letter.scv", "Captured line\r\ntwo\r\n");
  run.Run(KeyScript().Key(scan::kF5).Char('P').Char('B').Char(ctrl::kEnter));
  const std::string pdf = run.folder / "out.pdf";
  const Outcome outcome =
      RunScvprint(Quoted(run.folder / "lpt1.out") + " " + Quoted(pdf), "PAPERSIZE=a4");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  EXPECT_NE(LayoutText(pdf).find("Captured line"), std::string::npos);
  EXPECT_EQ(PageSize(pdf), "595.276 x 841.89");
  EXPECT_EQ(FontNames(pdf), std::vector<std::string>{"DejaVuSansMono-Bold"});
  const auto words = Words(pdf);
  ASSERT_FALSE(words.empty());
  // A4 is too narrow for a quarter inch on each side of the 8-inch line: it is centred.
  EXPECT_NEAR(words[0].xMin, (595.276 - 8 * 72) / 2 + 10 * 7.2, 0.05);
}

// The Proprinter's TINY starts its 5/72-inch lines with ESC 2, which is 1/6 inch to an Epson.
TEST(Scvprint, TheJobsOwnCodesTellAProprinterJobUnlessTheFamilyIsGiven) {
  TempFolder folder;
  folder.Write("job.prn", Job(MenuCodes(ProprinterCodes(), "T"), {"first", "second"}));
  struct Case {
    const char* option;
    double lineDistance;  // points
  };
  for (const Case& c : {Case{"", 5}, Case{"--proprinter", 5}, Case{"--epson", 12}}) {
    SCOPED_TRACE(c.option);
    const Outcome outcome = RunScvprint(std::string(c.option) + " " + Quoted(folder / "job.prn") +
                                        " " + Quoted(folder / "out.pdf"));
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const auto words = Words(folder / "out.pdf");
    const PdfWord* first = FindWord(words, "first");
    const PdfWord* second = FindWord(words, "second");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NEAR(second->yMin - first->yMin, c.lineDistance, 0.01);
  }
}

TEST(Scvprint, BadInputGetsOneErrorLineAndNoPdf) {
  TempFolder folder;
  folder.Write("empty.prn", "");
  folder.Write("job.prn", "text\r\n");
  folder.Write("kept.pdf", "an earlier file");
  const std::string out = Quoted(folder / "out.pdf");
  struct Case {
    std::string arguments;
    std::string environment;
    std::string error;
  };
  const Case cases[] = {
      {"", "", "scvprint: usage: scvprint [--epson | --proprinter] JOB.prn OUT.pdf\n"},
      {Quoted(folder / "job.prn"), "", "scvprint: usage: scvprint [--epson | --proprinter] JOB.prn OUT.pdf\n"},
      {"--color " + Quoted(folder / "job.prn") + " " + out, "",
       "scvprint: usage: scvprint [--epson | --proprinter] JOB.prn OUT.pdf\n"},
      {Quoted(folder / "none.prn") + " " + out, "",
       "scvprint: cannot read " + folder / "none.prn" + ": No such file or directory\n"},
      {Quoted(folder / "empty.prn") + " " + out, "",
       "scvprint: " + folder / "empty.prn" + " is empty: not a print job\n"},
      {Quoted(folder.path()) + " " + out, "",
       "scvprint: " + folder.path() + " is a folder, not a print job\n"},
      {Quoted(folder / "job.prn") + " " + Quoted(folder / "no/out.pdf"), "",
       "scvprint: cannot write " + folder / "no/out.pdf" + "\n"},
      // No monospaced face: fontconfig with a configuration that knows no fonts.
      {Quoted(folder / "job.prn") + " " + Quoted(folder / "kept.pdf"),
       "FONTCONFIG_FILE=" + Quoted(folder / "fonts.conf"),
       "scvprint: cannot draw the pages: no monospaced font (DejaVu Sans Mono) found\n"},
  };
  folder.Write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig><cachedir>" + folder.path() +
                                 "/cache</cachedir></fontconfig>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = RunScvprint(c.arguments, c.environment);
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.errors, c.error);
    EXPECT_FALSE(folder.Holds("out.pdf"));
  }
  EXPECT_EQ(folder.Read("kept.pdf"), "an earlier file");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files += entry.path().filename().string().rfind(".scrivo-save-", 0) == 0 ? 100 : 1;
  }
  EXPECT_EQ(files, 4);  // the two jobs, kept.pdf, fonts.conf; no temporary file, no cache
}

// A page for a reviewer: each type and style of the Epson menu on its own lines, with the
// codes the menu sends, and a few of the Proprinter's.
TEST(Scvprint, OnePageOfEveryTypeAndStyleAsAPicture) {
  std::string job;
  const char* epsonKeys[] = {"P", "Q", "E", "T", "PB", "PC", "PD", "PI", "EC", "PBI", "PU"};
  for (const char* keys : epsonKeys) {
    std::string codes = MenuCodes(EpsonCodes(), keys);
    if (std::string(keys) == "PU") codes += "\x1B\x2D\x01";  // underline, beyond the menu
    job += Job(codes, {std::string("Epson ") + keys + ": The quick brown fox \xC9\xCD\xBB caf\x82",
                       "0123456789012345678901234567890123456789"}, 6);
  }
  job += "\x1B\x2D" "0"s;
  TempFolder folder;
  folder.Write("job.prn", job);
  const Outcome outcome =
      RunScvprint("--epson " + Quoted(folder / "job.prn") + " " + Quoted(folder / "out.pdf"),
                  "PAPERSIZE=letter");
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  const std::string folderOut = SCRIVO_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folderOut);
  const std::string png = folderOut + "/scvprint_styles";
  std::filesystem::remove(png + ".png");
  CommandOutput("pdftoppm -png -r 100 -singlefile -f 1 -l 1 " + Quoted(folder / "out.pdf") + " " +
                Quoted(png));
  EXPECT_TRUE(std::filesystem::exists(png + ".png"));
  // Regular, bold, oblique and bold oblique; each may come in more than one subset.
  const auto fonts = FontNames(folder / "out.pdf");
  EXPECT_EQ(std::set<std::string>(fonts.begin(), fonts.end()),
            (std::set<std::string>{"DejaVuSansMono", "DejaVuSansMono-Bold",
                                   "DejaVuSansMono-Oblique", "DejaVuSansMono-BoldOblique"}));
}

}  // namespace
}  // namespace scrivo
