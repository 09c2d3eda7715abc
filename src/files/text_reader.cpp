#include "files/text_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "files/directory_listing.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

// The error DOS gives for opening this file for reading, before POSIX is asked.
int OpenRefusal(const std::string& path) {
  auto facts = ReadEntryFacts(path);
  if (!facts) return dos_error::kFileNotFound;
  bool folder = (facts->attribute & file_attribute::kDirectory) != 0;
  // Opening a pipe or a socket would wait for the other end forever; reading a device such
  // as /dev/zero would never come to a line end.
  bool device = (facts->attribute & file_attribute::kSystem) != 0;
  return folder || facts->waitsForPeer || device ? dos_error::kAccessDenied : dos_error::kNone;
}

}  // namespace

int OpenPlainFileForReading(const std::string& posixPath, ReadingRule rule, UniqueFd& opened) {
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (rule == ReadingRule::kOwnWorkFile) flags |= O_NOFOLLOW;
  opened.reset();
  UniqueFd fd(open(posixPath.c_str(), flags));
  if (!fd.valid()) {
    // A link where a work file should be is refused, not taken as a missing folder.
    return errno == ELOOP && rule == ReadingRule::kOwnWorkFile ? dos_error::kAccessDenied
                                                               : DosErrorFromErrno(errno);
  }
  struct stat facts;
  const bool plain = fstat(fd.get(), &facts) == 0 && S_ISREG(facts.st_mode);
  if (!plain || (rule == ReadingRule::kOwnWorkFile && facts.st_uid != geteuid())) {
    return dos_error::kAccessDenied;
  }
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  opened = std::move(fd);
  return dos_error::kNone;
}

TextReader::TextReader(DosFiles& files) : files_(files) {}

TextReader::~TextReader() { Abandon(); }

int TextReader::Open(std::string_view name, ReadingRule rule) {
  Abandon();
  files_.ClearError();
  std::string path;
  int error = name.empty() ? dos_error::kFileNotFound : files_.Resolve(name, path);
  // A work file is judged by what the name itself is, never by what a link points to.
  if (error == dos_error::kNone && rule == ReadingRule::kAnyPlainFile) error = OpenRefusal(path);
  // A folder cannot be read, a pipe would wait forever and a device such as /dev/zero never
  // ends: only a plain file is opened. The open itself never waits (a pipe put in place since
  // the question above is not waited for), and what was opened is asked again, so a file
  // swapped for a device is refused too.
  UniqueFd fd;
  if (error == dos_error::kNone) error = OpenPlainFileForReading(path, rule, fd);
  if (error != dos_error::kNone) return files_.Failed(error);
  Adopt(std::move(fd));
  path_ = std::move(path);
  return dos_error::kNone;
}

void TextReader::Adopt(UniqueFd fd) {
  Abandon();
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBufferBytes);
  fd_ = std::move(fd);
  stopped_ = false;
  cutShort_ = false;
  consumed_ = 0;
  lineEnd_ = HoldsLfLineEnds() ? kLineFeed : kCarriageReturn;
}

bool TextReader::MayRead() const {
  if (stopped_) return false;
  // A plain file is always ready: the wait only looks at the clock and the keyboard.
  if (waiting_ != nullptr && waiting_->ForDescriptor(fd_.get(), POLLIN) == WaitEnd::kStopped) {
    stopped_ = true;
  }
  return !stopped_;
}

bool TextReader::ScanFromStart(const std::function<bool(std::string_view)>& visit) const {
  if (!fd_.valid()) return false;
  char piece[kBufferBytes];
  for (std::uint64_t offset = 0;;) {
    if (!MayRead()) return false;
    const std::uint64_t room = limit_ - offset;
    if (room == 0) return true;
    const ssize_t got = ::pread(fd_.get(), piece, std::min<std::uint64_t>(sizeof piece, room),
                                static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    const std::string_view bytes(piece, static_cast<std::size_t>(got));
    const std::size_t end = bytes.find(static_cast<char>(kEndOfFileByte));
    if (!visit(bytes.substr(0, end)) || end != std::string_view::npos) return true;
    offset += got;
  }
}

bool TextReader::HoldsLfLineEnds() const {
  struct stat facts {};
  if (::fstat(fd_.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return false;
  bool holdsCr = false;
  bool holdsLf = false;
  // The first CR settles it, so a file of CR LF lines is hardly read.
  const bool scanned = ScanFromStart([&](std::string_view piece) {
    holdsCr = piece.find(static_cast<char>(kCarriageReturn)) != std::string_view::npos;
    holdsLf = holdsLf || piece.find(static_cast<char>(kLineFeed)) != std::string_view::npos;
    return !holdsCr;
  });
  return scanned && holdsLf && !holdsCr;
}

bool TextReader::Fill() {
  if (!fd_.valid()) return false;
  next_ = end_ = 0;
  if (!MayRead()) return false;
  const std::uint64_t room = limit_ - consumed_;
  if (room == 0) {
    char probe = 0;
    cutShort_ = cutShort_ || ::pread(fd_.get(), &probe, 1, static_cast<off_t>(consumed_)) > 0;
    return false;
  }
  for (;;) {
    ssize_t got = ::read(fd_.get(), buffer_.get(), std::min<std::uint64_t>(kBufferBytes, room));
    if (got >= 0) {
      end_ = static_cast<std::size_t>(got);
      consumed_ += end_;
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

bool TextReader::SkipEndOfFileByte() {
  if (!fd_.valid() || Peek() != kEndOfFileByte) return false;
  ++next_;
  return true;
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
    const unsigned char* start = buffer_.get() + next_;
    const unsigned char* stop = buffer_.get() + end_;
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

int TextReader::CloseFile() {
  files_.ClearError();
  if (!fd_.valid()) return files_.Failed(dos_error::kFileNotOpen);
  Abandon();
  return dos_error::kNone;
}

void TextReader::Abandon() {
  fd_.reset();
  next_ = end_ = 0;
  lineEnd_ = kCarriageReturn;
}

}  // namespace scrivo
