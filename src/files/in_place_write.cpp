#include "files/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string_view>

#include "files/directory_listing.h"
#include "files/disk_sync.h"
#include "platform/posix_io.h"
#include "platform/unique_fd.h"

namespace scrivo {

namespace {

constexpr std::size_t kPieceBytes = 65536;
// Room for the prefix and the numbers within the 255 bytes of a name.
constexpr std::size_t kMostNameKept = 200;

// Shows `visit` the bytes of `fd` from its start, piece by piece: false, with errno set, when
// a read failed, or when `visit` answered false.
bool ReadPieces(int fd, const std::function<bool(std::string_view)>& visit) {
  char piece[kPieceBytes];
  for (off_t offset = 0;;) {
    const ssize_t got = pread(fd, piece, sizeof piece, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!visit(std::string_view(piece, static_cast<std::size_t>(got)))) return false;
    offset += got;
  }
}

bool WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

bool SameBytes(int one, int other) {
  struct stat first {}, second {};
  if (fstat(one, &first) != 0 || fstat(other, &second) != 0) return false;
  if (first.st_size != second.st_size) return false;
  char theirs[kPieceBytes];
  off_t offset = 0;
  return ReadPieces(one, [&](std::string_view mine) {
    std::size_t got = 0;
    while (got < mine.size()) {
      const ssize_t read =
          pread(other, theirs + got, mine.size() - got, offset + static_cast<off_t>(got));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) return false;
      got += static_cast<std::size_t>(read);
    }
    offset += static_cast<off_t>(mine.size());
    return mine == std::string_view(theirs, got);
  });
}

// A file that grows gets its room first where the file system can, so that a full disk shows
// before the old text is touched.
int ReserveRoom(int target, off_t bytes) {
  struct stat facts {};
  if (fstat(target, &facts) != 0 || bytes <= facts.st_size) return dos_error::kNone;
  if (fallocate(target, FALLOC_FL_KEEP_SIZE, 0, bytes) == 0) return dos_error::kNone;
  return errno == ENOSPC || errno == EDQUOT ? dos_error::kDiskFull : dos_error::kNone;
}

// The bytes of `source` over `target` from its start, `target` cut to their length, on the
// disk and read back the same.
int Overwrite(int target, int source, bool sync) {
  off_t offset = 0;
  const bool written = ReadPieces(source, [&](std::string_view piece) {
    if (!WriteAt(target, piece, offset)) return false;
    offset += static_cast<off_t>(piece.size());
    return true;
  });
  if (!written || ftruncate(target, offset) != 0) return DosWriteErrorFromErrno(errno);
  // A file system that cannot sync (EINVAL) is no reason to fail.
  if (sync && !SyncToDisk(target) && errno != EINVAL) return DosWriteErrorFromErrno(errno);
  return SameBytes(target, source) ? dos_error::kNone : dos_error::kWriteFault;
}

// The old text back from its copy; true when the file holds it again.
bool PutBack(int target, const std::string& copy, bool sync) {
  const UniqueFd old(open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  return old.valid() && Overwrite(target, old.get(), sync) == dos_error::kNone;
}

void DropCopy(const std::string& copy, const std::string& copies, bool sync) {
  unlink(copy.c_str());
  if (!sync) return;
  const UniqueFd folder(open(copies.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) SyncToDisk(folder.get());
}

}  // namespace

bool CopyAllBytes(int from, int to) {
  return ReadPieces(from, [&](std::string_view piece) { return WriteAll(to, piece); });
}

std::string InPlaceCopyName(const std::string& folder, const std::string& target, int attempt) {
  std::string name = "inplace-" + std::to_string(getpid()) + "-" +
                     target.substr(target.rfind('/') + 1).substr(0, kMostNameKept);
  if (attempt > 0) name += "." + std::to_string(attempt);
  return JoinPath(folder, name);
}

bool RenameKeepsTheFile(const struct stat& facts, const std::string& folder) {
  return facts.st_nlink <= 1 && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int WriteInPlace(int target, int staged, const std::string& copy, const std::string& copies,
                 bool sync) {
  struct stat facts {};
  int error =
      fstat(staged, &facts) == 0 ? ReserveRoom(target, facts.st_size) : DosErrorFromErrno(errno);
  if (error == dos_error::kNone) {
    error = Overwrite(target, staged, sync);
    // Where even the old text cannot be put back, its copy is all that is left of it.
    if (error != dos_error::kNone && !PutBack(target, copy, sync)) return error;
  }
  DropCopy(copy, copies, sync);
  return error;
}

}  // namespace scrivo
