#pragma once
// A text file variable: bound to a DOS name, opened for reading or writing, read by line or
// by character (through the one TextReader, text_reader.h), written by text. Every failure goes
// through DosFiles::Fail, so it ends the program unless the caller holds an UncheckedIo; an
// open, a write or a close then answers with the DOS error (0 after success), a read leaves
// it to LastIoError.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/text_reader.h"
#include "files/utf8_cp437.h"

namespace scrivo {

class TextFile {
 public:
  explicit TextFile(DosFiles& files);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opening an open file closes it first.
  int OpenForReading(std::string_view name);
  // Opens one of the program's work files: never through a link, and only a plain file of
  // the user's (see work_file.h).
  int OpenWorkFileForReading(std::string_view name);
  // Creates the file for writing only when nothing of that name exists yet, not even a link,
  // so that a shared folder such as /tmp cannot steer the writing to another file. The error
  // when the name is taken (`nameTaken` then true) or the file cannot be made.
  int CreateNewForWriting(std::string_view name, bool& nameTaken);
  // Writes from now on into `fd`, a file already open for writing (which this then owns),
  // known by `posixPath`; the fd is closed when it cannot.
  int AdoptForWriting(int fd, std::string_view posixPath);
  // The open file's descriptor, -1 when none is open.
  int descriptor() const;
  bool isOpen() const { return stream_ != nullptr || reader_.isOpen(); }
  // The reader of a file opened for reading: its watch and its limit (text_reader.h).
  TextReader& reader() { return reader_; }
  const std::string& posixPath() const { return path_; }

  // A line by TextReader's rules, at most `maxLength` bytes, the rest of the line skipped.
  std::string ReadLine(std::size_t maxLength = 255);
  // True when every LF of the file read ends a line (see TextReader::EndsLinesWithLf).
  bool EndsLinesWithLf();
  // Whether the bytes before the file's end are UTF-8, and of which kind.
  Utf8Kind Utf8Content();
  // True when the file's last line has its line end (a CR or an LF is the last byte before
  // the end, or the file is empty).
  bool EndsWithLineEnd();
  // The next byte, CR and LF included; 26 at the end of the file.
  std::uint8_t ReadChar();
  // The physical end, or a 26 (Ctrl-Z) as the next byte.
  bool AtEndOfFile();

  int WriteText(std::string_view text);
  int WriteLine(std::string_view text = {});  // adds CR LF
  // Pushes what was written to the disk (disk_sync.h), so a later rename cannot lose it.
  int Flush();
  // Closes; written text reaches the file at the latest here. Closing a closed file is a
  // failure (error 103), as on the old machine.
  int CloseFile();
  // Closes without reporting anything, for the paths that are already failing.
  void Abandon();

 private:
  // Clears the error; false with the error recorded when nothing is open for reading.
  bool ReadyForReading();
  int OpenWith(std::string_view name, ReadingRule rule);

  DosFiles& files_;
  TextReader reader_;              // the file open for reading
  std::FILE* stream_ = nullptr;  // the file open for writing
  std::string path_;
  // What the scan found in the file open for reading, once asked.
  std::optional<Utf8Kind> utf8Content_;
};

}  // namespace scrivo
