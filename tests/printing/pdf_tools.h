/*
 * Helpers that run poppler's command-line tools on a PDF and turn what they print into strings,
 * word boxes, font names and a page count. The readers put the path in quotes, start one tool
 * through the shell and pick their values out of its text with regular expressions. Exit codes are
 * ignored, so a tool that fails shows up as an empty or zero result.
 */
#pragma once
// Reading a printed PDF back with poppler's tools: the text as laid out, the words with
// their boxes, the fonts and the page count.

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace scrivo::testing {

// The standard output of a command line made of fixed words and test folder paths.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  // The redirection binds to the last command of the line only, so a caller that joins commands
  // with ";" decides itself where the earlier ones' errors go.
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

// Keeps blanks and "$" literal for the shell; the path must not contain a single quote.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline std::string LayoutText(const std::string& pdf) {
  return CommandOutput("pdftotext -layout " + Quoted(pdf) + " -");
}

// `page` counts from 1; the box is in points, with y growing downwards from the top of the page.
struct PdfWord {
  int page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};

inline std::vector<PdfWord> Words(const std::string& pdf) {
  const std::string html = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " -");
  std::vector<PdfWord> words;
  std::regex pattern(
      R"re(<page |<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)" xMax="(-?[0-9.]+)" yMax="(-?[0-9.]+)">([^<]*)</word>)re");
  int page = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // A "<page " match fills no group, which tells it from a word and moves the count on before
    // that page's words arrive.
    if (!m[1].matched) {
      ++page;
      continue;
    }
    words.push_back(PdfWord{page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                            std::stod(m[4]), m[5]});
  }
  return words;
}

// The result points into `words`, so the vector must outlive it; the first match wins.
inline const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text) {
  for (const PdfWord& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

// The fonts' names without the subset tag, e.g. "DejaVuSansMono-Bold".
inline std::vector<std::string> FontNames(const std::string& pdf) {
  const std::string listing = CommandOutput("pdffonts " + Quoted(pdf));
  std::vector<std::string> names;
  // Fonts without a six-letter tag are skipped, and a font embedded in two subsets is listed
  // twice.
  std::regex pattern(R"((?:^|\n)[A-Z]{6}\+([^ \n]+))");
  for (auto it = std::sregex_iterator(listing.begin(), listing.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

inline int PageCount(const std::string& pdf) {
  std::smatch m;
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}

inline std::string PageSize(const std::string& pdf) {
  std::smatch m;
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf));
  return std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+ x [0-9.]+))")) ? m[1].str()
                                                                                        : "";
}

}  // namespace scrivo::testing
