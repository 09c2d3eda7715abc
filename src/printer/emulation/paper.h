#pragma once
// The sheet the emulated printer prints on, as the system names it.

#include <string>
#include <string_view>

namespace scrivo {

struct Paper {
  std::string_view name;
  double widthPoints;   // 1/72 inch
  double heightPoints;
};

// Where the print line lies across the sheet. Its left end stands a quarter inch in, as the
// tractors leave it, unless the sheet is too narrow for that and the carriage's eight inches
// (A4): then the line is centred, leaving as much white at the right as at the left.
double LeftEdgePoints(const Paper& paper);
// The print line's length in 1/720 inch: the carriage's eight inches, or what a narrower
// sheet holds between equal white margins; a character that does not fit goes on the next
// line, as the carriage would put it.
int PrintLineLength(const Paper& paper);

Paper LetterPaper();
Paper A4Paper();

// The paper Debian's programs use: `papersizeVariable` (the PAPERSIZE environment variable)
// when it names a known paper, else the first name in `papersizeFile`, else Letter.
Paper SystemPaper(std::string_view papersizeVariable,
                  const std::string& papersizeFile = "/etc/papersize");

}  // namespace scrivo
