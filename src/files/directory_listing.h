#pragma once
// The entries of one POSIX folder under the names DOS would show for them: an entry whose
// upper-cased name is a valid 8.3 name keeps it, every other one gets a unique alias such as
// LONGNA~1.SCV. Both the directory search and the name resolution use this one listing, so a
// name the search shows leads back to the same file while the folder is unchanged; once files
// come or go an alias may stand for another one, which is why the program pins the name to
// the file it showed (PinnedName) wherever it acts on it later.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivo {

struct ListedEntry {
  std::string posixName;
  std::string shortName;  // upper case, at most 12 characters
};

// How the names of the disk are spelled: as the bytes the program holds, or in UTF-8, which
// the program holds in code page 437 where each character of the name has a glyph there.
enum class NameSpelling : std::uint8_t { kBytes, kUtf8 };

// The program's form of one name as the disk spells it: in UTF-8, a name whose characters all
// have a code page 437 glyph comes in code page 437; any other name is its bytes.
std::string ProgramName(std::string_view diskName, NameSpelling spelling);
// The disk's form of a name the program holds, for a name that is not found as it stands: in
// UTF-8, the glyphs of its code page 437 characters. A name that is UTF-8 already (given on
// the command line, or listed without a code page 437 form) is its bytes.
std::string DiskName(std::string_view programName, NameSpelling spelling);

// Hands every name in the folder but "." and ".." to `take`, in the order the system keeps
// them; false when the folder cannot be read.
bool ForEachEntryName(const std::string& posixFolder,
                      const std::function<void(std::string_view)>& take);

// The folder's entries without "." and "..", in byte order of their POSIX names; empty when
// the folder cannot be read. A name is short when its program form (ProgramName) is an 8.3
// name; the characters of a UTF-8 name without a code page 437 form become "_" in its alias.
std::vector<ListedEntry> ListWithShortNames(const std::string& posixFolder,
                                            NameSpelling spelling = NameSpelling::kBytes);

// The real name in the folder that equals the name without regard to case (the first in
// byte order when several do), or empty. Makes no aliases, so it stays cheap in big folders.
std::string FindCaseBlind(const std::string& posixFolder, std::string_view name);

// The entry a DOS name stands for: its POSIX name as written, its short name (or alias),
// else its POSIX name without regard to case; nullptr when none.
const ListedEntry* FindListedEntry(const std::vector<ListedEntry>& entries,
                                   std::string_view dosName);

// What DOS would say of a POSIX file: its attribute byte (read-only, hidden for a dot name,
// system for anything that is neither a file nor a folder, folder) and its size; nothing when
// it does not exist.
struct EntryFacts {
  std::uint8_t attribute = 0;
  std::int64_t size = 0;
  bool waitsForPeer = false;  // a pipe or a socket
};
std::optional<EntryFacts> ReadEntryFacts(const std::string& posixPath);

// A name inside a POSIX folder ("/" is the only folder that ends in a slash).
inline std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string UpperCase(std::string_view text);
bool HoldsWildcard(std::string_view name);

}  // namespace scrivo
