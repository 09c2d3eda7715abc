#pragma once
// An advisory lock (flock) on folders, held by one process at a time, for the updates that
// read a file, merge into it and put it back: two processes doing so at once would each
// write their own merge and the second would throw the first one's words away. Only the
// program's own updates ask for it; nothing else is kept out.

#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace scrivo {

class FolderLock {
 public:
  enum class Outcome {
    kLocked,     // every folder is held
    kBusy,       // another process holds one of them; none is held
    kUnlockable  // a folder cannot be opened to be locked; none is held
  };

  FolderLock() = default;
  ~FolderLock() { Unlock(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks all the folders (POSIX paths; one named twice is locked once) without waiting: all
  // of them or none, so two processes asking for the same folders never wait on each other.
  Outcome TryLock(const std::vector<std::string>& folders);
  void Unlock();
  bool held() const { return !descriptors_.empty(); }

 private:
  std::vector<UniqueFd> descriptors_;  // closing the last one of a folder releases its lock
};

}  // namespace scrivo
