/*
 * Keeps a copy of unsaved text in the user's state folder and reads back the copies that other
 * processes left there. The machine's idle work asks Need what is due and calls Keep, which writes
 * or removes this process's one file. FormatRecoveryCopy and ParseRecoveryCopy are two halves of
 * one format and must change together. file_ and copiedChange_ record which copy exists and which
 * state of the document it holds. RunEditor looks for older copies before StartKeeping and calls
 * Remove after the main loop.
 */
#include "app/recovery_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "app/emergency_copy.h"
#include "documents/file_origin.h"
#include "files/directory_listing.h"
#include "files/file_replace.h"
#include "files/user_state_folder.h"
#include "platform/unique_fd.h"

namespace scrivo {
namespace {

// The parser demands exactly this line, so changing it makes the copies already on disk
// unreadable.
constexpr std::string_view kFirstLine = "Scrivo recovery copy";
// FileNameFor starts each name with this, and CopiesFor skips the folder's entries that lack it.
constexpr std::string_view kPrefix = "recover-";
constexpr std::string_view kLineEnd = "\r\n";
// A document of 500 lines of 81 characters and its header, with room to spare.
constexpr off_t kLargestCopy = 256 * 1024;

// Gives paths of any length and with any characters a short form fit for a file name. Two paths
// with the same hash do no harm to the search, as CopiesFor compares the path in the header.
std::uint64_t NameHash(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the closing zero: 255 becomes "00000000000000ff", so the names have a fixed
  // width.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// The next line of `rest` up to CR LF, taken off; nothing when no line end follows.
std::optional<std::string_view> TakeLine(std::string_view& rest) {
  // A last line without CR LF is refused and not returned as it is, which is how a copy cut off in
  // mid-line is noticed.
  const std::size_t end = rest.find(kLineEnd);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end + kLineEnd.size());
  return line;
}

// "<word> " at the front of `line`, taken off.
bool TakeWord(std::string_view& line, std::string_view word) {
  // An empty value passes: "name " is longer than "name" and has the space, so the word is taken
  // and an empty rest remains.
  if (line.size() <= word.size() || line.substr(0, word.size()) != word ||
      line[word.size()] != ' ') {
    return false;
  }
  line.remove_prefix(word.size() + 1);
  return true;
}

template <typename Number>
bool TakeNumber(std::string_view& line, Number& number) {
  // Takes the leading number and one space after it: "12 345" gives 12 and leaves "345". A value
  // too large for the type of number counts as a failure.
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
  if (error != std::errc() || end == line.data()) return false;
  line.remove_prefix(static_cast<std::size_t>(end - line.data()));
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return true;
}

// Reads the fields in the order in which FormatRecoveryCopy writes them. On false, record may be
// partly filled, and ParseRecoveryCopy then drops it.
bool ParseHeader(std::string_view& rest, RecoveryRecord& record, std::size_t& lineCount) {
  auto line = TakeLine(rest);
  if (!line || *line != kFirstLine) return false;
  line = TakeLine(rest);
  if (!line || !TakeWord(*line, "process") || !TakeNumber(*line, record.writer.pid) ||
      !TakeNumber(*line, record.writer.startTicks)) {
    return false;
  }
  // All that is left after the two numbers belongs to the boot id, spaces included.
  record.writer.bootId = std::string(*line);
  line = TakeLine(rest);
  ClockReading& at = record.writtenAt;
  if (!line || !TakeWord(*line, "written") || !TakeNumber(*line, record.written.tv_sec) ||
      !TakeNumber(*line, record.written.tv_nsec) || !TakeNumber(*line, at.year) ||
      !TakeNumber(*line, at.month) || !TakeNumber(*line, at.day) ||
      !TakeNumber(*line, at.hour) || !TakeNumber(*line, at.minute) ||
      !TakeNumber(*line, at.second) || !TakeNumber(*line, at.dayOfWeek)) {
    return false;
  }
  line = TakeLine(rest);
  if (!line || !TakeWord(*line, "name")) return false;
  record.currentFileName = std::string(*line);
  line = TakeLine(rest);
  if (!line || !TakeWord(*line, "path")) return false;
  record.path = std::string(*line);
  line = TakeLine(rest);
  if (!line || !TakeWord(*line, "lines") || !TakeNumber(*line, lineCount)) return false;
  line = TakeLine(rest);
  // The empty line closes the header. The limit on lineCount is checked here, before the caller's
  // loop relies on it.
  return line && line->empty() && lineCount <= kDocumentLines;
}

std::optional<std::string> ReadCopyFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a named pipe, and O_NOFOLLOW refuses a symbolic
  // link. The tests below look at the opened descriptor, so they hold for the very file that is
  // read, even if the name is replaced meanwhile.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat facts {};
  if (!fd.valid() || fstat(fd.get(), &facts) != 0 || !S_ISREG(facts.st_mode) ||
      facts.st_uid != geteuid() || facts.st_size > kLargestCopy) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(facts.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t count = read(fd.get(), bytes.data() + got, bytes.size() - got);
    // A read may return fewer bytes than asked, hence the loop; 0 before the full size means that
    // the file has shrunk, and it is then given up.
    if (count <= 0) return std::nullopt;
    got += static_cast<std::size_t>(count);
  }
  return bytes;
}

// Strictly later, with the nanoseconds deciding within the same second; for equal times it is
// false both ways.
bool Later(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool HoldsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string RecoveryPathOf(const EditorState& state) {
  const std::string name = state.currentFileName.str();
  if (name.empty()) return {};
  // The known origin comes first; only without one is the name resolved against the current
  // folder, which may have changed since the name was given.
  std::string path = OriginOf(state, name);
  if (path.empty()) {
    path = state.files.DiskSpelling(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] != '/') path = JoinPath(state.files.posixCurrentDirectory(), path);
  }
  // The header keeps the path on one line, so a path with CR or LF in it could not be read back;
  // such a document is treated as one without a name.
  return HoldsLineEnd(path) ? std::string() : path;
}

std::optional<RecoveryRecord> ParseRecoveryCopy(std::string_view bytes) {
  RecoveryRecord record;
  std::size_t lineCount = 0;
  std::string_view rest = bytes;
  if (!ParseHeader(rest, record, lineCount)) return std::nullopt;
  for (std::size_t n = 0; n < lineCount; ++n) {
    const auto line = TakeLine(rest);
    if (!line) return std::nullopt;  // a copy cut short is none
    record.lines.emplace_back(*line);
  }
  // Bytes after the announced number of lines mean that header and text do not belong together, so
  // the whole copy is refused.
  if (!rest.empty()) return std::nullopt;
  return record;
}

std::string FormatRecoveryCopy(const RecoveryRecord& record) {
  const ClockReading& at = record.writtenAt;
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "process %d %llu %s\r\nwritten %lld %ld %d %d %d %d %d %d %d\r\n",
                record.writer.pid, record.writer.startTicks, record.writer.bootId.c_str(),
                static_cast<long long>(record.written.tv_sec), record.written.tv_nsec, at.year,
                at.month, at.day, at.hour, at.minute, at.second, at.dayOfWeek);
  std::string bytes(kFirstLine);
  bytes.append(kLineEnd).append(numbers);
  bytes.append("name ").append(record.currentFileName).append(kLineEnd);
  bytes.append("path ").append(record.path).append(kLineEnd);
  // The count lets the parser tell a complete copy from one that ends early at a line end.
  bytes.append("lines ").append(std::to_string(record.lines.size())).append(kLineEnd);
  bytes.append(kLineEnd);
  for (const std::string& line : record.lines) bytes.append(line).append(kLineEnd);
  return bytes;
}

