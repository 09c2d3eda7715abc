// scvsort.com INPUT OUTPUT /a|/r /+N [/c] [/q]: the line sorter that the editor starts.

#include <iostream>
#include <string>
#include <vector>

#include "line_sorter.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  return scvsort::RunSorter(words, std::cout, std::cerr);
}
