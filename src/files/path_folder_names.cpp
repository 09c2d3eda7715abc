/*
 * Looks up a short name in a folder without regard to case. FindCaseBlind takes the folder's
 * identity and times from stat, may answer from the memory of earlier runs, and otherwise scans
 * the list that Current holds or reads afresh. The result of a scan, even an empty one, goes back
 * to the memory.
 */
#include "files/path_folder_names.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>

#include "files/directory_listing.h"

namespace scrivo {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const PathFolderNames::Folder* PathFolderNames::Current(const std::string& posixFolder,
                                                        const FolderState& state) {
  const std::pair<dev_t, ino_t> identity{state.device, state.inode};
  auto known = folders_.find(identity);
  if (known != folders_.end() && SameTimes(known->second.changed, state)) {
    return &known->second;
  }
  Folder read;
  // These times were taken before the listing, so a change made while it runs leaves them outdated
  // and the next lookup reads the folder again.
  read.changed = state;
  const bool listed = ForEachEntryName(posixFolder, [&read](std::string_view name) {
    if (name.size() > kLongestName) return;
    read.names += name;
    read.names += '\0';
  });
  if (!listed) return nullptr;
  ++readings_;
  Folder& kept = folders_[identity];
  kept = std::move(read);
  return &kept;
}

std::string PathFolderNames::FindCaseBlind(const std::string& posixFolder, std::string_view name) {
  if (name.size() > kLongestName) return scrivo::FindCaseBlind(posixFolder, name);
  struct stat facts;
  if (stat(posixFolder.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return {};
  const FolderState state{facts.st_dev, facts.st_ino, facts.st_mtim, facts.st_ctim};
  // A folder already in folders_ has a list that can answer for any short name, so the memory is
  // passed over.
  const bool readThisRun = folders_.count({state.device, state.inode}) != 0;
  if (!readThisRun) {
    if (std::optional<std::string> remembered = memory_.Recall(state, name)) return *remembered;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const Folder* folder = Current(posixFolder, state);
  std::string found;
  if (folder == nullptr) return found;
  std::string_view names = folder->names;
  for (std::size_t start = 0; start < names.size();) {
    // Every stored name has its NUL, so `end` is always found and `end + 1` cannot wrap.
    std::size_t end = names.find('\0', start);
    std::string_view candidate = names.substr(start, end - start);
    // The listing order does not matter: of README and Readme, README wins, since 'E' (69) sorts
    // before 'e' (101).
    if (SameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
    start = end + 1;
  }
  memory_.Learn(state, name, found, now);
  return found;
}

}  // namespace scrivo
