#pragma once
// A text file read once, forwards, through a large buffer: the long sequential reads of the
// spelling checker (a main word list is a megabyte). Lines, characters and the end of the
// file follow exactly TextFile's rules: a line ends at CR (an LF right after it is skipped,
// a lone LF is an ordinary character), in a file that holds LF bytes and no CR (one made on
// POSIX) at every LF, and the file ends at its physical end or at a 26.
// Failures go through DosFiles::Fail, as TextFile's do.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/text_file.h"
#include "platform/unique_fd.h"

namespace scrivo {

class TextReader {
 public:
  explicit TextReader(DosFiles& files);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // False (and a recorded error) when the name cannot be read: missing, or not a plain file
  // (a folder, a pipe, a device).
  bool OpenForReading(std::string_view name);
  // A work file: never through a link, and only a plain file of the user's (work_file.h).
  bool OpenWorkFileForReading(std::string_view name);
  bool isOpen() const { return fd_.valid(); }

  // The physical end, or a 26 as the next byte.
  bool AtEndOfFile() {
    if (!fd_.valid()) return NotOpen();
    int c = Peek();
    return c < 0 || c == kEndOfFileByte;
  }
  // The next byte, CR and LF included; 26 at the end of the file.
  std::uint8_t ReadChar();
  // A line up to CR, at most `maxLength` bytes kept, the rest of the line skipped.
  std::string ReadLine(std::size_t maxLength = 255) {
    return std::string(ReadLineView(maxLength));
  }
  // The same line as a view, valid until the next read: no copy for a line that lies whole
  // in the buffer.
  std::string_view ReadLineView(std::size_t maxLength = 255) {
    // Nearly every line lies whole in the buffer, with its CR and the byte after it.
    const unsigned char* start = buffer_.data() + next_;
    const unsigned char* stop = buffer_.data() + end_;
    const unsigned char* p = start;
    const unsigned char lineEnd = lineEnd_;
    while (p < stop && *p != lineEnd && *p != kEndOfFileByte) ++p;
    if (!fd_.valid() || p + 1 >= stop || *p != lineEnd) return ReadLineAcrossBuffers(maxLength);
    auto run = static_cast<std::size_t>(p - start);
    next_ += run + (lineEnd == kCarriageReturn && p[1] == kLineFeed ? 2 : 1);
    return {reinterpret_cast<const char*>(start), run < maxLength ? run : maxLength};
  }
  bool CloseFile();

 private:
  static constexpr std::size_t kBufferBytes = 65536;
  static constexpr unsigned char kCarriageReturn = '\r';
  static constexpr unsigned char kLineFeed = '\n';
  static constexpr int kEndOfFileByte = 26;
  bool OpenWith(std::string_view name, ReadingRule rule);
  std::string_view ReadLineAcrossBuffers(std::size_t maxLength);
  bool NotOpen();  // records the error of a read on a closed reader; true
  // The next byte without taking it, or -1 at the physical end (or after a failed read).
  int Peek() { return next_ < end_ || Fill() ? buffer_[next_] : -1; }
  bool Fill();
  // Whether every LF ends a line: LF bytes and no CR before the file's end. Reads from the
  // start and goes back there; anything but a plain file keeps the CR rule.
  bool EndsLinesWithLf();

  DosFiles& files_;
  UniqueFd fd_;
  std::array<unsigned char, kBufferBytes> buffer_{};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  unsigned char lineEnd_ = kCarriageReturn;
  std::string spanningLine_;  // a line that runs over the end of the buffer
};

}  // namespace scrivo