RecoveryCopy::RecoveryCopy(EditorState& state)
    : state_(state),
      folder_(UserStateFolder(state.machine.environment())),
      own_(OwnProcessStamp()) {}

// The idle work holds a pointer to this object, so the machine must let go of it before the object
// is gone.
RecoveryCopy::~RecoveryCopy() { state_.machine.SetIdleWork({}); }

void RecoveryCopy::StartKeeping() {
  if (folder_.empty()) return;
  state_.machine.SetIdleWork({[this] { return Need(); }, [this] { Keep(); }});
}

// A changed document whose text has all been deleted counts as nothing to keep, so Keep then
// removes an existing copy.
bool RecoveryCopy::HoldsUnsavedText() const {
  return state_.document.ChangedSinceStored() && LastLineWithText(state_.document) > 0;
}

IdleNeed RecoveryCopy::Need() const {
  // Asked at every wait for a key: a copy of the text as it stands needs nothing more.
  const bool copied = !file_.empty() && copiedChange_ == state_.document.changeCount();
  // This test comes first because it only compares counters and flags, while HoldsUnsavedText may
  // search the lines of the document for text.
  if (copied && state_.document.ChangedSinceStored()) return IdleNeed::kNothing;
  // Without unsaved text, an existing copy is out of date and is to be removed at once.
  if (!HoldsUnsavedText()) return file_.empty() ? IdleNeed::kNothing : IdleNeed::kNow;
  return copied ? IdleNeed::kNothing : IdleNeed::kWhenQuiet;
}

