#pragma once
// A text file variable: bound to a DOS name, opened for reading or writing, read by line or
// by character, written by text. Every failure goes through DosFiles::Fail, so it ends the
// program unless the caller holds an UncheckedIo and reads LastIoError itself.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/utf8_cp437.h"

namespace scrivo {

// What a file opened for reading must be besides a plain file (never a folder, a pipe or a
// device).
enum class ReadingRule {
  kAnyPlainFile,  // a document, a word list: a link to a plain file is fine
  kOwnWorkFile,   // not a link, and the user's own
};

class TextFile {
 public:
  explicit TextFile(DosFiles& files);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opening an open file closes it first. False (and a recorded error) when it failed.
  bool OpenForReading(std::string_view name);
  // Opens one of the program's work files: never through a link, and only a plain file of
  // the user's (see work_file.h).
  bool OpenWorkFileForReading(std::string_view name);
  bool OpenForWriting(std::string_view name);  // a new or emptied file
  bool OpenForAppend(std::string_view name);
  // Creates the file for writing only when nothing of that name exists yet, not even a link,
  // so that a shared folder such as /tmp cannot steer the writing to another file. False when
  // the name is taken (`nameTaken` then true) or the file cannot be made.
  bool CreateNewForWriting(std::string_view name, bool& nameTaken);
  // Writes from now on into `fd`, a file already open for writing (which this then owns),
  // known by `posixPath`. False (and the fd closed) when it cannot.
  bool AdoptForWriting(int fd, std::string_view posixPath);
  // The open file's descriptor, -1 when none is open.
  int descriptor() const;
  bool isOpen() const { return stream_ != nullptr; }
  const std::string& posixPath() const { return path_; }

  // A line up to CR (an LF right after it is skipped; a lone LF is an ordinary character),
  // at most `maxLength` bytes, the rest of the line skipped. Stops at the end or at 26. In a
  // file of LF line ends (see EndsLinesWithLf) every LF ends a line.
  std::string ReadLine(std::size_t maxLength = 255);
  // True when the file read holds LF bytes and no CR before its end, as files made on POSIX
  // do. A file holding any CR keeps the old rules, byte for byte.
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

  bool WriteText(std::string_view text);
  bool WriteLine(std::string_view text = {});  // adds CR LF
  // Pushes what was written to the disk (fsync), so a later rename cannot lose it.
  bool Flush();
  // Closes; written text reaches the file at the latest here. Closing a closed file is a
  // failure (error 103), as on the old machine.
  bool CloseFile();
  // Closes without reporting anything, for the paths that are already failing.
  void Abandon();

 private:
  int PeekByte();
  bool ScanFromStart(const std::function<bool(std::string_view)>& visit);
  bool OpenWith(std::string_view name, const char* how, bool forWriting,
                ReadingRule rule = ReadingRule::kAnyPlainFile);

  DosFiles& files_;
  std::FILE* stream_ = nullptr;
  std::string path_;
  bool writing_ = false;
  // What the scans found in the file open for reading, once asked.
  std::optional<bool> lfLineEnds_;
  std::optional<Utf8Kind> utf8Content_;
};

}  // namespace scrivo
