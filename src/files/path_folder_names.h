#pragma once
// The short names in the folders a search along PATH looks through, each folder read whole
// at most once per run (and again only when it has changed since), so that the settings,
// the word lists and the sorter, each looked for without regard to case, share one reading
// of a long PATH instead of reading /usr/bin and its like once per file. A folder reached
// under two names (/bin and /usr/bin) is read once. What a reading found is also remembered
// between runs (folder_name_memory.h), so that a start-up reads only folders that changed.

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <string_view>

#include "files/folder_name_memory.h"

namespace scrivo {

class PathFolderNames {
 public:
  // The longest name a DOS program can ask for ("FILENAME.EXT"); the only ones kept.
  static constexpr std::size_t kLongestName = 12;

  // The real name of the entry of `posixFolder` that equals `name` without regard to case
  // (the first in byte order when several do), or empty; a name longer than kLongestName
  // is looked for in the folder itself.
  std::string FindCaseBlind(const std::string& posixFolder, std::string_view name);
  // How many times a folder was read whole so far.
  int readings() const { return readings_; }
  // Where the answers of earlier runs are kept; empty keeps none.
  void UseMemoryFile(const std::string& file) { memory_.UseFile(file); }
  // How long ago a folder must have changed for what its reading found to be kept.
  void SetMemorySettlingTime(std::chrono::seconds age) { memory_.SetSettlingTime(age); }
  // Keeps what this run's readings found for the next runs.
  void SaveMemory() { memory_.Save(); }

 private:
  struct Folder {
    FolderState changed;  // the folder as it was when read
    std::string names;  // the entries of at most kLongestName bytes, each ended by a NUL
  };
  // Reads the folder when it was never read or has changed since; null when it cannot be.
  const Folder* Current(const std::string& posixFolder, const FolderState& state);

  std::map<std::pair<dev_t, ino_t>, Folder> folders_;
  int readings_ = 0;
  FolderNameMemory memory_;
};

}  // namespace scrivo
