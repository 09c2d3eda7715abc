/*
 * Takes an exclusive, non-waiting flock on each distinct folder and holds it for as long as the
 * descriptor stays open in descriptors_; a failure partway closes those already gathered.
 */
#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace scrivo {

FolderLock::Outcome FolderLock::TryLock(const std::vector<std::string>& folders) {
  // Locks from an earlier call go first, or this object's own old descriptors would make the same
  // folders look busy.
  Unlock();
  std::vector<std::pair<dev_t, ino_t>> seen;
  for (const std::string& folder : folders) {
    UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat facts;
    if (!fd.valid() || fstat(fd.get(), &facts) != 0) {
      Unlock();
      return Outcome::kUnlockable;
    }
    // A second lock on the same folder through another descriptor would wait for the first.
    bool again = false;
    // Compared by device and inode, so two paths to one folder count once.
    for (const auto& [device, inode] : seen) again = again || (device == facts.st_dev && inode == facts.st_ino);
    if (again) continue;
    seen.emplace_back(facts.st_dev, facts.st_ino);
    int locked;
    do {
      locked = flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      // Read before Unlock, whose closing may change errno.
      const bool busy = errno == EWOULDBLOCK;
      Unlock();
      return busy ? Outcome::kBusy : Outcome::kUnlockable;
    }
    descriptors_.push_back(std::move(fd));
  }
  return Outcome::kLocked;
}

void FolderLock::Unlock() {
  descriptors_.clear();
}

}  // namespace scrivo
