#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/directory_listing.h"
#include "platform/posix_io.h"
#include "files/work_file.h"

namespace scrivo {

namespace {

constexpr int kEndOfFileByte = 26;  // Ctrl-Z
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';

// The error DOS gives for opening this file so, before POSIX is asked: only creating makes a
// missing file, and a folder or a read-only file is never written.
int OpenRefusal(std::string_view name, const std::string& path, char how, bool forWriting) {
  bool creating = how == 'w';
  if (creating && HoldsWildcard(name)) return dos_error::kPathNotFound;
  auto facts = ReadEntryFacts(path);
  if (!facts) return creating ? dos_error::kNone : dos_error::kFileNotFound;
  bool folder = (facts->attribute & file_attribute::kDirectory) != 0;
  bool readOnly = (facts->attribute & file_attribute::kReadOnly) != 0;
  // Opening a pipe or a socket would wait for the other end forever; reading a device such
  // as /dev/zero would never come to a line end.
  bool waitsForPeer = facts->waitsForPeer;
  bool device = (facts->attribute & file_attribute::kSystem) != 0;
  return folder || waitsForPeer || (forWriting && readOnly) || (!forWriting && device)
             ? dos_error::kAccessDenied
             : dos_error::kNone;
}

// Opens a plain file for reading, or nothing with the error set. The open itself never
// waits (a pipe put in place since the question above is not waited for), and what was
// opened is asked again, so a file swapped for a device is refused too.
std::FILE* OpenRegularForReading(const std::string& path, ReadingRule rule, int& error) {
  UniqueFd fd = OpenPlainFileForReading(path, rule, error);
  if (!fd.valid()) return nullptr;
  std::FILE* stream = fdopen(fd.get(), "rb");
  if (stream == nullptr) {
    error = DosErrorFromErrno(errno);
    return nullptr;
  }
  fd.release();  // the stream's now
  return stream;
}

// Appending goes on over the Ctrl-Z that ends a file, as if it had never been written.
int DropEndMark(const std::string& path) {
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (probe == nullptr) return dos_error::kNone;  // the open that follows reports it
  bool endsInMark = std::fseek(probe, -1, SEEK_END) == 0 && std::fgetc(probe) == kEndOfFileByte;
  long size = endsInMark ? std::ftell(probe) : 0;
  std::fclose(probe);
  if (endsInMark && truncate(path.c_str(), size - 1) != 0) return DosErrorFromErrno(errno);
  return dos_error::kNone;
}

// Checks that the file can be read; false (with the error recorded) when it cannot.
bool ReadyForReading(DosFiles& files, std::FILE* stream, bool writing) {
  files.ClearError();
  if (stream == nullptr) {
    files.Fail(dos_error::kFileNotOpen);
    return false;
  }
  if (writing) {
    files.Fail(dos_error::kNotOpenForInput);
    return false;
  }
  return true;
}

}  // namespace

TextFile::TextFile(DosFiles& files) : files_(files) {}

TextFile::~TextFile() { Abandon(); }

bool TextFile::OpenForReading(std::string_view name) { return OpenWith(name, "rb", false); }

bool TextFile::OpenWorkFileForReading(std::string_view name) {
  return OpenWith(name, "rb", false, ReadingRule::kOwnWorkFile);
}

bool TextFile::OpenForWriting(std::string_view name) { return OpenWith(name, "wb", true); }

bool TextFile::OpenForAppend(std::string_view name) { return OpenWith(name, "ab", true); }

bool TextFile::OpenWith(std::string_view name, const char* how, bool forWriting,
                        ReadingRule rule) {
  Abandon();
  files_.ClearError();
  int error = name.empty() ? dos_error::kFileNotFound : dos_error::kNone;
  std::string path = error == 0 ? files_.Resolve(name, &error) : std::string();
  // A work file is judged by what the name itself is, never by what a link points to.
  if (error == 0 && rule == ReadingRule::kAnyPlainFile) {
    error = OpenRefusal(name, path, how[0], forWriting);
  }
  if (error == 0 && how[0] == 'a') error = DropEndMark(path);
  if (error == 0 && !forWriting) {
    stream_ = OpenRegularForReading(path, rule, error);
  } else if (error == 0) {
    stream_ = std::fopen(path.c_str(), how);
    if (stream_ == nullptr) error = DosErrorFromErrno(errno);
  }
  if (error != 0) {
    files_.Fail(error);
    return false;
  }
  path_ = path;
  writing_ = forWriting;
  lfLineEnds_.reset();
  utf8Content_.reset();
  return true;
}

// Shows `visit` the bytes from the start of the file up to its end, piece by piece, until it
// answers false, and leaves the position where it was. False when the file cannot be read
// through again; a read error shows again, and is reported, when the lines are read.
bool TextFile::ScanFromStart(const std::function<bool(std::string_view)>& visit) {
  long position = std::ftell(stream_);
  if (position < 0 || std::fseek(stream_, 0, SEEK_SET) != 0) {
    std::clearerr(stream_);
    return false;
  }
  char buffer[8192];
  for (;;) {
    std::size_t count = std::fread(buffer, 1, sizeof buffer, stream_);
    std::string_view piece(buffer, count);
    std::size_t end = piece.find(static_cast<char>(kEndOfFileByte));
    if (!visit(piece.substr(0, end)) || end != std::string_view::npos || count < sizeof buffer) {
      break;
    }
  }
  bool readWhole = !std::ferror(stream_);
  std::clearerr(stream_);
  return std::fseek(stream_, position, SEEK_SET) == 0 && readWhole;
}

bool TextFile::EndsLinesWithLf() {
  if (stream_ == nullptr || writing_) return false;
  if (!lfLineEnds_) {
    bool holdsCr = false;
    bool holdsLf = false;
    // The first CR settles it, so a file of CR LF lines is hardly read.
    bool scanned = ScanFromStart([&](std::string_view piece) {
      holdsCr = piece.find(static_cast<char>(kCarriageReturn)) != std::string_view::npos;
      holdsLf = holdsLf || piece.find(static_cast<char>(kLineFeed)) != std::string_view::npos;
      return !holdsCr;
    });
    lfLineEnds_ = scanned && holdsLf && !holdsCr;
  }
  return *lfLineEnds_;
}

Utf8Kind TextFile::Utf8Content() {
  if (stream_ == nullptr || writing_) return Utf8Kind::kNotUtf8;
  if (!utf8Content_) {
    Utf8Classifier utf8;
    bool scanned = ScanFromStart([&](std::string_view piece) {
      for (char c : piece) utf8.Feed(static_cast<std::uint8_t>(c));
      return true;
    });
    utf8Content_ = scanned ? utf8.Kind() : Utf8Kind::kNotUtf8;
  }
  return *utf8Content_;
}
bool TextFile::EndsWithLineEnd() {
  if (stream_ == nullptr || writing_) return true;
  char last = kLineFeed;
  ScanFromStart([&](std::string_view piece) {
    if (!piece.empty()) last = piece.back();
    return true;
  });
  return last == kLineFeed || last == kCarriageReturn;
}

bool TextFile::CreateNewForWriting(std::string_view name, bool& nameTaken) {
  nameTaken = false;
  Abandon();
  files_.ClearError();
  int error = name.empty() ? dos_error::kFileNotFound : dos_error::kNone;
  const std::string path = error == 0 ? files_.Resolve(name, &error) : std::string();
  if (error != 0) {
    files_.Fail(error);
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    nameTaken = errno == EEXIST;
    files_.Fail(DosErrorFromErrno(errno));
    return false;
  }
  return AdoptForWriting(fd, path);
}

bool TextFile::AdoptForWriting(int fd, std::string_view posixPath) {
  UniqueFd owned(fd);
  Abandon();
  files_.ClearError();
  stream_ = fdopen(owned.get(), "wb");
  if (stream_ == nullptr) {
    files_.Fail(DosErrorFromErrno(errno));
    return false;
  }
  owned.release();  // the stream's now
  path_ = posixPath;
  writing_ = true;
  return true;
}

int TextFile::descriptor() const { return stream_ != nullptr ? fileno(stream_) : -1; }

int TextFile::PeekByte() {
  int c = std::fgetc(stream_);
  if (c != EOF) std::ungetc(c, stream_);
  return c;
}

std::string TextFile::ReadLine(std::size_t maxLength) {
  std::string line;
  if (!ReadyForReading(files_, stream_, writing_)) return line;
  const bool lfEndsLine = EndsLinesWithLf();
  while (true) {
    int c = std::fgetc(stream_);
    if (c == EOF) break;
    if (c == kEndOfFileByte) {
      std::ungetc(c, stream_);  // the file stays at its end for the next reader
      break;
    }
    if (c == kCarriageReturn) {
      if (PeekByte() == kLineFeed) std::fgetc(stream_);
      break;
    }
    if (c == kLineFeed && lfEndsLine) break;
    if (line.size() < maxLength) line += static_cast<char>(c);
  }
  if (std::ferror(stream_)) files_.Fail(dos_error::kReadFault);
  return line;
}

std::uint8_t TextFile::ReadChar() {
  if (!ReadyForReading(files_, stream_, writing_)) return kEndOfFileByte;
  int c = std::fgetc(stream_);
  if (c == kEndOfFileByte) std::ungetc(c, stream_);
  if (c == EOF) {
    if (std::ferror(stream_)) files_.Fail(dos_error::kReadFault);
    return kEndOfFileByte;
  }
  return static_cast<std::uint8_t>(c);
}

bool TextFile::AtEndOfFile() {
  if (!ReadyForReading(files_, stream_, writing_)) return true;
  int c = PeekByte();
  if (c == EOF && std::ferror(stream_)) files_.Fail(dos_error::kReadFault);
  return c == EOF || c == kEndOfFileByte;
}

bool TextFile::WriteText(std::string_view text) {
  files_.ClearError();
  if (stream_ == nullptr) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  if (!writing_) {
    files_.Fail(dos_error::kNotOpenForOutput);
    return false;
  }
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    files_.Fail(DosWriteErrorFromErrno(errno));
    return false;
  }
  return true;
}

bool TextFile::WriteLine(std::string_view text) { return WriteText(text) && WriteText("\r\n"); }

bool TextFile::Flush() {
  files_.ClearError();
  if (stream_ == nullptr) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  if (!writing_) return true;
  // A device or pipe cannot be synced and needs not be.
  if (std::fflush(stream_) != 0 || (!SyncToDisk(fileno(stream_)) && errno != EINVAL)) {
    files_.Fail(DosWriteErrorFromErrno(errno));
    return false;
  }
  return true;
}

bool TextFile::CloseFile() {
  files_.ClearError();
  if (stream_ == nullptr) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  std::FILE* stream = stream_;
  stream_ = nullptr;
  bool wasWriting = writing_;
  writing_ = false;
  // The buffered text reaches the file here, so this is where a full disk shows.
  if (std::fclose(stream) != 0) {
    files_.Fail(wasWriting ? DosWriteErrorFromErrno(errno) : dos_error::kReadFault);
    return false;
  }
  return true;
}

void TextFile::Abandon() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  writing_ = false;
}

}  // namespace scrivo
