#pragma once
// The process environment and the command line, as the program reads them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace scrivo {

class Environment {
 public:
  Environment() = default;
  Environment(std::map<std::string, std::string> variables, std::vector<std::string> parameters)
      : variables_(std::move(variables)), parameters_(std::move(parameters)) {}

  // Builds the environment of this process from environ and argv.
  static Environment FromProcess(int argc, char** argv);

  // The name is upper-cased before it is looked up; empty text when absent.
  std::string GetEnvironmentValue(std::string_view name) const;
  // The raw variable, without case folding, for the machine's own settings.
  std::string Variable(const std::string& name) const;

  // The locale's character set, as LC_ALL, LC_CTYPE or LANG (the first one set) names it, is
  // UTF-8; then the names of files are spelled in it.
  bool Utf8Locale() const;

  // The folder where an installed program keeps its shared data files; searched after PATH.
  const std::string& dataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::string folder) { dataDirectory_ = std::move(folder); }

  int ParameterCount() const { return static_cast<int>(parameters_.size()); }
  // The i-th command-line word, from 1; empty past the last.
  std::string Parameter(int i) const;

 private:
  std::map<std::string, std::string> variables_;
  std::vector<std::string> parameters_;
  std::string dataDirectory_;
};

}  // namespace scrivo
