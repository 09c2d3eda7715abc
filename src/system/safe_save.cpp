#include "system/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "system/directory_listing.h"
#include "system/posix_io.h"

namespace scrivo {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel gives up on a chain of links
constexpr mode_t kPermissionBits = 07777;
constexpr const char* kTemporaryPattern = ".scrivo-save-XXXXXX";

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path after every symbolic link on its last component has been followed; nothing when
// the links form a loop. The file at the end need not exist.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < kMostLinksFollowed; ++hops) {
    struct stat facts;
    if (lstat(path.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return path;
    link.resize(static_cast<std::size_t>(length));
    path = !link.empty() && link[0] == '/' ? link : JoinPath(FolderOf(path), link);
  }
  return std::nullopt;
}

// The same path with its folder made absolute and free of links and "..", so the rename
// happens in the folder where the file really lies.
std::optional<std::string> Canonical(const std::string& path, int& error) {
  char folder[PATH_MAX];
  if (realpath(FolderOf(path).c_str(), folder) == nullptr) {
    error = DosErrorFromErrno(errno);
    return std::nullopt;
  }
  return JoinPath(folder, LastComponent(path));
}

mode_t PermissionsForNewFile() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The rename is only lasting once the folder itself reached the disk. A folder that cannot
// be synced is no reason to call a finished save failed.
void SyncFolder(const std::string& folder) {
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

SafeFileWriter::SafeFileWriter(DosFiles& files) : files_(files), file_(files) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Refuse(int dosError) {
  files_.Fail(dosError);
  return false;
}

bool SafeFileWriter::Begin(std::string_view dosName) {
  Abandon();
  files_.ClearError();
  int error = dos_error::kNone;
  std::string named = files_.Resolve(dosName, &error);
  if (error != dos_error::kNone) return Refuse(error);
  std::optional<std::string> followed = FollowLinks(named);
  if (!followed) return Refuse(dos_error::kPathNotFound);
  std::optional<std::string> target = Canonical(*followed, error);
  if (!target) return Refuse(error);

  struct stat facts;
  replacing_ = stat(target->c_str(), &facts) == 0;
  if (replacing_) {
    // A folder, a device or a pipe is never replaced by a plain file.
    if (!S_ISREG(facts.st_mode)) return Refuse(dos_error::kAccessDenied);
    mode_ = facts.st_mode & kPermissionBits;
    owner_ = facts.st_uid;
    group_ = facts.st_gid;
  } else if (errno != ENOENT) {
    return Refuse(DosErrorFromErrno(errno));
  } else {
    mode_ = PermissionsForNewFile();
  }

  std::string temporary = JoinPath(FolderOf(*target), kTemporaryPattern);
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return Refuse(DosErrorFromErrno(errno));
  close(descriptor);
  temporary_ = temporary;
  target_ = *target;
  if (!file_.OpenForWriting(temporary_)) {
    Abandon();
    return false;
  }
  return true;
}

bool SafeFileWriter::Commit() {
  if (temporary_.empty()) return Refuse(dos_error::kFileNotOpen);
  if (!file_.Flush() || !file_.CloseFile()) {
    Abandon();
    return false;
  }
  if (chmod(temporary_.c_str(), mode_) != 0) {
    int failure = errno;
    Abandon();
    return Refuse(DosErrorFromErrno(failure));
  }
  if (replacing_ && (owner_ != geteuid() || group_ != getegid())) {
    // Only a privileged user can give the file back to its owner; anyone else keeps it.
    [[maybe_unused]] int ignored = chown(temporary_.c_str(), owner_, group_);
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    int failure = errno;
    Abandon();
    return Refuse(DosErrorFromErrno(failure));
  }
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

void SafeFileWriter::Abandon() {
  file_.Abandon();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace scrivo
