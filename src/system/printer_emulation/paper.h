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

Paper LetterPaper();
Paper A4Paper();

// The paper Debian's programs use: `papersizeVariable` (the PAPERSIZE environment variable)
// when it names a known paper, else the first name in `papersizeFile`, else Letter.
Paper SystemPaper(std::string_view papersizeVariable,
                  const std::string& papersizeFile = "/etc/papersize");

}  // namespace scrivo