void RecoveryCopy::Keep() {
  if (HoldsUnsavedText()) {
    Write();
  } else {
    Remove();
  }
}

// The hash leads, then the process: a nameless document of process 1234 with start time 567 gets
// "recover-unnamed-1234-567". The start time keeps apart two processes that were given the same
// number one after the other.
std::string RecoveryCopy::FileNameFor(const std::string& path) const {
  return std::string(kPrefix) + (path.empty() ? std::string("unnamed") : Hex(NameHash(path))) +
         "-" + std::to_string(own_.pid) + "-" + std::to_string(own_.startTicks);
}

bool RecoveryCopy::Write() {
  if (folder_.empty()) return false;
  RecoveryRecord record;
  record.writer = own_;
  clock_gettime(CLOCK_REALTIME, &record.written);
  record.writtenAt = state_.machine.ReadClock();
  record.currentFileName = state_.currentFileName.str();
  record.path = RecoveryPathOf(state_);
  const Document& document = state_.document;
  const int last = std::min(std::max(document.lastLine, LastLineWithText(document)),
                            kDocumentLines);
  for (int n = 1; n <= last; ++n) record.lines.push_back(document.line(n).str());
  const std::string file = JoinPath(folder_, FileNameFor(record.path));
  ReplaceRules rules;
  rules.target = ReplaceRules::Target::kNameItself;
  rules.mode = 0600;
  if (ReplaceFile(file, FormatRecoveryCopy(record), rules) != 0) return false;
  // When the document now stands for another file, its copy has a new name. The old one is deleted
  // only after the new one is in place, so a failed write leaves the earlier copy.
  if (!file_.empty() && file_ != file) unlink(file_.c_str());
  file_ = file;
  // Set only after a successful write; after a failure Need still sees a difference and asks
  // again.
  copiedChange_ = document.changeCount();
  return true;
}

void RecoveryCopy::Remove() {
  if (file_.empty()) return;
  unlink(file_.c_str());
  // The empty name alone marks that there is no copy; copiedChange_ may keep its old value,
  // because Need looks at file_ first.
  file_.clear();
}

// Unreadable or malformed files are passed over silently, so one bad copy does not hide the
// others. Whether a writer is still running plays no part here.
std::vector<RecoveryRecord> RecoveryCopy::CopiesFor(const std::string& path) const {
  std::vector<RecoveryRecord> copies;
  if (folder_.empty()) return copies;
  DIR* folder = opendir(folder_.c_str());
  if (folder == nullptr) return copies;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, kPrefix.size()) != kPrefix) continue;
    const std::string file = JoinPath(folder_, name);
    if (file == file_) continue;
    const std::optional<std::string> bytes = ReadCopyFile(file);
    if (!bytes) continue;
    std::optional<RecoveryRecord> record = ParseRecoveryCopy(*bytes);
    // The path is compared in full, since the file name holds only its hash. An empty path matches
    // the copies of nameless documents.
    if (!record || record->path != path || record->writer == own_) continue;
    record->file = file;
    // Newest first; there are seldom more than one or two.
    auto place = copies.begin();
    while (place != copies.end() && !Later(record->written, place->written)) ++place;
    // With copies from times 50 and 30 in the list, one from 40 goes between them; one of equal
    // time goes after those already there.
    copies.insert(place, std::move(*record));
  }
  closedir(folder);
  return copies;
}

}  // namespace scrivo
