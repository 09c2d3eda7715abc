#include "platform/emergency_snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/unique_fd.h"

namespace scrivo {
namespace {

constexpr int kMostCopyNumbers = 1000;  // name.save, name.save.1 ... name.save.999
constexpr std::string_view kCopyExtension = ".save";

// A copy holds the user's text: for the user's eyes only, wherever it lies, as the copy the
// main loop writes.
constexpr mode_t kCopyMode = 0600;
// A line of 81 characters of code page 437 is at most three bytes each in UTF-8.
constexpr std::size_t kMostLineBytes = kSnapshotLineBytes * 3 + 2;

// A text built in a caller's buffer, cut at its end, always NUL-terminated.
class FixedText {
 public:
  FixedText(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {
    if (capacity_ > 0) buffer_[0] = '\0';
  }
  FixedText& Add(std::string_view text) {
    for (char c : text) {
      if (length_ + 1 >= capacity_) {
        cut_ = true;
        break;
      }
      buffer_[length_++] = c;
    }
    if (capacity_ > 0) buffer_[length_] = '\0';
    return *this;
  }
  FixedText& AddNumber(int value) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 11);
    std::reverse(digits, digits + count);
    return Add(std::string_view(digits, static_cast<std::size_t>(count)));
  }
  bool cut() const { return cut_ || capacity_ == 0; }
  const char* c_str() const { return buffer_; }

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
  bool cut_ = false;
};

bool WriteWhole(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// The bytes of one line in the page's format, its line end included; no allocation.
std::size_t EncodeLine(const SnapshotPage& page, std::string_view line, char* out) {
  std::size_t length = 0;
  for (char c : line) {
    const auto byte = static_cast<std::uint8_t>(c);
    const char32_t glyph = byte >= 0x80 ? Cp437Glyph(byte) : byte;
    if (!page.utf8() || glyph < 0x80) {
      out[length++] = c;
    } else if (glyph < 0x800) {
      out[length++] = static_cast<char>(0xC0 | (glyph >> 6));
      out[length++] = static_cast<char>(0x80 | (glyph & 0x3F));
    } else {  // every glyph of code page 437 lies below U+10000
      out[length++] = static_cast<char>(0xE0 | (glyph >> 12));
      out[length++] = static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
      out[length++] = static_cast<char>(0x80 | (glyph & 0x3F));
    }
  }
  if (!page.lfLineEnds()) out[length++] = '\r';
  out[length++] = '\n';
  return length;
}

bool WriteLines(int fd, const SnapshotPage& page) {
  char bytes[kMostLineBytes];
  for (int n = 1; n <= page.lineCount(); ++n) {
    if (!WriteWhole(fd, bytes, EncodeLine(page, page.line(n), bytes))) return false;
  }
  return true;
}

// Creates the first free copy name in `folder` and writes the page into it.
bool WriteInFolder(const SnapshotPage& page, std::string_view folder, char* path,
                   std::size_t capacity) {
  for (int number = 0; number < kMostCopyNumbers; ++number) {
    FixedText name(path, capacity);
    name.Add(folder);
    if (folder.back() != '/') name.Add("/");
    name.Add(page.baseName()).Add(kCopyExtension);
    if (number > 0) name.Add(".").AddNumber(number);
    if (name.cut()) return false;
    // Never through a link, never over a file that is there: the copy is always a new file.
    UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kCopyMode));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return false;
    }
    // No fsync: it may wait long on a busy disk, and the text is the system's once written.
    const bool written = WriteLines(fd.get(), page);
    const bool closed = fd.Close();
    if (written && closed) return true;
    unlink(name.c_str());
    return false;
  }
  return false;
}

}  // namespace

void SnapshotPage::Clear() {
  lineCount_ = 0;
  utf8_ = false;
  lfLineEnds_ = false;
  baseNameLength_ = 0;
  folderLengths_.fill(0);
}

void SnapshotPage::SetLine(int n, std::string_view text) {
  if (n < 1 || n > kSnapshotLines) return;
  const std::size_t length = std::min(text.size(), kSnapshotLineBytes);
  std::memcpy(lines_[static_cast<std::size_t>(n)].data(), text.data(), length);
  lengths_[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(length);
  // Lines skipped on the way are empty.
  for (int between = lineCount_ + 1; between < n; ++between) {
    lengths_[static_cast<std::size_t>(between)] = 0;
  }
  lineCount_ = std::max(lineCount_, n);
}

void SnapshotPage::SetBaseName(std::string_view base) {
  baseNameLength_ = std::min(base.size(), kSnapshotNameBytes);
  std::memcpy(baseName_.data(), base.data(), baseNameLength_);
}

void SnapshotPage::SetFolder(int index, std::string_view folder) {
  if (index < 0 || index >= kSnapshotFolders) return;
  auto& slot = folders_[static_cast<std::size_t>(index)];
  const bool fits = folder.size() < slot.size();
  const std::size_t length = fits ? folder.size() : 0;
  std::memcpy(slot.data(), folder.data(), length);
  folderLengths_[static_cast<std::size_t>(index)] = length;
}

void SnapshotPage::SetFormat(bool utf8, bool lfLineEnds) {
  utf8_ = utf8;
  lfLineEnds_ = lfLineEnds;
}

std::string_view SnapshotPage::line(int n) const {
  if (n < 1 || n > lineCount_) return {};
  const auto at = static_cast<std::size_t>(n);
  return {lines_[at].data(), lengths_[at]};
}

std::string_view SnapshotPage::folder(int index) const {
  if (index < 0 || index >= kSnapshotFolders) return {};
  const auto at = static_cast<std::size_t>(index);
  return {folders_[at].data(), folderLengths_[at]};
}

EmergencySnapshot::EmergencySnapshot() : pages_(std::make_unique_for_overwrite<std::array<SnapshotPage, 2>>()) {}

SnapshotPage& EmergencySnapshot::Draft() { return (*pages_)[current_ == 0 ? 1 : 0]; }

void EmergencySnapshot::Publish() {
  const std::sig_atomic_t draft = current_ == 0 ? 1 : 0;
  // The page must be complete before a handler can see it as the current one.
  std::atomic_signal_fence(std::memory_order_release);
  current_ = draft;
}

const SnapshotPage* EmergencySnapshot::Current() const {
  const std::sig_atomic_t current = current_;
  std::atomic_signal_fence(std::memory_order_acquire);
  return current < 0 ? nullptr : &(*pages_)[static_cast<std::size_t>(current)];
}

bool WriteSnapshotCopy(const SnapshotPage& page, char* path, std::size_t pathCapacity) {
  if (pathCapacity > 0) path[0] = '\0';
  if (page.lineCount() == 0 || page.baseName().empty()) return false;
  for (int index = 0; index < kSnapshotFolders; ++index) {
    const std::string_view folder = page.folder(index);
    if (folder.empty()) continue;
    if (WriteInFolder(page, folder, path, pathCapacity)) return true;
  }
  if (pathCapacity > 0) path[0] = '\0';
  return false;
}

}  // namespace scrivo
