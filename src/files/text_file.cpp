/*
 * Handles one text file at a time, read through a TextReader or written through a C stdio stream;
 * opening either side first closes whatever was open. The line and character reads pass through
 * ReadyForReading, which clears the last error and turns a wrong state into a DOS error. Written
 * text gathers in the stream's buffer, so a full disk may show only in Flush or CloseFile.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/disk_sync.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

constexpr int kEndOfFileByte = 26;  // Ctrl-Z
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';

}  // namespace

TextFile::TextFile(DosFiles& files) : files_(files), reader_(files) {}

TextFile::~TextFile() { Abandon(); }

int TextFile::OpenForReading(std::string_view name) {
  return OpenWith(name, ReadingRule::kAnyPlainFile);
}

int TextFile::OpenWorkFileForReading(std::string_view name) {
  return OpenWith(name, ReadingRule::kOwnWorkFile);
}

int TextFile::OpenWith(std::string_view name, ReadingRule rule) {
  Abandon();
  const int error = reader_.Open(name, rule);
  // A failed open leaves `path_` and `utf8Content_` as they were; the reader is closed then, so
  // Utf8Content answers without using the old result.
  if (error != dos_error::kNone) return error;
  path_ = reader_.posixPath();
  utf8Content_.reset();
  return dos_error::kNone;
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
  // Scanned once per open, a failed scan being kept as kNotUtf8. The scan does not move the
  // reading position, so this may be asked between two reads.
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
  // An empty file keeps this LF and counts as ended; `ab` before a 26 leaves the b and does not.
  char last = kLineFeed;
  reader_.ScanFromStart([&](std::string_view piece) {
    // A 26 at the start of a piece leaves it empty, and the last byte of the piece before it then
    // stands.
    if (!piece.empty()) last = piece.back();
    return true;
  });
  return last == kLineFeed || last == kCarriageReturn;
}

int TextFile::CreateNewForWriting(std::string_view name, bool& nameTaken) {
  nameTaken = false;
  Abandon();
  files_.ClearError();
  std::string path;
  int error = name.empty() ? dos_error::kFileNotFound : files_.Resolve(name, path);
  if (error != dos_error::kNone) return files_.Failed(error);
  // O_EXCL makes the check and the creation one step, and gives EEXIST even for a dangling link.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    nameTaken = errno == EEXIST;
    return files_.Failed(DosErrorFromErrno(errno));
  }
  return AdoptForWriting(fd, path);
}

int TextFile::AdoptForWriting(int fd, std::string_view posixPath) {
  // Owned at once, so a failed fdopen closes the fd on return.
  UniqueFd owned(fd);
  Abandon();
  files_.ClearError();
  stream_ = fdopen(owned.get(), "wb");
  if (stream_ == nullptr) return files_.Failed(DosErrorFromErrno(errno));
  owned.release();  // the stream's now
  path_ = posixPath;
  return dos_error::kNone;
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
  // A file not open for reading counts as ended, so a loop that reads up to the end stops.
  if (!ReadyForReading()) return true;
  return reader_.AtEndOfFile();
}

int TextFile::WriteText(std::string_view text) {
  files_.ClearError();
  if (stream_ == nullptr) {
    return files_.Failed(reader_.isOpen() ? dos_error::kNotOpenForOutput
                                          : dos_error::kFileNotOpen);
  }
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    return files_.Failed(DosWriteErrorFromErrno(errno));
  }
  return dos_error::kNone;
}

int TextFile::WriteLine(std::string_view text) {
  const int error = WriteText(text);
  // No CR LF after a failure: the second WriteText would clear the recorded error.
  return error != dos_error::kNone ? error : WriteText("\r\n");
}

int TextFile::Flush() {
  files_.ClearError();
  if (reader_.isOpen()) return dos_error::kNone;
  if (stream_ == nullptr) return files_.Failed(dos_error::kFileNotOpen);
  // A device or pipe cannot be synced and needs not be.
  if (std::fflush(stream_) != 0 || (!SyncToDisk(fileno(stream_)) && errno != EINVAL)) {
    return files_.Failed(DosWriteErrorFromErrno(errno));
  }
  return dos_error::kNone;
}

int TextFile::CloseFile() {
  if (stream_ == nullptr) return reader_.CloseFile();
  files_.ClearError();
  std::FILE* stream = stream_;
  // Forgotten before fclose, because the stream is gone even when fclose fails and a later Abandon
  // would close it twice.
  stream_ = nullptr;
  // The buffered text reaches the file here, so this is where a full disk shows.
  if (std::fclose(stream) != 0) return files_.Failed(DosWriteErrorFromErrno(errno));
  return dos_error::kNone;
}

void TextFile::Abandon() {
  reader_.Abandon();
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
}

}  // namespace scrivo
