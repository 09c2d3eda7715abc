#include "files/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "files/directory_listing.h"
#include "files/disk_sync.h"
#include "files/in_place_write.h"
#include "files/owned_links.h"
#include "platform/dos_errors.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

constexpr mode_t kPermissionBits = 07777;
// A temporary name holds the process's number, so that a later replacement can tell the
// leftovers of a process that was killed from the file of one still writing.
constexpr std::string_view kTemporaryPrefix = ".scrivo-save-";
constexpr int kTemporaryNameTries = 100;
// Names tried for the copy of a file written in place, where dead processes left some.
constexpr int kCopyNameTries = 100;

// The same path with its folder made absolute and free of links and "..", so the rename
// happens in the folder where the file really lies.
std::optional<std::string> Canonical(const std::string& path, int& error) {
  std::error_code failure;
  const std::filesystem::path folder = std::filesystem::canonical(FolderOf(path), failure);
  if (failure) {
    error = DosErrorFromErrno(failure.value());
    return std::nullopt;
  }
  return (folder / std::filesystem::path(path).filename()).string();
}

mode_t PermissionsForNewFile() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The rename is only lasting once the folder itself reached the disk. A folder that cannot
// be synced is no reason to call a finished replacement failed.
void SyncFolder(const std::string& folder) {
  const UniqueFd descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor.valid()) SyncToDisk(descriptor.get());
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

// A replacement killed between naming its temporary file and the rename leaves it: the next
// one in the folder removes the files of processes that no longer run.
void RemoveLeftovers(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const pid_t owner = TemporaryOwner(entry->path().filename().string());
    if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (entry->symlink_status(ignored).type() == fs::file_type::regular) {
      fs::remove(entry->path(), ignored);
    }
  }
}

