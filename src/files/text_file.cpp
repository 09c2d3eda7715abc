#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

}  // namespace

TextFile::TextFile(DosFiles& files) : files_(files), reader_(files) {}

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
  // The open itself never waits (a pipe put in place since the question above is not waited
  // for), and what was opened is asked again, so a file swapped for a device is refused too.
  UniqueFd readable =
      error == 0 && !forWriting ? OpenPlainFileForReading(path, rule, error) : UniqueFd();
  if (error == 0 && forWriting) {
    stream_ = std::fopen(path.c_str(), how);
    if (stream_ == nullptr) error = DosErrorFromErrno(errno);
  }
  if (error != 0) {
    files_.Fail(error);
    return false;
  }
  if (!forWriting) reader_.Adopt(std::move(readable));
  path_ = path;
  utf8Content_.reset();
  return true;
}

bool TextFile::ReadyForReading() {
  files_.ClearError();
  if (stream_ != nullptr) {
    files_.Fail(dos_error::kNotOpenForInput);
    return false;
  }
  if (!reader_.isOpen()) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  return true;
}

bool TextFile::EndsLinesWithLf() { return reader_.EndsLinesWithLf(); }

Utf8Kind TextFile::Utf8Content() {
  if (!reader_.isOpen()) return Utf8Kind::kNotUtf8;
  if (!utf8Content_) {
    Utf8Classifier utf8;
    bool scanned = reader_.ScanFromStart([&](std::string_view piece) {
      for (char c : piece) utf8.Feed(static_cast<std::uint8_t>(c));
      return true;
    });
    utf8Content_ = scanned ? utf8.Kind() : Utf8Kind::kNotUtf8;
  }
  return *utf8Content_;
}

bool TextFile::EndsWithLineEnd() {
  if (!reader_.isOpen()) return true;
  char last = kLineFeed;
  reader_.ScanFromStart([&](std::string_view piece) {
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
  return true;
}

int TextFile::descriptor() const {
  return stream_ != nullptr ? fileno(stream_) : reader_.descriptor();
}

std::string TextFile::ReadLine(std::size_t maxLength) {
  if (!ReadyForReading()) return {};
  return reader_.ReadLine(maxLength);
}

std::uint8_t TextFile::ReadChar() {
  if (!ReadyForReading()) return kEndOfFileByte;
  return reader_.ReadChar();
}

bool TextFile::AtEndOfFile() {
  if (!ReadyForReading()) return true;
  return reader_.AtEndOfFile();
}

bool TextFile::WriteText(std::string_view text) {
  files_.ClearError();
  if (stream_ == nullptr) {
    files_.Fail(reader_.isOpen() ? dos_error::kNotOpenForOutput : dos_error::kFileNotOpen);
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
  if (reader_.isOpen()) return true;
  if (stream_ == nullptr) {
    files_.Fail(dos_error::kFileNotOpen);
    return false;
  }
  // A device or pipe cannot be synced and needs not be.
  if (std::fflush(stream_) != 0 || (!SyncToDisk(fileno(stream_)) && errno != EINVAL)) {
    files_.Fail(DosWriteErrorFromErrno(errno));
    return false;
  }
  return true;
}

bool TextFile::CloseFile() {
  if (stream_ == nullptr) return reader_.CloseFile();
  files_.ClearError();
  std::FILE* stream = stream_;
  stream_ = nullptr;
  // The buffered text reaches the file here, so this is where a full disk shows.
  if (std::fclose(stream) != 0) {
    files_.Fail(DosWriteErrorFromErrno(errno));
    return false;
  }
  return true;
}

void TextFile::Abandon() {
  reader_.Abandon();
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
}

}  // namespace scrivo
