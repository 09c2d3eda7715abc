#include "files/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_io.h"
#include "files/work_file.h"

namespace scrivo {

TextReader::TextReader(DosFiles& files) : files_(files) {}

TextReader::~TextReader() = default;

bool TextReader::OpenForReading(std::string_view name) {
  return OpenWith(name, ReadingRule::kAnyPlainFile);
}

bool TextReader::OpenWorkFileForReading(std::string_view name) {
  return OpenWith(name, ReadingRule::kOwnWorkFile);
}

bool TextReader::OpenWith(std::string_view name, ReadingRule rule) {
  fd_.reset();
  next_ = end_ = 0;
  files_.ClearError();
  int error = name.empty() ? dos_error::kFileNotFound : dos_error::kNone;
  std::string path = error == 0 ? files_.Resolve(name, &error) : std::string();
  // A folder cannot be read, a pipe would wait forever and a device such as /dev/zero never
  // ends: only a plain file is opened.
  if (error == 0) fd_ = OpenPlainFileForReading(path, rule, error);
  if (error != 0) {
    fd_.reset();
    files_.Fail(error);
    return false;
  }
  lineEnd_ = EndsLinesWithLf() ? kLineFeed : kCarriageReturn;
  return true;
}

bool TextReader::EndsLinesWithLf() {
  struct stat facts {};
  if (::fstat(fd_.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return false;
  bool holdsLf = false;
  bool settled = false;  // a CR or the end byte has been seen
  while (!settled && Fill()) {
    const std::string_view piece(reinterpret_cast<const char*>(buffer_.data()), end_);
    const std::size_t stop = piece.find_first_of("\r\x1A");
    holdsLf = holdsLf || piece.substr(0, stop).find('\n') != std::string_view::npos;
    if (stop != std::string_view::npos) {
      settled = true;
      if (piece[stop] == '\r') holdsLf = false;
    }
  }
  next_ = end_ = 0;
  files_.ClearError();
  if (::lseek(fd_.get(), 0, SEEK_SET) != 0) {
    files_.Fail(dos_error::kReadFault);
    return false;
  }
  return holdsLf;
}

bool TextReader::Fill() {
  if (!fd_.valid()) return false;
  next_ = end_ = 0;
  for (;;) {
    ssize_t got = ::read(fd_.get(), buffer_.data(), buffer_.size());
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      return got > 0;
    }
    if (errno != EINTR) {
      files_.Fail(dos_error::kReadFault);
      return false;
    }
  }
}

bool TextReader::NotOpen() {
  files_.Fail(dos_error::kFileNotOpen);
  return true;
}

std::uint8_t TextReader::ReadChar() {
  if (!fd_.valid()) {
    files_.Fail(dos_error::kFileNotOpen);
    return kEndOfFileByte;
  }
  int c = Peek();
  if (c < 0 || c == kEndOfFileByte) return kEndOfFileByte;  // the 26 stays for the next reader
  ++next_;
  return static_cast<std::uint8_t>(c);
}

std::string_view TextReader::ReadLineAcrossBuffers(std::size_t maxLength) {
  if (!fd_.valid()) {
    files_.Fail(dos_error::kFileNotOpen);
    return {};
  }
  // A line is copied only when a refill of the buffer would overwrite it.
  spanningLine_.clear();
  bool copied = false;
  std::string_view piece;
  while (Peek() >= 0) {
    // Lines are short: a plain scan beats a library call per line.
    const unsigned char* start = buffer_.data() + next_;
    const unsigned char* stop = buffer_.data() + end_;
    const unsigned char* p = start;
    while (p < stop && *p != lineEnd_ && *p != kEndOfFileByte) ++p;
    auto run = static_cast<std::size_t>(p - start);
    std::size_t room = maxLength - std::min(maxLength, spanningLine_.size());
    piece = std::string_view(reinterpret_cast<const char*>(start), std::min(run, room));
    next_ += run;
    if (next_ == end_) {  // no line end in this buffer: the line goes on in the next one
      spanningLine_.append(piece);
      copied = true;
      piece = {};
      continue;
    }
    if (buffer_[next_] == kEndOfFileByte) break;  // the 26 stays for the next reader
    ++next_;  // the line end
    if (lineEnd_ != kCarriageReturn) break;
    if (next_ == end_) {  // the LF may stand in the next buffer
      spanningLine_.append(piece);
      copied = true;
      piece = {};
      if (Peek() == kLineFeed) ++next_;
    } else if (buffer_[next_] == kLineFeed) {
      ++next_;
    }
    break;
  }
  if (!copied) return piece;
  spanningLine_.append(piece);
  return spanningLine_;
}

bool TextReader::CloseFile() {
  files_.ClearError();
  if (!fd_.valid()) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  fd_.reset();
  return true;
}

}  // namespace scrivo
