/*
 * Turns the command words into SorterOptions or a one-line error. ParseOptions takes the two
 * names, has SwitchesOf cut the other words at their slashes, reads the pieces in one pass and
 * then checks that a direction and a column were given. `error` is both the message and the sign
 * of failure between the two, so the caller has to pass it in empty.
 */
#include "sorter_options.h"

#include <cctype>
#include <limits>

namespace scvsort {

namespace {

// The switches of all words after the two names, each without its "/".
std::vector<std::string> SwitchesOf(const std::vector<std::string>& words, std::string& error) {
  std::vector<std::string> switches;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty()) continue;
    if (word[0] != '/') {
      error = "unexpected word '" + word + "' (switches begin with /)";
      return {};
    }
    std::size_t start = 1;
    while (start <= word.size()) {
      // A slash ends one switch and begins the next: "/a/+12/c" gives "a", "+12" and "c". A lone
      // or trailing slash gives an empty switch, which ParseOptions refuses as unknown.
      std::size_t slash = word.find('/', start);
      if (slash == std::string::npos) slash = word.size();
      switches.push_back(word.substr(start, slash - start));
      start = slash + 1;
    }
  }
  return switches;
}

// The N of "+N": a column from 1 on, digits only.
std::optional<std::size_t> ColumnOf(const std::string& text) {
  // Allows one to eight digits after the plus sign, so the column is at most 99999999 and cannot
  // overflow even a 32-bit size_t.
  if (text.size() < 2 || text.size() > 9) return std::nullopt;
  std::size_t column = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    column = column * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  // KeyOf subtracts 1 from the column, so 0 must not get through.
  if (column == 0) return std::nullopt;
  return column;
}

}  // namespace

std::optional<SorterOptions> ParseOptions(const std::vector<std::string>& words,
                                          std::string& error) {
  // The names are the first two words, whatever they begin with: "/" also starts a POSIX path.
  if (words.size() < 2 || words[0].empty() || words[1].empty()) {
    error = "an input and an output file are needed";
    return std::nullopt;
  }
  SorterOptions options;
  options.input = words[0];
  options.output = words[1];
  std::vector<std::string> switches = SwitchesOf(words, error);
  // The list is empty both after an error and when no switches were given; `error` tells the two
  // apart.
  if (!error.empty()) return std::nullopt;

  bool direction = false, column = false;
  for (const std::string& item : switches) {
    std::string name = item;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "a" || name == "r") {
      // Even a repeated /a is refused, while /c and /q may come more than once.
      if (direction) {
        error = "more than one of /a and /r";
        return std::nullopt;
      }
      direction = true;
      options.descending = name == "r";
    } else if (!name.empty() && name[0] == '+') {
      auto value = ColumnOf(name);
      if (!value || column) {
        error = !value ? "invalid column switch /" + item : "more than one column switch";
        return std::nullopt;
      }
      column = true;
      options.keyColumn = *value;
    } else if (name == "c") {
      options.caseBlind = true;
    } else if (name == "q") {
      options.quiet = true;
    } else {
      error = "unknown switch /" + item;
      return std::nullopt;
    }
  }
  if (!direction || !column) {
    error = !direction ? "the direction /a or /r is missing" : "the column switch /+N is missing";
    return std::nullopt;
  }
  return options;
}

}  // namespace scvsort
