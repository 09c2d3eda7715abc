// FileExists and the search along PATH.

#include <algorithm>
#include <string>
#include <vector>

#include "screen/window_toolkit.h"

namespace scrivo {

namespace {

// Opens the name for reading in the file; true when that worked and the name is not empty.
bool OpensForReading(DosFiles& files, TextFile& file, std::string_view name) {
  UncheckedIo unchecked(files);
  file.Abandon();
  file.OpenForReading(name);
  bool opened = files.LastIoError() == 0 && file.isOpen();
  if (!opened || name.empty()) {
    file.Abandon();
    return false;
  }
  return true;
}

// The folders searched after PATH: the user's configuration folder, then the data folder of
// an installed program.
std::vector<std::string> ExtraFolders(const Environment& environment) {
  std::vector<std::string> folders;
  std::string config = environment.Variable("XDG_CONFIG_HOME");
  if (config.empty() && !environment.Variable("HOME").empty()) {
    config = environment.Variable("HOME") + "/.config";
  }
  if (!config.empty()) folders.push_back(config + "/scrivo");
  if (!environment.dataDirectory().empty()) folders.push_back(environment.dataDirectory());
  return folders;
}

std::string JoinFolder(std::string_view folder, std::string_view name) {
  std::string joined = std::string(folder) + "/" + std::string(name);
  std::size_t doubled = joined.find("//");
  if (doubled != std::string::npos) joined.erase(doubled, 1);
  return joined;
}

}  // namespace

bool WindowToolkit::FileExists(std::string_view name) {
  name = name.substr(0, std::min<std::size_t>(name.size(), 80));
  return OpensForReading(machine_.files(), workFile_, name);
}

std::string WindowToolkit::FindOnPath(std::string_view name) {
  std::vector<std::string> folders;
  std::string path = machine_.environment().GetEnvironmentValue("path");
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = path.find(':', start);
    folders.push_back(path.substr(start, colon == std::string::npos ? colon : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  for (std::string& folder : ExtraFolders(machine_.environment())) folders.push_back(folder);

  for (const std::string& folder : folders) {
    std::string candidate = JoinFolder(folder, name);
    // The full name, however long: an installed word list lies deep in the tree.
    if (OpensForReading(machine_.files(), workFile_, candidate)) {
      workFile_.Abandon();
      return candidate;
    }
  }
  return std::string(kNotOnPath);
}

}  // namespace scrivo
