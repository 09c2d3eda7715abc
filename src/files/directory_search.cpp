// The 8.3 names that POSIX entries are shown under, and the directory search over them.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "files/directory_listing.h"
#include "files/dos_files.h"
#include "files/utf8_cp437.h"

namespace scrivo {

namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr std::uint8_t kFoundOnlyWhenAsked =
    file_attribute::kHidden | file_attribute::kSystem | file_attribute::kDirectory;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Characters a DOS short name may hold besides letters and digits. Bytes above 127 only in a
// name that came from UTF-8 in code page 437: in any other they would show as characters the
// name does not have.
bool IsShortNameCharacter(char c, bool upperHalf) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  if (static_cast<unsigned char>(c) > 127) return upperHalf;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// A name of the disk in the program's characters, and whether those above 127 are real ones.
struct ProgramForm {
  std::string name;
  bool upperHalf = false;
};

ProgramForm ProgramFormOf(std::string_view diskName, NameSpelling spelling) {
  std::string name = ProgramName(diskName, spelling);
  const bool converted = name != diskName;
  return {std::move(name), converted};
}

struct NameParts {
  std::string_view base, extension;
  bool dotted = false;
};

NameParts SplitAtDot(std::string_view name, std::size_t dot) {
  if (dot == std::string_view::npos) return {name, {}, false};
  return {name.substr(0, dot), name.substr(dot + 1), true};
}

// The alias's text: every character a short name cannot hold becomes "_", blanks and inner
// dots are dropped.
std::string AliasField(std::string_view text, std::size_t maxLength, bool upperHalf) {
  std::string field;
  for (char c : text) {
    if (field.size() == maxLength) break;
    if (c == ' ' || c == '.') continue;
    field += IsShortNameCharacter(c, upperHalf) ? Upper(c) : '_';
  }
  return field;
}

// The alias's base and extension before its number is added; files whose names give the
// same stem are numbered in turn.
struct AliasStem {
  std::string base, extension;
};

AliasStem StemOf(const ProgramForm& form) {
  std::string_view whole = form.name;
  std::string_view name = whole.substr(std::min(whole.find_first_not_of('.'), whole.size()));
  NameParts parts = SplitAtDot(name, name.rfind('.'));
  AliasStem stem{AliasField(parts.base, kBaseLength, form.upperHalf),
                 AliasField(parts.extension, kExtensionLength, form.upperHalf)};
  if (stem.base.empty()) stem.base = "_";
  return stem;
}

std::string NumberedAlias(const AliasStem& stem, long number) {
  std::string tail = "~" + std::to_string(number);
  std::string alias = stem.base.substr(0, kBaseLength - std::min(tail.size(), kBaseLength)) + tail;
  if (!stem.extension.empty()) alias += "." + stem.extension;
  return alias;
}

// Gives out the aliases of one folder. Each stem remembers the number it tried last, so that
// a folder of thousands of names with one stem costs one try per name, not one per name
// before it.
class AliasMaker {
 public:
  explicit AliasMaker(std::set<std::string>& taken) : taken_(taken) {}

  std::string MakeAlias(const ProgramForm& form) {
    AliasStem stem = StemOf(form);
    long& number = lastNumber_[stem.base + "." + stem.extension];
    for (;;) {
      std::string alias = NumberedAlias(stem, ++number);
      if (taken_.insert(alias).second) return alias;
    }
  }

 private:
  std::set<std::string>& taken_;
  std::map<std::string, long> lastNumber_;
};

// A name in the eleven-character form DOS compares: base and extension blank-padded, and in
// a pattern each "*" turned into "?" up to the end of its field.
std::string FixedFields(std::string_view name) {
  NameParts parts = SplitAtDot(name, name.find('.'));
  std::string fixed;
  auto add = [&fixed](std::string_view field, std::size_t width) {
    std::string text;
    for (char c : field) {
      if (text.size() == width || c == '.') break;
      if (c == '*') {
        text.resize(width, '?');
        break;
      }
      text += Upper(c);
    }
    text.resize(width, ' ');
    fixed += text;
  };
  add(parts.base, kBaseLength);
  add(parts.extension, kExtensionLength);
  return fixed;
}

bool PassesMask(std::uint8_t attribute, std::uint8_t mask) {
  return (attribute & kFoundOnlyWhenAsked & ~mask) == 0;
}

}  // namespace

namespace {

bool IsShortForm(const ProgramForm& form) {
  std::string_view name = form.name;
  NameParts parts = SplitAtDot(name, name.find('.'));
  if (parts.base.empty() || parts.base.size() > kBaseLength) return false;
  if (parts.dotted && (parts.extension.empty() || parts.extension.size() > kExtensionLength)) {
    return false;
  }
  auto shortCharacter = [&form](char c) { return IsShortNameCharacter(c, form.upperHalf); };
  return std::all_of(parts.base.begin(), parts.base.end(), shortCharacter) &&
         std::all_of(parts.extension.begin(), parts.extension.end(), shortCharacter);
}

}  // namespace

std::string ProgramName(std::string_view diskName, NameSpelling spelling) {
  if (spelling == NameSpelling::kUtf8 && KindOfUtf8(diskName) == Utf8Kind::kCp437Glyphs) {
    return Cp437FromUtf8(diskName);
  }
  return std::string(diskName);
}

