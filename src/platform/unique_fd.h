#pragma once
// A descriptor with one owner, closed when the owner goes, so that no path out of a function
// (an early return, a failed step) leaves one open or closes one twice.

#include <fcntl.h>
#include <unistd.h>

namespace scrivo {

class UniqueFd {
 public:
  UniqueFd() = default;
  // Takes `fd` (-1: nothing).
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor over without closing it; nothing is held after.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes what is held, whatever the close says, and takes `fd` instead.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now, for a caller to whom the close's answer matters (the last buffered bytes of
  // a file or a pipe may fail only there): false, with errno set, when it failed. Nothing is
  // held after, even then; nothing held closes without fault.
  bool Close() {
    const int fd = release();
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

// A pipe whose ends are closed at exec (O_CLOEXEC): false, with errno set, when none could be
// made, and then both ends hold nothing.
inline bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
  readEnd.reset();
  writeEnd.reset();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd.reset(ends[0]);
  writeEnd.reset(ends[1]);
  return true;
}

}  // namespace scrivo
