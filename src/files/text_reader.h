#pragma once
// The one reader of text files, forwards, through a large buffer: documents, the settings
// file, work files and the word lists of the spelling checker (a main word list is a
// megabyte). A line ends at CR (an LF right after it is skipped, a lone LF is an ordinary
// character), in a file that holds LF bytes and no CR (one made on POSIX) at every LF, and the
// file ends at its physical end or at a 26, which no read goes past.
// Failures go through DosFiles::Fail; an open or a close answers with the DOS error (0 after
// success), a read leaves it to DosFiles::LastIoError.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "platform/child_watch.h"
#include "platform/unique_fd.h"

namespace scrivo {

// What a document file may hold that reading can use: far more than 497 lines of a
// document's length (40 KB), or of UTF-8 ones, with room for long lines whose rest is
// skipped. A longer file (a sparse one of 50 GB, /proc) is read that far and no further: it
// could only add bytes that the reading rules drop. The settings file and the file FileExists
// opens are read as far.
inline constexpr std::uint64_t kMostDocumentBytes = std::uint64_t{4} << 20;

// What a file opened for reading must be besides a plain file (never a folder, a pipe or a
// device).
enum class ReadingRule {
  kAnyPlainFile,  // a document, a word list: a link to a plain file is fine
  kOwnWorkFile,   // not a link, and the user's own
};

// Opens a plain file for reading into `opened`: 0, or the DOS error. A folder, a pipe, a
// socket or a device (/dev/zero has no end) is refused, and the open never waits for the
// other end of a pipe. Anything but a plain file refused reads as error 5.
int OpenPlainFileForReading(const std::string& posixPath, ReadingRule rule, UniqueFd& opened);

class TextReader {
 public:
  explicit TextReader(DosFiles& files);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // 0, or the error (also recorded) when the name cannot be read: missing, or not a plain
  // file (a folder, a pipe, a device).
  int OpenForReading(std::string_view name) { return Open(name, ReadingRule::kAnyPlainFile); }
  // A work file: never through a link, and only a plain file of the user's (work_file.h).
  int OpenWorkFileForReading(std::string_view name) {
    return Open(name, ReadingRule::kOwnWorkFile);
  }
  int Open(std::string_view name, ReadingRule rule);
  // The file open for reading, once an open by name has succeeded.
  const std::string& posixPath() const { return path_; }
  // Reads from now on `fd`, a plain file open for reading at its start.
  void Adopt(UniqueFd fd);
  // Set before the open, they hold for every file this reader opens. A file can be as long as
  // the disk (a sparse one needs none of it) or never end (/proc): every read of it, the look
  // for its line ends at the open included, first goes through `waiting`, so that a long read
  // shows the Esc notice as the waits for programs do, and Esc stops it; the reader then acts
  // as at the file's end, and stopped() tells. nullptr: no watch.
  void WatchWith(Waiting* waiting) { waiting_ = waiting; }
  bool stopped() const { return stopped_; }
  // At most `bytes` of a file are read: the rest counts as not there, and cutShort() tells
  // that there was more.
  void LimitTo(std::uint64_t bytes) { limit_ = bytes; }
  bool cutShort() const { return cutShort_; }
  bool isOpen() const { return fd_.valid(); }
  int descriptor() const { return fd_.get(); }

  // The physical end, or a 26 as the next byte.
  bool AtEndOfFile() {
    if (!fd_.valid()) return NotOpen();
    int c = Peek();
    return c < 0 || c == kEndOfFileByte;
  }
  // The next byte, CR and LF included; 26 at the end of the file.
  std::uint8_t ReadChar();
  // At a 26 that is not the physical end: takes it, so that the reading goes on behind it
  // (to count what a reader that stops there leaves out). False anywhere else.
  bool SkipEndOfFileByte();
  // A line up to its end, at most `maxLength` bytes kept, the rest of the line skipped.
  std::string ReadLine(std::size_t maxLength = 255) {
    return std::string(ReadLineView(maxLength));
  }
  // The same line as a view, valid until the next read: no copy for a line that lies whole
  // in the buffer.
  std::string_view ReadLineView(std::size_t maxLength = 255) {
    // Nearly every line lies whole in the buffer, with its CR and the byte after it.
    const unsigned char* start = buffer_.get() + next_;
    const unsigned char* stop = buffer_.get() + end_;
    const unsigned char* p = start;
    const unsigned char lineEnd = lineEnd_;
    while (p < stop && *p != lineEnd && *p != kEndOfFileByte) ++p;
    if (!fd_.valid() || p + 1 >= stop || *p != lineEnd) return ReadLineAcrossBuffers(maxLength);
    auto run = static_cast<std::size_t>(p - start);
    next_ += run + (lineEnd == kCarriageReturn && p[1] == kLineFeed ? 2 : 1);
    return {reinterpret_cast<const char*>(start), run < maxLength ? run : maxLength};
  }
  // True when every LF ends a line: the file holds LF bytes and no CR before its end, as
  // files made on POSIX do. A file holding any CR keeps the old rules, byte for byte.
  bool EndsLinesWithLf() const { return fd_.valid() && lineEnd_ == kLineFeed; }
  // Shows `visit` the bytes from the start of the file up to its end, piece by piece, until
  // it answers false; the reading goes on where it was. False when the file cannot be read
  // through; a read error shows again, and is reported, when the lines are read.
  bool ScanFromStart(const std::function<bool(std::string_view)>& visit) const;
  int CloseFile();
  // Closes without reporting anything.
  void Abandon();

 private:
  static constexpr std::size_t kBufferBytes = 65536;
  static constexpr unsigned char kCarriageReturn = '\r';
  static constexpr unsigned char kLineFeed = '\n';
  static constexpr int kEndOfFileByte = 26;
  std::string_view ReadLineAcrossBuffers(std::size_t maxLength);
  bool NotOpen();  // records the error of a read on a closed reader; true
  // The next byte without taking it, or -1 at the physical end (or after a failed read).
  int Peek() { return next_ < end_ || Fill() ? buffer_[next_] : -1; }
  bool Fill();
  // Whether the file holds LF bytes and no CR before its end; anything but a plain file
  // keeps the CR rule.
  bool HoldsLfLineEnds() const;

  // Whether the next read of the file may go on: false once the user stopped the reading.
  bool MayRead() const;

  DosFiles& files_;
  UniqueFd fd_;
  std::string path_;
  Waiting* waiting_ = nullptr;
  mutable bool stopped_ = false;
  std::uint64_t limit_ = UINT64_MAX;
  bool cutShort_ = false;  // the limit left bytes of the file unread
  std::uint64_t consumed_ = 0;  // bytes of the file read into the buffer
  // Taken at the first open: a TextFile that only writes never needs it.
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  unsigned char lineEnd_ = kCarriageReturn;
  std::string spanningLine_;  // a line that runs over the end of the buffer
};

}  // namespace scrivo
