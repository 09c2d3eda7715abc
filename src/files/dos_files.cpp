// The DOS file operations on POSIX: name resolution, errors, attributes, deleting, renaming
// and the current directory. The directory search lives in directory_search.cpp.

#include "files/dos_files.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <utility>

#include "files/directory_listing.h"
#include "platform/machine.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The parts of a DOS name between its separators; empty parts (a doubled separator) vanish.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string ParentFolder(const std::string& folder) {
  std::size_t slash = folder.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat facts;
  return lstat(path.c_str(), &facts) == 0;
}

bool IsFolder(const std::string& path) {
  auto facts = ReadEntryFacts(path);
  return facts && (facts->attribute & file_attribute::kDirectory) != 0;
}

// The real name of the entry of `folder` that `dosName` stands for; empty when none.
std::string MatchInFolder(const std::string& folder, std::string_view dosName,
                          NameSpelling spelling) {
  // The name as written is by far the most common case and needs no listing; a name without
  // a code page 437 form is held as the disk spells it, and so found exactly.
  if (Exists(JoinPath(folder, dosName))) return std::string(dosName);
  const std::string diskName = DiskName(dosName, spelling);
  if (diskName != dosName && Exists(JoinPath(folder, diskName))) return diskName;
  // Only an alias holds a "~"; any other name is found among the real names, without making
  // the aliases of a whole folder (a folder on PATH may hold thousands of entries).
  if (dosName.find('~') == std::string_view::npos) return FindCaseBlind(folder, diskName);
  auto entries = ListWithShortNames(folder, spelling);
  const ListedEntry* entry = FindListedEntry(entries, dosName);
  return entry == nullptr ? std::string() : entry->posixName;
}

bool NamesDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

bool IsDriveC(char letter) { return std::toupper(static_cast<unsigned char>(letter)) == 'C'; }

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

DosFiles::DosFiles(std::string startDirectory, std::function<void(int)> onUncheckedFailure)
    : currentDirectory_(std::move(startDirectory)),
      onUncheckedFailure_(std::move(onUncheckedFailure)) {
  while (currentDirectory_.size() > 1 && currentDirectory_.back() == '/') {
    currentDirectory_.pop_back();
  }
  if (currentDirectory_.empty()) currentDirectory_ = "/";
}

DosFiles::DosFiles(Machine& machine)
    : DosFiles(machine.startDirectory(), [&machine](int error) { machine.RunTimeError(error); }) {
  if (machine.environment().Utf8Locale()) spelling_ = NameSpelling::kUtf8;
}

int DosFiles::LastIoError() {
  int error = lastError_;
  lastError_ = dos_error::kNone;
  return error;
}

void DosFiles::Fail(int dosError) {
  lastError_ = dosError;
  if (checking_ && onUncheckedFailure_) onUncheckedFailure_(dosError);
}

std::string DosFiles::Resolve(std::string_view dosName, int* error) const {
  auto refuse = [error](int dosError) {
    if (error != nullptr) *error = dosError;
    return std::string();
  };
  if (error != nullptr) *error = dos_error::kNone;
  if (auto pinned = pinnedNames_.find(dosName); pinned != pinnedNames_.end()) {
    if (!IsFolder(ParentFolder(pinned->second))) return refuse(dos_error::kPathNotFound);
    return pinned->second;
  }
  // POSIX would end the name at a NUL and so reach another file than the one named.
  if (dosName.find('\0') != std::string_view::npos) return refuse(dos_error::kPathNotFound);
  if (NamesDrive(dosName)) {
    if (!IsDriveC(dosName[0])) return refuse(dos_error::kInvalidDrive);
    dosName.remove_prefix(2);
  }
  std::string path = !dosName.empty() && IsSeparator(dosName[0]) ? "/" : currentDirectory_;
  auto components = SplitComponents(dosName);
  for (std::size_t i = 0; i < components.size(); ++i) {
    std::string_view component = components[i];
    bool last = i + 1 == components.size();
    if (component == ".") continue;
    if (component == "..") {
      path = ParentFolder(path);
      continue;
    }
    std::string realName = MatchInFolder(path, component, spelling_);
    if (realName.empty()) {
      if (!last) return refuse(dos_error::kPathNotFound);
      realName = DiskName(component, spelling_);  // a file about to be created
    }
    path = JoinPath(path, realName);
    if (!last && !IsFolder(path)) return refuse(dos_error::kPathNotFound);
  }
  return path;
}