std::string DiskName(std::string_view programName, NameSpelling spelling) {
  const bool upperHalf = std::any_of(programName.begin(), programName.end(),
                                     [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (spelling == NameSpelling::kBytes || !upperHalf ||
      KindOfUtf8(programName) != Utf8Kind::kNotUtf8) {
    return std::string(programName);
  }
  return Utf8FromCp437(programName);
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string fixedName = FixedFields(name);
  std::string fixedPattern = FixedFields(pattern);
  for (std::size_t i = 0; i < fixedName.size(); ++i) {
    if (fixedPattern[i] != '?' && fixedPattern[i] != fixedName[i]) return false;
  }
  return true;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool HoldsWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool ForEachEntryName(const std::string& posixFolder,
                      const std::function<void(std::string_view)>& take) {
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(posixFolder.c_str()), closedir);
  if (!folder) return false;
  while (const dirent* entry = readdir(folder.get())) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") take(name);
  }
  return true;
}

std::vector<ListedEntry> ListWithShortNames(const std::string& posixFolder,
                                            NameSpelling spelling) {
  std::vector<ListedEntry> entries;
  ForEachEntryName(posixFolder, [&entries](std::string_view name) {
    entries.push_back({std::string(name), {}});
  });
  std::sort(entries.begin(), entries.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.posixName < b.posixName; });

  // Real short names first, so that no alias takes the name of a file that has it already.
  std::vector<ProgramForm> forms;
  forms.reserve(entries.size());
  for (const ListedEntry& entry : entries) forms.push_back(ProgramFormOf(entry.posixName, spelling));
  std::set<std::string> taken;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!IsShortForm(forms[i])) continue;
    std::string upper = UpperCase(forms[i].name);
    if (taken.insert(upper).second) entries[i].shortName = upper;
  }
  AliasMaker aliases(taken);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].shortName.empty()) entries[i].shortName = aliases.MakeAlias(forms[i]);
  }
  return entries;
}

std::string FindCaseBlind(const std::string& posixFolder, std::string_view name) {
  std::string wanted = UpperCase(name);
  std::string found;
  ForEachEntryName(posixFolder, [&](std::string_view candidate) {
    if (UpperCase(candidate) == wanted && (found.empty() || candidate < found)) {
      found = candidate;
    }
  });
  return found;
}

const ListedEntry* FindListedEntry(const std::vector<ListedEntry>& entries,
                                   std::string_view dosName) {
  std::string upper = UpperCase(dosName);
  for (const ListedEntry& entry : entries) {
    if (entry.posixName == dosName) return &entry;
  }
  for (const ListedEntry& entry : entries) {
    if (entry.shortName == upper) return &entry;
  }
  for (const ListedEntry& entry : entries) {
    if (UpperCase(entry.posixName) == upper) return &entry;
  }
  return nullptr;
}

std::optional<EntryFacts> ReadEntryFacts(const std::string& posixPath) {
  struct stat facts;
  if (stat(posixPath.c_str(), &facts) != 0) return std::nullopt;
  EntryFacts result;
  result.size = S_ISREG(facts.st_mode) ? static_cast<std::int64_t>(facts.st_size) : 0;
  if (S_ISDIR(facts.st_mode)) {
    result.attribute |= file_attribute::kDirectory;
  } else if (!S_ISREG(facts.st_mode)) {
    result.attribute |= file_attribute::kSystem;
  }
  result.waitsForPeer = S_ISFIFO(facts.st_mode) || S_ISSOCK(facts.st_mode);
  // No write permission at all counts as read-only even for a user who may write anyway
  // (root), as the bit did on a disk.
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  bool readOnly = (facts.st_mode & kAnyWrite) == 0 || access(posixPath.c_str(), W_OK) != 0;
  if (readOnly && !S_ISDIR(facts.st_mode)) result.attribute |= file_attribute::kReadOnly;
  std::string_view name = std::string_view(posixPath).substr(posixPath.rfind('/') + 1);
  if (name.size() > 1 && name[0] == '.') result.attribute |= file_attribute::kHidden;
  return result;
}

int DosFiles::FindFirst(std::string_view pattern, std::uint8_t attributeMask, SearchRecord& found) {
  searchResults_.clear();
  searchPosition_ = 0;
  std::size_t split = pattern.find_last_of("\\/");
  if (split == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') split = 1;
  std::string_view folderName = split == std::string_view::npos ? "" : pattern.substr(0, split + 1);
  std::string_view namePattern = pattern.substr(folderName.size());

  std::string folder;
  const int folderError = Resolve(folderName, folder);
  auto folderFacts = folderError == 0 ? ReadEntryFacts(folder) : std::nullopt;
  if (!folderFacts || (folderFacts->attribute & file_attribute::kDirectory) == 0) {
    return dos_error::kPathNotFound;
  }
  // Only the names are matched here; each match is looked at when it is handed out, so a
  // listing that stops after its first 300 files stats no more than those.
  for (const ListedEntry& entry : ListWithShortNames(folder, spelling_)) {
    if (!MatchesDosPattern(entry.shortName, namePattern)) continue;
    searchResults_.push_back({0, entry.shortName, 0, JoinPath(folder, entry.posixName)});
  }
  searchMask_ = attributeMask;
  int error = FindNext(found);
  if (error == dos_error::kNoMoreFiles && !HoldsWildcard(namePattern)) {
    return dos_error::kFileNotFound;
  }
  return error;
}

int DosFiles::FindNext(SearchRecord& found) {
  while (searchPosition_ < searchResults_.size()) {
    SearchRecord& candidate = searchResults_[searchPosition_++];
    // A file that went since the folder was read is not found.
    auto facts = ReadEntryFacts(candidate.posixPath);
    if (!facts || !PassesMask(facts->attribute, searchMask_)) continue;
    candidate.attribute = facts->attribute;
    candidate.size = facts->size;
    found = candidate;
    return dos_error::kNone;
  }
  return dos_error::kNoMoreFiles;
}

}  // namespace scrivo
