#include "files/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "files/directory_listing.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel gives up on a chain of links
constexpr mode_t kPermissionBits = 07777;
// A temporary name holds the saving process's number, so that a later save can tell the
// leftovers of a process that was killed from the file of one still saving.
constexpr std::string_view kTemporaryPrefix = ".scrivo-save-";
constexpr int kTemporaryNameTries = 100;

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
  SyncToDisk(descriptor);
  close(descriptor);
}

std::string TemporaryStem(const std::string& folder) {
  return JoinPath(folder, std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-");
}

// The number of the process that made the temporary `name`, or 0 when it is none of ours.
pid_t TemporaryOwner(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t owner = 0;
  std::size_t digits = 0;
  for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9'; ++digits) {
    if (owner > 99'999'999) return 0;
    owner = owner * 10 + (name[digits] - '0');
  }
  return digits > 0 && digits < name.size() && name[digits] == '-' ? owner : 0;
}

// A save killed between naming its temporary file and the rename leaves it: the next save
// in the folder removes the files of processes that no longer run.
void RemoveLeftovers(const std::string& folder) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const pid_t owner = TemporaryOwner(entry->d_name);
    if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = JoinPath(folder, entry->d_name);
    struct stat facts;
    if (lstat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode)) unlink(path.c_str());
  }
  closedir(listing);
}

#ifdef O_TMPFILE
// A file without a name in `folder`, open for writing, or -1 where the system or the file
// system makes none (then the temporary file has a name from the start). It can only be
// given a name later through /proc, so without /proc there is none either.
int OpenNamelessFile(const std::string& folder, mode_t mode) {
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives the nameless file `fd` a fresh hidden name in `folder`; empty when it cannot.
std::string LinkUnderTemporaryName(int fd, const std::string& folder, int& error) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long seed = static_cast<unsigned long>(now.tv_nsec);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    seed = seed * 6364136223846793005UL + 1442695040888963407UL;
    const std::string name = TemporaryStem(folder) + std::to_string((seed >> 20) % 1000000000UL);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    if (errno != EEXIST) break;
  }
  error = DosWriteErrorFromErrno(errno);
  return {};
}
#else
int OpenNamelessFile(const std::string&, mode_t) { return -1; }
std::string LinkUnderTemporaryName(int, const std::string&, int& error) {
  error = dos_error::kWriteFault;
  return {};
}
#endif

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

  target_ = *target;
  return OpenTemporary();
}

bool SafeFileWriter::BeginNew(std::string_view dosName) {
  Abandon();
  files_.ClearError();
  int error = dos_error::kNone;
  const std::string named = files_.Resolve(dosName, &error);
  if (error != dos_error::kNone) return Refuse(error);
  std::optional<std::string> target = Canonical(named, error);
  if (!target) return Refuse(error);
  struct stat facts;
  if (lstat(target->c_str(), &facts) == 0) return Refuse(dos_error::kAccessDenied);
  if (errno != ENOENT) return Refuse(DosErrorFromErrno(errno));
  replacing_ = false;
  exclusive_ = true;
  mode_ = 0600;
  target_ = *target;
  return OpenTemporary();
}

bool SafeFileWriter::OpenTemporary() {
  RemoveLeftovers(FolderOf(target_));
  // A save cut short (even by SIGKILL) then leaves nothing behind: the file has no name
  // until it is complete.
  const int nameless = OpenNamelessFile(FolderOf(target_), mode_);
  if (nameless >= 0) {
    nameless_ = true;
    return file_.AdoptForWriting(nameless, target_);
  }
  std::string temporary = TemporaryStem(FolderOf(target_)) + "XXXXXX";
  // Written through the descriptor mkstemp made: opened again by name, the name could meanwhile
  // be another file or a link.
  int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return Refuse(DosErrorFromErrno(errno));
  temporary_ = temporary;
  if (!file_.AdoptForWriting(descriptor, temporary_)) {
    Abandon();
    return false;
  }
  return true;
}

bool SafeFileWriter::NameTheNamelessFile() {
  int error = dos_error::kNone;
  temporary_ = LinkUnderTemporaryName(file_.descriptor(), FolderOf(target_), error);
  if (temporary_.empty()) return Refuse(error);
  nameless_ = false;
  return true;
}

// The text on the disk, and the old file's permissions and owner on the new one.
bool SafeFileWriter::Finish() {
  if (!file_.Flush()) return false;
  const bool giveBack = replacing_ && (owner_ != geteuid() || group_ != getegid());
  if (nameless_) {
    const int fd = file_.descriptor();
    if (fchmod(fd, mode_) != 0) return Refuse(DosErrorFromErrno(errno));
    // Only a privileged user can give the file back to its owner; anyone else keeps it.
    if (giveBack) [[maybe_unused]] int ignored = fchown(fd, owner_, group_);
    return true;
  }
  if (!file_.CloseFile()) return false;
  if (chmod(temporary_.c_str(), mode_) != 0) return Refuse(DosErrorFromErrno(errno));
  if (giveBack) [[maybe_unused]] int ignored = chown(temporary_.c_str(), owner_, group_);
  return true;
}

bool SafeFileWriter::Commit() {
  if (temporary_.empty() && !nameless_) return Refuse(dos_error::kFileNotOpen);
  // A nameless file is named only right before the rename, so that a kill seldom finds it
  // with a name of its own.
  if (!Finish() || (nameless_ && !NameTheNamelessFile())) {
    Abandon();
    return false;
  }
  if (exclusive_) {
    if (!PlaceWithoutReplacing()) return false;
  } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    int failure = errno;
    Abandon();
    return Refuse(DosErrorFromErrno(failure));
  }
  temporary_.clear();
  file_.Abandon();  // the text reached the disk at the flush: closing can lose nothing now
  SyncFolder(FolderOf(target_));
  return true;
}

bool SafeFileWriter::PlaceWithoutReplacing() {
  int failure = 0;
  if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
    failure = errno;
    // A file system without the exclusive rename: a second name, which is just as exclusive.
    if ((failure == EINVAL || failure == ENOSYS) && link(temporary_.c_str(), target_.c_str()) == 0) {
      unlink(temporary_.c_str());
      failure = 0;
    }
  }
  if (failure == 0) return true;
  Abandon();
  return Refuse(DosErrorFromErrno(failure));
}

void SafeFileWriter::Abandon() {
  file_.Abandon();
  nameless_ = false;
  exclusive_ = false;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace scrivo
