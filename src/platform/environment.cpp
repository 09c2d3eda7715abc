/*
 * Copies environ and argv once into a map and a word list, and answers the lookups from those
 * copies, so later changes to the process environment go unseen. A missing variable or word comes
 * back as empty text, which callers cannot tell from one that is set but empty.
 */
#include "platform/environment.h"

#include <cctype>

extern char** environ;

namespace scrivo {

Environment Environment::FromProcess(int argc, char** argv) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    // The first '=' splits the entry, so "A=b=c" gives A the value "b=c"; of two entries with one
    // name, emplace keeps the first.
    variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  std::vector<std::string> parameters;
  // The program reads its command line as blank-separated words, so a shell argument that
  // holds blanks counts as several words.
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    std::size_t start = 0;
    while (start < argument.size()) {
      std::size_t blank = argument.find(' ', start);
      if (blank == std::string_view::npos) blank = argument.size();
      if (blank > start) parameters.emplace_back(argument.substr(start, blank - start));
      start = blank + 1;
    }
  }
  return Environment(std::move(variables), std::move(parameters));
}

std::string Environment::GetEnvironmentValue(std::string_view name) const {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Variable(upper);
}

std::string Environment::Variable(const std::string& name) const {
  auto found = variables_.find(name);
  return found == variables_.end() ? std::string() : found->second;
}

bool Environment::Utf8Locale() const {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    locale = Variable(name);
    // The first non-empty one decides alone: LC_ALL=C answers false even when LANG names UTF-8.
    if (!locale.empty()) break;
  }
  // "en_GB.UTF-8", "C.utf8", "de_DE.UTF-8@euro": the character set stands after the dot.
  const std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return false;
  std::string codeset;
  // In "de_DE.UTF-8@euro" the dot is at 5 and '@' at 11, so 5 characters are taken; without '@'
  // the count wraps to a huge one, which substr cuts at the end.
  for (char c : locale.substr(dot + 1, locale.find('@', dot) - dot - 1)) {
    if (c != '-') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return codeset == "utf8";
}

std::string Environment::Parameter(int i) const {
  if (i < 1 || i > ParameterCount()) return {};
  return parameters_[static_cast<std::size_t>(i - 1)];
}

}  // namespace scrivo