#ifdef O_TMPFILE
// A file without a name in `folder`, open for writing, or nothing where the system or the
// file system makes none (then the temporary file has a name from the start). It can only be
// given a name later through /proc, so without /proc there is none either.
UniqueFd OpenNamelessFile(const std::string& folder, mode_t mode) {
  if (access("/proc/self/fd", X_OK) != 0) return UniqueFd();
  return UniqueFd(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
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
UniqueFd OpenNamelessFile(const std::string&, mode_t) { return UniqueFd(); }
std::string LinkUnderTemporaryName(int, const std::string&, int& error) {
  error = dos_error::kWriteFault;
  return {};
}
#endif

bool NameIsTaken(const std::string& path) {
  struct stat facts {};
  return lstat(path.c_str(), &facts) == 0;
}

// The old text of the file `fd` (`target`), for a write in place: copied into a new file of
// its own in `copies` and on the disk before it is named there. The copy's path, or empty
// and `error`.
std::string KeepOldText(int fd, const std::string& target, const std::string& copies, bool sync,
                        int& error) {
  ReplaceRules rules;
  rules.target = ReplaceRules::Target::kFreeName;
  rules.mode = 0600;
  rules.sync = sync;
  for (int attempt = 0; attempt < kCopyNameTries; ++attempt) {
    const std::string name = InPlaceCopyName(copies, target, attempt);
    if (NameIsTaken(name)) continue;
    FileReplacement copy;
    error = copy.Begin(name, rules);
    if (error != dos_error::kNone) return {};
    if (!CopyAllBytes(fd, copy.descriptor())) {
      error = DosWriteErrorFromErrno(errno);
      return {};
    }
    error = copy.Commit();
    return error == dos_error::kNone ? name : std::string();
  }
  error = dos_error::kAccessDenied;
  return {};
}

}  // namespace

int FileReplacement::Failed(int dosError) {
  Abandon();
  return dosError;
}

int FileReplacement::Begin(const std::string& path, const ReplaceRules& rules) {
  using Target = ReplaceRules::Target;
  Abandon();
  int error = dos_error::kNone;
  // A link among the folders on the way is followed by the same rule as one at the end.
  FollowedPath followed = rules.target == Target::kFileBehindLinks
                              ? FollowOwnedLinks(path)
                              : FollowOwnedFolderLinks(path);
  refusedLink_ = followed.walk == LinkWalk::kForeignLink;
  if (refusedLink_) return dos_error::kAccessDenied;
  if (followed.walk == LinkWalk::kLoop) return dos_error::kPathNotFound;
  std::optional<std::string> target = Canonical(followed.path, error);
  if (!target) return error;

  // What the name holds now: only a plain file (or, for kNameItself, a link) is replaced.
  struct stat facts {};
  const bool found = rules.target == Target::kFileBehindLinks
                         ? stat(target->c_str(), &facts) == 0
                         : lstat(target->c_str(), &facts) == 0;
  if (!found && errno != ENOENT) return DosErrorFromErrno(errno);
  const bool replaceable = S_ISREG(facts.st_mode) ||
                           (rules.target == Target::kNameItself && S_ISLNK(facts.st_mode));
  if (found && (rules.target == Target::kFreeName || !replaceable)) {
    return dos_error::kAccessDenied;
  }
  const bool keepsOld = found && S_ISREG(facts.st_mode);
  mode_ = rules.mode ? *rules.mode
                     : keepsOld ? facts.st_mode & kPermissionBits : PermissionsForNewFile();
  giveBack_ = !rules.mode && keepsOld && (facts.st_uid != geteuid() || facts.st_gid != getegid());
  owner_ = keepsOld ? facts.st_uid : 0;
  group_ = keepsOld ? facts.st_gid : 0;
  rule_ = rules.target;
  sync_ = rules.sync;
  target_ = *target;
  const bool mayWriteInPlace = keepsOld && !rules.mode &&
                               rules.target == Target::kFileBehindLinks &&
                               !rules.inPlaceCopies.empty();
  return OpenForWriting(facts, rules, mayWriteInPlace);
}

int FileReplacement::OpenForWriting(const struct stat& facts, const ReplaceRules& rules,
                                    bool mayWriteInPlace) {
  const std::string folder = FolderOf(target_);
  if (mayWriteInPlace && !RenameKeepsTheFile(facts, folder)) {
    return BeginInPlace(facts, rules.inPlaceCopies);
  }
  const int error = OpenTemporary(folder, rules.nameless);
  if (error != dos_error::kNone || !giveBack_) return error;
  // Only a privileged user, or one of the group given back, can give the file back its owner
  // and group: for anyone else the rename would make it his.
  if (!GiveBackOwner() && mayWriteInPlace) {
    Abandon();
    return BeginInPlace(facts, rules.inPlaceCopies);
  }
  return dos_error::kNone;
}

bool FileReplacement::GiveBackOwner() const { return fchown(fd_.get(), owner_, group_) == 0; }

int FileReplacement::BeginInPlace(const struct stat& facts, const std::string& copies) {
  // Opened by the name just looked at, never through a link put there since: it must be the
  // very file.
  UniqueFd file(open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return Failed(DosErrorFromErrno(errno));
  struct stat opened {};
  if (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
      opened.st_dev != facts.st_dev || opened.st_ino != facts.st_ino) {
    return Failed(dos_error::kAccessDenied);
  }
  fd_.reset(memfd_create("scrivo-save", MFD_CLOEXEC));
  if (!fd_.valid()) return Failed(DosErrorFromErrno(errno));
  inPlace_ = std::move(file);
  copies_ = copies;
  writtenDevice_ = opened.st_dev;
  writtenInode_ = opened.st_ino;
  return dos_error::kNone;
}

int FileReplacement::OpenTemporary(const std::string& folder, bool nameless) {
  RemoveLeftovers(folder);
  // A replacement cut short (even by SIGKILL) then leaves nothing behind: the file has no
  // name until it is complete.
  if (nameless) fd_ = OpenNamelessFile(folder, mode_);
  if (!fd_.valid()) {
    // Created new and exclusively (mode 0600 until Commit), never through a link, and written
    // through this descriptor: opened again by name, the name could meanwhile be another file.
    std::string temporary = TemporaryStem(folder) + "XXXXXX";
    fd_.reset(mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd_.valid()) return Failed(DosErrorFromErrno(errno));
    temporary_ = temporary;
  }
  struct stat written {};
  if (fstat(fd_.get(), &written) != 0) return Failed(DosErrorFromErrno(errno));
  writtenDevice_ = written.st_dev;
  writtenInode_ = written.st_ino;
  return dos_error::kNone;
}

// The bytes on the disk, and the permissions and the owner on the new file.
int FileReplacement::Finish() {
  // A file system that cannot sync (EINVAL) is no reason to fail.
  if (sync_ && !SyncToDisk(fd_.get()) && errno != EINVAL) {
    return DosWriteErrorFromErrno(errno);
  }
  if (fchmod(fd_.get(), mode_) != 0) return DosErrorFromErrno(errno);
  return dos_error::kNone;
}

int FileReplacement::NameTheNamelessFile() {
  int error = dos_error::kNone;
  temporary_ = LinkUnderTemporaryName(fd_.get(), FolderOf(target_), error);
  return temporary_.empty() ? error : dos_error::kNone;
}

int FileReplacement::Commit() {
  if (!fd_.valid()) return dos_error::kFileNotOpen;
  if (inPlace_.valid()) {
    int error = dos_error::kNone;
    const std::string copy = KeepOldText(inPlace_.get(), target_, copies_, sync_, error);
    if (!copy.empty()) error = WriteInPlace(inPlace_.get(), fd_.get(), copy, copies_, sync_);
    Abandon();
    return error;
  }
  int error = Finish();
  // A nameless file is named only right before the rename, so that a kill seldom finds it
  // with a name of its own.
  if (error == dos_error::kNone && temporary_.empty()) error = NameTheNamelessFile();
  if (error == dos_error::kNone && !fd_.Close()) error = DosWriteErrorFromErrno(errno);
  if (error == dos_error::kNone) error = PlaceUnderTarget();
  // What stands under the temporary's name now is not removed unless it is the file written.
  if (error != dos_error::kNone && !temporary_.empty() && !NameHoldsTheFileWritten()) {
    temporary_.clear();
  }
  if (error != dos_error::kNone) return Failed(error);
  temporary_.clear();
  if (sync_) SyncFolder(FolderOf(target_));
  return dos_error::kNone;
}

bool FileReplacement::NameHoldsTheFileWritten() const {
  struct stat facts {};
  return lstat(temporary_.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
         facts.st_dev == writtenDevice_ && facts.st_ino == writtenInode_;
}

int FileReplacement::PlaceUnderTarget() {
  // Whoever may write in the folder could have put a link or a file of theirs under the
  // temporary's name: renaming that would put it, not the text, in the target's place.
  if (!NameHoldsTheFileWritten()) return dos_error::kAccessDenied;
  if (rule_ != ReplaceRules::Target::kFreeName) {
    return std::rename(temporary_.c_str(), target_.c_str()) == 0 ? dos_error::kNone
                                                                  : DosErrorFromErrno(errno);
  }
  if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
    return dos_error::kNone;
  }
  const int failure = errno;
  // A file system without the exclusive rename: a second name, which is just as exclusive.
  if ((failure == EINVAL || failure == ENOSYS) && link(temporary_.c_str(), target_.c_str()) == 0) {
    unlink(temporary_.c_str());
    return dos_error::kNone;
  }
  return DosErrorFromErrno(failure);
}

void FileReplacement::Abandon() {
  fd_.reset();
  inPlace_.reset();
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

int ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceRules& rules,
                bool* refusedLink) {
  FileReplacement replacement;
  int error = replacement.Begin(path, rules);
  if (refusedLink != nullptr) *refusedLink = replacement.refusedLink();
  if (error != dos_error::kNone) return error;
  if (!WriteAll(replacement.descriptor(), bytes)) {
    error = DosWriteErrorFromErrno(errno);
    replacement.Abandon();
    return error;
  }
  return replacement.Commit();
}

}  // namespace scrivo