std::uint8_t DosFiles::GetFileAttributes(std::string_view name) {
  // A question, not an operation: a missing file is answered, never reported as unchecked.
  lastError_ = dos_error::kNone;
  int error = 0;
  std::string path = Resolve(name, &error);
  if (error != 0) {
    lastError_ = error;
    return 0;
  }
  auto facts = ReadEntryFacts(path);
  if (!facts) {
    lastError_ = dos_error::kFileNotFound;
    return 0;
  }
  return facts->attribute;
}

bool DosFiles::DeleteFile(std::string_view name) {
  ClearError();
  int error = 0;
  std::string path = Resolve(name, &error);
  if (error != 0) {
    Fail(error);
    return false;
  }
  auto facts = ReadEntryFacts(path);
  if (!facts) {
    Fail(dos_error::kFileNotFound);
    return false;
  }
  // DOS refuses to erase a folder or a read-only file.
  if ((facts->attribute & (file_attribute::kDirectory | file_attribute::kReadOnly)) != 0) {
    Fail(dos_error::kAccessDenied);
    return false;
  }
  if (std::remove(path.c_str()) != 0) {
    Fail(DosErrorFromErrno(errno));
    return false;
  }
  return true;
}

bool DosFiles::RenameFile(std::string_view oldName, std::string_view newName) {
  ClearError();
  int error = 0;
  std::string oldPath = Resolve(oldName, &error);
  std::string newPath = error == 0 ? Resolve(newName, &error) : std::string();
  if (error != 0) {
    Fail(error);
    return false;
  }
  if (!ReadEntryFacts(oldPath)) {
    Fail(dos_error::kFileNotFound);
    return false;
  }
  if (HoldsWildcard(newName)) {
    Fail(dos_error::kPathNotFound);
    return false;
  }
  if (Exists(newPath)) {
    // A DOS rename never replaces a file; renaming a file to a name of its own does nothing.
    if (SameFile(oldPath, newPath)) return true;
    Fail(dos_error::kAccessDenied);
    return false;
  }
  if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
    Fail(DosErrorFromErrno(errno));
    return false;
  }
  return true;
}

std::string DosFiles::GetCurrentDirectory(int drive) {
  lastError_ = drive == 0 || drive == 3 ? dos_error::kNone : dos_error::kInvalidDrive;
  return "C:" + ProgramPath(currentDirectory_);
}

std::string DosFiles::ProgramPath(std::string_view systemPath) const {
  std::string path;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = systemPath.find('/', start);
    path += ProgramName(systemPath.substr(start, end - start), spelling_);
    if (end == std::string_view::npos) return path;
    path += '/';
    start = end + 1;
  }
}

bool DosFiles::ChangeDirectory(std::string_view path) {
  ClearError();
  if (NamesDrive(path)) {
    if (!IsDriveC(path[0])) {
      Fail(dos_error::kInvalidDrive);
      return false;
    }
    if (path.size() == 2) return true;  // the drive alone: C: is already the current drive
  }
  if (path.empty()) return true;
  int error = 0;
  std::string folder = Resolve(path, &error);
  if (error == 0 && !IsFolder(folder)) error = dos_error::kPathNotFound;
  if (error != 0) {
    Fail(error);
    return false;
  }
  currentDirectory_ = folder;
  return true;
}

PinnedName::PinnedName(DosFiles& files, std::string dosName, std::string posixPath)
    : files_(files), dosName_(std::move(dosName)) {
  auto [place, inserted] = files_.pinnedNames_.try_emplace(dosName_, posixPath);
  if (!inserted) {
    hadPrevious_ = true;
    previous_ = std::exchange(place->second, std::move(posixPath));
  }
}

PinnedName::~PinnedName() {
  if (hadPrevious_) {
    files_.pinnedNames_[dosName_] = std::move(previous_);
  } else {
    files_.pinnedNames_.erase(dosName_);
  }
}

}  // namespace scrivo
