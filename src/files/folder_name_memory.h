#pragma once
// What earlier runs found when they read a folder of PATH whole for a name that none of its
// usual spellings gave: kept in a small file (~/.cache/scrivo/path-names), so that a start-up
// does not read /usr/bin and its like again while they stay as they were. A folder's entries
// cannot change without its modification time changing, but that time can be set back (tar,
// rsync -a and cp -a do), while its change time (ctime) moves on with every change and with
// setting the other one back too: so an answer is used only for the folder (device, inode)
// at the very times it was read; a folder changed within the last seconds (kSettlingTime) is
// not remembered, since a file system that keeps whole seconds could still see a change in
// that second. The file is only a shortcut: when it cannot be read or written, or
// holds anything unexpected, the folders are read as always.

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace scrivo {

struct FolderState {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};        // modification time (mtime)
  timespec statusChanged{};  // change time (ctime), which nothing can set back
};

inline bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The folder's contents are as they were: neither of its times moved.
inline bool SameTimes(const FolderState& a, const FolderState& b) {
  return SameTime(a.changed, b.changed) && SameTime(a.statusChanged, b.statusChanged);
}

// A folder changed this recently may still change within the same second of its time.
inline constexpr std::chrono::seconds kSettlingTime{2};

class FolderNameMemory {
 public:
  // The file that holds the answers; empty keeps nothing between runs.
  void UseFile(const std::string& file);
  // How long ago a folder must have changed for a reading of it to be kept (kSettlingTime
  // unless set: a test that cannot set the change time back sets a shorter one).
  void SetSettlingTime(std::chrono::seconds age) { settlingTime_ = age; }
  // The spelling in the folder of `name` found by an earlier reading of the folder as it is
  // now ("" for none); nothing when no reading of it is remembered.
  std::optional<std::string> Recall(const FolderState& folder, std::string_view name);
  // What a reading of the folder gave for `name`; `now` is the time of the reading.
  void Learn(const FolderState& folder, std::string_view name, const std::string& spelling,
             const timespec& now);
  // Writes the file when something was learnt since it was read.
  void Save();

 private:
  using Key = std::tuple<dev_t, ino_t, std::string>;  // the name in capitals
  struct Answer {
    FolderState folder;
    std::string spelling;
  };

  void Load();

  std::string file_;
  std::chrono::seconds settlingTime_ = kSettlingTime;
  bool loaded_ = false;
  bool changed_ = false;
  std::map<Key, Answer> answers_;
};

}  // namespace scrivo
