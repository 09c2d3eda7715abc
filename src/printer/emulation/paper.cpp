/*
 * Chooses the paper and works out how much of its width can be printed. SystemPaper tries the name
 * in the variable, then the one in the file, and falls back to letter; both names are looked up by
 * PaperNamed in one table. PrintLineLength takes the edge from LeftEdgePoints off both sides and
 * turns points into print line units.
 */
#include "printer/emulation/paper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>

namespace scrivo {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kTractorEdgePoints = 18;  // a quarter inch
constexpr double kNarrowestEdgePoints = 4.5;
constexpr double kCarriagePoints = 8 * 72;

// Names stay in lower case, as PaperNamed lowers only the text it is given. LetterPaper and
// A4Paper pick their entries by position.
constexpr std::array kKnownPapers{
    Paper{"letter", 612, 792},
    Paper{"a4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre},
    Paper{"legal", 612, 1008},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<Paper> PaperNamed(std::string_view name) {
  name = Trimmed(name);
  for (const Paper& paper : kKnownPapers) {
    if (paper.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = Lower(name[i]) == paper.name[i];
    if (same) return paper;
  }
  return std::nullopt;
}

// The file holds one paper name; lines starting with '#' are comments.
std::optional<Paper> PaperInFile(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::string_view name = Trimmed(line);
    if (name.empty() || name.front() == '#') continue;
    // The first name decides: an unknown one ends the search even if a known one follows.
    return PaperNamed(name);
  }
  return std::nullopt;
}

}  // namespace

double LeftEdgePoints(const Paper& paper) {
  // A4, about 595.28 points wide, gets an edge of about 9.64; a 400 point sheet gives -88, raised
  // to 4.5.
  const double centred = (paper.widthPoints - kCarriagePoints) / 2;
  return std::clamp(centred, kNarrowestEdgePoints, kTractorEdgePoints);
}

int PrintLineLength(const Paper& paper) {
  const double room = paper.widthPoints - 2 * LeftEdgePoints(paper);
  const double length = std::min(kCarriagePoints, room) * 10;  // 720 per inch
  // The small addition keeps a product that rounding left just under 5760 from dropping to 5759.
  return std::max(72, static_cast<int>(std::floor(length + 1e-6)));
}

Paper LetterPaper() { return kKnownPapers[0]; }
Paper A4Paper() { return kKnownPapers[1]; }

Paper SystemPaper(std::string_view papersizeVariable, const std::string& papersizeFile) {
  if (auto named = PaperNamed(papersizeVariable)) return *named;
  if (auto inFile = PaperInFile(papersizeFile)) return *inFile;
  return LetterPaper();
}

}  // namespace scrivo
