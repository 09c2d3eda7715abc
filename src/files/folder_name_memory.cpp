/*
 * Remembers between runs how names are spelled in folders, so that a folder whose times have not
 * changed need not be read again for the same name. UseFile picks the memory file, and the first
 * Recall or Learn that needs the answers loads it. Answers are keyed by device, inode and
 * capitalised name, and hold good only while the folder's two times match. Learn marks new answers
 * as changed, and Save writes the whole set back only then.
 */
#include "files/folder_name_memory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "files/directory_listing.h"
#include "files/file_replace.h"
#include "files/owned_links.h"
#include "platform/posix_io.h"
#include "platform/unique_fd.h"

namespace scrivo {

namespace {

// The file of the first version held only the modification time: it is not read.
constexpr std::string_view kFirstLine = "scrivo path-names 2";
// Far more than the folders of any PATH times the few names looked for; a larger file is
// none of ours.
constexpr std::size_t kMostAnswers = 1024;
constexpr off_t kLargestFile = 128 * 1024;
constexpr std::size_t kLongestName = 12;
// Stands in the file for an empty spelling, which would leave the line's last field blank;
// Keepable refuses it as a name so the two cannot be confused.
constexpr std::string_view kNoSpelling = "-";

// Names are kept as one word: printable ASCII without blanks.
bool Keepable(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name == kNoSpelling) return false;
  for (char c : name) {
    if (c <= ' ' || c > '~' || c == '/') return false;
  }
  return true;
}

// Takes one number and the blank after it off the front of `line`. A sign, an empty field or other
// characters before the blank fail, and `line` then stays as it was.
template <typename Number>
bool ReadNumber(std::string_view& line, Number& number) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + blank, value);
  if (error != std::errc() || end != line.data() + blank) return false;
  number = static_cast<Number>(value);
  // Casting back catches a value too large for a narrower field.
  if (static_cast<unsigned long long>(number) != value) return false;
  line.remove_prefix(blank + 1);
  return true;
}

// The file's folder and the one above it (~/.cache itself may be missing), private.
void MakeFolders(const std::string& file) {
  // Errors are ignored: an existing folder is the usual case, and if one cannot be made the
  // replacement that follows fails.
  const std::string folder = FolderOf(file);
  mkdir(FolderOf(folder).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
}

}  // namespace

// Switching files drops answers not yet saved; naming the same file again keeps everything.
void FolderNameMemory::UseFile(const std::string& file) {
  if (file == file_) return;
  file_ = file;
  loaded_ = false;
  changed_ = false;
  answers_.clear();
}

// No value means the answer is not known and the folder must be looked at; an empty string is a
// remembered answer that the name is not there.
std::optional<std::string> FolderNameMemory::Recall(const FolderState& folder,
                                                    std::string_view name) {
  if (!Keepable(name)) return std::nullopt;
  Load();
  const auto found = answers_.find({folder.device, folder.inode, UpperCase(name)});
  if (found == answers_.end() || !SameTimes(found->second.folder, folder)) {
    return std::nullopt;
  }
  return found->second.spelling;
}

void FolderNameMemory::Learn(const FolderState& folder, std::string_view name,
                             const std::string& spelling, const timespec& now) {
  // A folder changed moments ago could change again within the same time stamp, and the old answer
  // would still seem to match. With a settling time of 2, a folder changed at 100 is refused at
  // 101 and kept at 102; a time in the future is refused too.
  const time_t settling = static_cast<time_t>(settlingTime_.count());
  const bool settled = now.tv_sec - folder.changed.tv_sec >= settling &&
                       now.tv_sec - folder.statusChanged.tv_sec >= settling;
  if (file_.empty() || !Keepable(name) || !settled) return;
  Load();
  Key key{folder.device, folder.inode, UpperCase(name)};
  // A full memory takes no new keys but still updates those it has.
  if (answers_.size() >= kMostAnswers && answers_.count(key) == 0) return;
  Answer& answer = answers_[key];
  if (SameTimes(answer.folder, folder) && answer.spelling == spelling) return;
  answer = Answer{folder, spelling};
  changed_ = true;
}

void FolderNameMemory::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or unusable file is tried once and not at every call.
  loaded_ = true;
  if (file_.empty()) return;
  std::string bytes;
  {
    // A pipe under the name would hold the start-up for ever: the open never waits, and
    // only a plain file is read.
    const UniqueFd fd(
        open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return;
    struct stat facts;
    // A file over the limit leaves `bytes` empty, and the first-line check below then ends the
    // load.
    if (fstat(fd.get(), &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size <= kLargestFile) {
      bytes.resize(static_cast<std::size_t>(facts.st_size));
      const ssize_t got = read(fd.get(), bytes.data(), bytes.size());
      bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
  }
  std::string_view rest(bytes);
  const std::size_t firstEnd = rest.find('\n');
  if (firstEnd == std::string_view::npos || rest.substr(0, firstEnd) != kFirstLine) return;
  rest.remove_prefix(firstEnd + 1);
  while (!rest.empty() && answers_.size() < kMostAnswers) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;  // a line cut short is no answer
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    FolderState folder;
    if (!ReadNumber(line, folder.device) || !ReadNumber(line, folder.inode) ||
        !ReadNumber(line, folder.changed.tv_sec) || !ReadNumber(line, folder.changed.tv_nsec) ||
        !ReadNumber(line, folder.statusChanged.tv_sec) ||
        !ReadNumber(line, folder.statusChanged.tv_nsec)) {
      continue;
    }
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, blank);
    const std::string_view spelling = line.substr(blank + 1);
    // The spelling must be the same name but for case: README.TXT may go with Readme.txt, not with
    // Notes.txt.
    const bool spellingFits =
        spelling == kNoSpelling || (Keepable(spelling) && UpperCase(spelling) == name);
    if (!Keepable(name) || UpperCase(name) != name || !spellingFits) continue;
    answers_[{folder.device, folder.inode, std::string(name)}] =
        Answer{folder, spelling == kNoSpelling ? std::string() : std::string(spelling)};
  }
}

void FolderNameMemory::Save() {
  if (!changed_ || file_.empty()) return;
  // Cleared before the write, so a failed save is not repeated until something new is learned.
  changed_ = false;
  std::string bytes(kFirstLine);
  bytes += '\n';
  for (const auto& [key, answer] : answers_) {
    const auto& [device, inode, name] = key;
    const FolderState& folder = answer.folder;
    bytes += std::to_string(device) + ' ' + std::to_string(inode) + ' ' +
             std::to_string(folder.changed.tv_sec) + ' ' + std::to_string(folder.changed.tv_nsec) +
             ' ' + std::to_string(folder.statusChanged.tv_sec) + ' ' +
             std::to_string(folder.statusChanged.tv_nsec) + ' ' + name + ' ' +
             (answer.spelling.empty() ? std::string(kNoSpelling) : answer.spelling) + '\n';
  }
  MakeFolders(file_);
  // Only a shortcut: it need not wait for the disk, and a failure leaves the old file.
  ReplaceRules rules;
  // A link under the name is replaced, not followed, just as Load refuses to open one.
  rules.target = ReplaceRules::Target::kNameItself;
  rules.mode = 0600;
  rules.sync = false;
  ReplaceFile(file_, bytes, rules);
}

}  // namespace scrivo
