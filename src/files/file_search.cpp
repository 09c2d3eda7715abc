// FileExists and the search along PATH.

#include "files/file_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "files/directory_listing.h"

namespace scrivo {

namespace {

// Opens the name for reading in the file; true when that worked and the name is not empty.
bool OpensForReading(DosFiles& files, TextFile& file, std::string_view name) {
  UncheckedIo unchecked(files);
  file.Abandon();
  if (file.OpenForReading(name) != dos_error::kNone || name.empty()) {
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

// Where the answers of earlier runs' folder readings are kept: the user's cache folder.
std::string FolderMemoryFile(const Environment& environment) {
  std::string cache = environment.Variable("XDG_CACHE_HOME");
  if (cache.empty() && !environment.Variable("HOME").empty()) {
    cache = environment.Variable("HOME") + "/.cache";
  }
  return cache.empty() || cache[0] != '/' ? std::string() : cache + "/scrivo/path-names";
}

std::string JoinFolder(std::string_view folder, std::string_view name) {
  std::string joined = std::string(folder) + "/" + std::string(name);
  std::size_t doubled = joined.find("//");
  if (doubled != std::string::npos) joined.erase(doubled, 1);
  return joined;
}

bool Exists(const std::string& posixPath) {
  struct stat facts;
  return stat(posixPath.c_str(), &facts) == 0;
}

bool IsPosixFolder(const std::string& path) {
  struct stat facts;
  return stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A plain name is looked for spelling by spelling; one with a folder or an alias in it is
// left to the name resolution.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\:~") == std::string_view::npos;
}

}  // namespace

// The name's spelling in the folder: as written, then in capitals (the first in byte order
// of all its spellings), then in small letters, one stat each; only when none of them is
// there is the folder read, and that reading is kept for the rest of the run.
std::string FileSearch::SpellingInFolder(const std::string& posixFolder, std::string_view name) {
  const std::string upper = UpperCase(name), lower = LowerCase(name);
  if (Exists(JoinPath(posixFolder, name))) return std::string(name);
  if (upper != name && Exists(JoinPath(posixFolder, upper))) return upper;
  if (lower != name && lower != upper && Exists(JoinPath(posixFolder, lower))) return lower;
  return pathFolderNames_.FindCaseBlind(posixFolder, name);
}

FileSearch::FileSearch(DosFiles& files, const Environment& environment)
    : files_(files), environment_(environment), workFile_(files) {
  // Mostly it only tells whether a file is there; what is read of it is a document's length.
  workFile_.reader().LimitTo(kMostDocumentBytes);
}

bool FileSearch::FileExists(std::string_view name, TextFile& file) {
  name = name.substr(0, std::min<std::size_t>(name.size(), 80));
  return OpensForReading(files_, file, name);
}

std::string FileSearch::FindOnPath(std::string_view name) {
  std::vector<std::string> folders;
  std::string path = environment_.GetEnvironmentValue("path");
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = path.find(':', start);
    folders.push_back(path.substr(start, colon == std::string::npos ? colon : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  for (std::string& folder : ExtraFolders(environment_)) folders.push_back(folder);
  pathFolderNames_.UseMemoryFile(FolderMemoryFile(environment_));
  std::string found = FindInFolders(folders, name);
  pathFolderNames_.SaveMemory();
  return found;
}

std::string FileSearch::FindInFolders(const std::vector<std::string>& folders,
                                         std::string_view name) {
  for (const std::string& folder : folders) {
    std::string candidate = JoinFolder(folder, name);
    if (IsPlainName(name)) {
      const std::string folderPart = candidate.substr(0, candidate.size() - name.size());
      // A folder of PATH is nearly always a POSIX folder as written: one stat instead of
      // resolving it part by part.
      std::string posixFolder = folderPart;
      if (folderPart.empty() || folderPart[0] != '/' ||
          folderPart.find('\\') != std::string::npos || !IsPosixFolder(folderPart)) {
        if (files_.Resolve(folderPart, posixFolder) != dos_error::kNone) continue;
      }
      const std::string spelling = SpellingInFolder(posixFolder, name);
      if (spelling.empty()) continue;
      // Tried under the spelling found; the caller gets the name as it asked for it.
      TextFile tried(files_);
      if (OpensForReading(files_, tried, folderPart + spelling)) {
        tried.Abandon();
        return candidate;
      }
      continue;
    }
    // The full name, however long: an installed word list lies deep in the tree.
    TextFile tried(files_);
    if (OpensForReading(files_, tried, candidate)) {
      tried.Abandon();
      return candidate;
    }
  }
  return std::string(kNotOnPath);
}

}  // namespace scrivo
