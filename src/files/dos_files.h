#pragma once
// The files floor: the files of the old system on POSIX. It holds the DOS file rules (this
// header), text files and their one line reader (text_file.h, text_reader.h), the one way to
// replace a file (file_replace.h) and the save built on it (safe_save.h), the work files and
// the folder lock, the directory search, the look-up of the program's files along
// PATH and its memory of folder names (file_search.h), the UTF-8 and code page 437 conversion
// of file text, and the start of another program by its DOS name (programs.h). It uses the
// platform only; the printer and everything above are built on it.
//
// Files and folders the DOS way, on top of POSIX: names matched without regard to case, "\"
// or "/" as the separator, an optional "C:" drive prefix (the one drive, the POSIX root), DOS
// error numbers as the answers of the operations, the read-only attribute, and the directory
// search with DOS wildcards, where a name that is not a valid 8.3 name is listed under a
// unique alias (LONGNA~1.SCV) that every operation here resolves back to the real file.
//
// The current directory is kept here, not in the process, so a test machine can live in a
// temporary folder; programs started through Programs run in it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/directory_listing.h"
#include "platform/dos_errors.h"

namespace scrivo {

class Machine;

namespace file_attribute {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kVolumeLabel = 0x08;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
inline constexpr std::uint8_t kAnyFile = 0x3F;
}  // namespace file_attribute

// One entry found by the directory search.
struct SearchRecord {
  std::uint8_t attribute = 0;
  std::string name;  // at most 12 characters: the 8.3 name or its alias
  std::int64_t size = 0;
  std::string posixPath;  // the real file behind the name
};

class DosFiles {
 public:
  // `startDirectory` is an absolute POSIX folder. `onUncheckedFailure` is called with the
  // error number when an operation fails while I/O checking is on (see UncheckedIo).
  DosFiles(std::string startDirectory, std::function<void(int)> onUncheckedFailure);
  // The files of the machine: from its start folder, an unchecked failure its run-time error.
  explicit DosFiles(Machine& machine);

  // Every operation here and on the files built on DosFiles answers with 0 after success,
  // else the DOS error number; one that also gives back something gives it through a
  // reference. The reads of an open file (ReadLine, ReadChar, AtEndOfFile) give back what
  // they read, and leave a failure here, as the old system's checked reads did: 0, or the
  // DOS error of the last failure; reading it resets it.
  int LastIoError();
  // Records a failure: sets the error and, while checking is on, reports it as unchecked.
  void Fail(int dosError);
  // Fail, answering with the error.
  int Failed(int dosError);
  void ClearError() { lastError_ = 0; }
  bool checking() const { return checking_; }
  void SetChecking(bool on) { checking_ = on; }

  // How the disk spells names (directory_listing.h): in a UTF-8 locale the machine's files
  // take UTF-8. Every name goes to the disk and comes back from it through the rules here,
  // so the program holds code page 437 wherever a name has a form there.
  // The program's form of a name or path as the system spells it (a command-line word, a
  // folder), each name between separators by itself.
  std::string ProgramPath(std::string_view systemPath) const;
  // The disk's spelling of a name the program holds, for a file made without Resolve.
  std::string DiskSpelling(std::string_view name) const { return DiskName(name, spelling_); }

  // The POSIX path that a DOS name stands for: the file it is pinned to (PinnedName), else
  // relative to the current directory, each component matched without regard to case or
  // through its 8.3 alias. A last component that does not exist is kept as written (so it
  // can be created). 15 when a drive other than C: is named, 3 when a folder on the way does
  // not exist (and `posixPath` empty); a question, so nothing is recorded.
  int Resolve(std::string_view dosName, std::string& posixPath) const;
  // The same path alone, empty when the name stands for none.
  std::string Resolve(std::string_view dosName) const;

  // Read-only bit 0x01 when the file is not writable, 0x10 for a folder; the error (2 or 3)
  // of a name that does not exist is answered, never recorded.
  int GetFileAttributes(std::string_view name, std::uint8_t& attributes) const;
  int DeleteFile(std::string_view name);

  // "C:" followed by the POSIX path with "/" ("C:/" at the root), in the program's form
  // (ProgramPath).
  std::string GetCurrentDirectory() const;
  // A leading "X:" selects that drive (only C: exists, others give 15); a drive alone
  // changes only the drive; empty text changes nothing; a missing folder gives 3.
  int ChangeDirectory(std::string_view path);
  const std::string& posixCurrentDirectory() const { return currentDirectory_; }

  // The directory search. The pattern is a DOS name whose last component may hold "*" and
  // "?"; entries are matched by the DOS rules (the name and extension matched separately,
  // "*" filling the rest of its field). Directories are found only when the mask holds 0x10;
  // hidden entries only with 0x02. Returns 0, or 2, 3 or 18 when the search ends.
  int FindFirst(std::string_view pattern, std::uint8_t attributeMask, SearchRecord& found);
  int FindNext(SearchRecord& found);

 private:
  std::string currentDirectory_;
  std::function<void(int)> onUncheckedFailure_;
  int lastError_ = 0;
  bool checking_ = true;
  NameSpelling spelling_ = NameSpelling::kBytes;
  std::vector<SearchRecord> searchResults_;
  std::size_t searchPosition_ = 0;
  std::uint8_t searchMask_ = 0;
  friend class PinnedName;
  std::map<std::string, std::string, std::less<>> pinnedNames_;
};

// While one lives, the DOS name, exactly as written, stands for one given POSIX file, whatever
// the folder holds meanwhile: an alias such as LETTER~2.SCV is worked out from the folder as
// it is now, and so names another file once files come or go, where the program must act on
// the very file it showed or read. A pinned file that is gone is not found, and is created
// again under its own name.
class PinnedName {
 public:
  PinnedName(DosFiles& files, std::string dosName, std::string posixPath);
  ~PinnedName();
  PinnedName(const PinnedName&) = delete;
  PinnedName& operator=(const PinnedName&) = delete;

 private:
  DosFiles& files_;
  std::string dosName_;
  std::string previous_;  // what the name stood for under an enclosing pin, if anything
  bool hadPrevious_ = false;
};

// While one lives, failures of file operations are only recorded for the caller (the answer
// of the operation, or LastIoError after a read) instead of ending the program.
class UncheckedIo {
 public:
  explicit UncheckedIo(DosFiles& files) : files_(files), was_(files.checking()) {
    files_.SetChecking(false);
  }
  ~UncheckedIo() { files_.SetChecking(was_); }
  UncheckedIo(const UncheckedIo&) = delete;
  UncheckedIo& operator=(const UncheckedIo&) = delete;

 private:
  DosFiles& files_;
  bool was_;
};

// DOS wildcard match of an 8.3 name against a pattern such as "*.SCV" or "A?C.*".
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace scrivo
