// The DOS file operations on POSIX: name resolution, errors, attributes, deleting and the
// current directory. The directory search lives in directory_search.cpp.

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

int DosFiles::Failed(int dosError) {
  Fail(dosError);
  return dosError;
}

int DosFiles::Resolve(std::string_view dosName, std::string& posixPath) const {
  posixPath.clear();
  if (auto pinned = pinnedNames_.find(dosName); pinned != pinnedNames_.end()) {
    if (!IsFolder(ParentFolder(pinned->second))) return dos_error::kPathNotFound;
    posixPath = pinned->second;
    return dos_error::kNone;
  }
  // POSIX would end the name at a NUL and so reach another file than the one named.
  if (dosName.find('\0') != std::string_view::npos) return dos_error::kPathNotFound;
  if (NamesDrive(dosName)) {
    if (!IsDriveC(dosName[0])) return dos_error::kInvalidDrive;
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
      if (!last) return dos_error::kPathNotFound;
      realName = DiskName(component, spelling_);  // a file about to be created
    }
    path = JoinPath(path, realName);
    if (!last && !IsFolder(path)) return dos_error::kPathNotFound;
  }
  posixPath = std::move(path);
  return dos_error::kNone;
}

std::string DosFiles::Resolve(std::string_view dosName) const {
  std::string path;
  Resolve(dosName, path);
  return path;
}

int DosFiles::GetFileAttributes(std::string_view name, std::uint8_t& attributes) const {
  // A question, not an operation: a missing file is answered, never reported as unchecked.
  attributes = 0;
  std::string path;
  if (int error = Resolve(name, path); error != dos_error::kNone) return error;
  auto facts = ReadEntryFacts(path);
  if (!facts) return dos_error::kFileNotFound;
  attributes = facts->attribute;
  return dos_error::kNone;
}

int DosFiles::DeleteFile(std::string_view name) {
  ClearError();
  std::string path;
  if (int error = Resolve(name, path); error != dos_error::kNone) return Failed(error);
  auto facts = ReadEntryFacts(path);
  if (!facts) return Failed(dos_error::kFileNotFound);
  // DOS refuses to erase a folder or a read-only file.
  if ((facts->attribute & (file_attribute::kDirectory | file_attribute::kReadOnly)) != 0) {
    return Failed(dos_error::kAccessDenied);
  }
  if (std::remove(path.c_str()) != 0) return Failed(DosErrorFromErrno(errno));
  return dos_error::kNone;
}

std::string DosFiles::GetCurrentDirectory() const {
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

int DosFiles::ChangeDirectory(std::string_view path) {
  ClearError();
  if (NamesDrive(path)) {
    if (!IsDriveC(path[0])) return Failed(dos_error::kInvalidDrive);
    if (path.size() == 2) return dos_error::kNone;  // the drive alone: C: is already current
  }
  if (path.empty()) return dos_error::kNone;
  std::string folder;
  int error = Resolve(path, folder);
  if (error == dos_error::kNone && !IsFolder(folder)) error = dos_error::kPathNotFound;
  if (error != dos_error::kNone) return Failed(error);
  currentDirectory_ = folder;
  return dos_error::kNone;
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
