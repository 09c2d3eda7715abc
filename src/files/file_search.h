#pragma once
// Finding the program's own files: a name as the user gave it, or the first of the folders
// of PATH, the user's configuration folder and the installed data folder that holds it.
//
// FileExists opens the file it asks about. A caller that reads the file passes the TextFile
// to open and reads it from there; FileExists(name) alone leaves the file open in workFile,
// where only the caller that asked looks at it and closes it.

#include <string>
#include <string_view>
#include <vector>

#include "files/dos_files.h"
#include "files/path_folder_names.h"
#include "files/text_file.h"
#include "platform/environment.h"

namespace scrivo {

inline constexpr std::string_view kNotOnPath = "!@#$$%^&*";

class FileSearch {
 public:
  FileSearch(DosFiles& files, const Environment& environment);

  // Opens the name (its first 80 characters) for reading in `file`; true when that worked and
  // the name is not empty, and then `file` is open at the start of the file, else closed.
  bool FileExists(std::string_view name, TextFile& file);
  // The same in workFile.
  bool FileExists(std::string_view name) { return FileExists(name, workFile_); }
  TextFile& workFile() { return workFile_; }

  // The full name of the file in the first folder of PATH (then the user's configuration
  // folder and the installed data folder) that holds it, or kNotOnPath. Nothing stays open.
  std::string FindOnPath(std::string_view name);
  const PathFolderNames& pathFolderNames() const { return pathFolderNames_; }

 private:
  std::string FindInFolders(const std::vector<std::string>& folders, std::string_view name);
  std::string SpellingInFolder(const std::string& posixFolder, std::string_view name);

  DosFiles& files_;
  const Environment& environment_;
  TextFile workFile_;
  PathFolderNames pathFolderNames_;  // shared by every FindOnPath of the run
};

}  // namespace scrivo
