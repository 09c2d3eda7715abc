// Reading a document file into the Document, and the load's warnings.

#include "documents/document_file.h"

#include <string>
#include <vector>

#include "documents/file_cut.h"
#include "documents/file_origin.h"
#include "documents/unshowable_characters.h"
#include "editor/buffer_limit.h"
#include "editor/editing_screen.h"
#include "files/utf8_cp437.h"

namespace scrivo {

namespace {

struct FileLines {
  std::vector<std::string> lines;
  // Lines with text behind the last line that fits, before any 26, and behind a 26.
  int leftOutPastLimit = 0;
  int leftOutPastEndMark = 0;
  bool unreadRest = false;  // the reading stopped before the file's end
};

// Counts the lines the document does not take: only lines with text count, so that the empty
// lines behind a full document (a save keeps one after the text) or behind a 26 lose nothing.
class LeftOutLines {
 public:
  void Add(std::string_view line) {
    ++pending_;
    if (!line.empty()) {
      counted_ += pending_;
      pending_ = 0;
    }
  }
  int counted() const { return counted_; }

 private:
  int pending_ = 0;
  int counted_ = 0;
};

// Reads the whole file before the Document is touched: a read error still ends the program,
// but the emergency copy then saves the user's work instead of half a file. What lies behind
// the lines that fit, and behind a 26, is read only to be counted.
FileLines ReadAllLines(EditorState& state, TextFile& file, std::size_t lineBytes) {
  FileLines read;
  std::vector<std::string>& lines = read.lines;
  LeftOutLines pastLimit;
  LeftOutLines pastEndMark;
  DosFiles& files = state.files;
  {
    UncheckedIo unchecked(files);
    auto failIfReadFailed = [&] {
      if (files.LastIoError() == 0) return;
      file.Abandon();
      state.machine.RunTimeError(dos_error::kReadFault);
    };
    bool pastMark = false;
    for (;;) {
      bool atEnd = file.AtEndOfFile();
      failIfReadFailed();
      if (atEnd && file.reader().SkipEndOfFileByte()) {
        pastMark = true;
        continue;
      }
      if (atEnd) break;
      std::string line = file.ReadLine(lineBytes);
      failIfReadFailed();
      if (pastMark) {
        pastEndMark.Add(line);
      } else if (lines.size() < static_cast<std::size_t>(kLastLoadableLine)) {
        lines.push_back(std::move(line));
      } else {
        pastLimit.Add(line);
      }
    }
  }
  read.leftOutPastLimit = pastLimit.counted();
  read.leftOutPastEndMark = pastEndMark.counted();
  read.unreadRest = file.reader().cutShort();
  file.CloseFile();
  return read;
}

// Replaces the Document with the lines read, cut to the window's width; the number of lines
// cut.
int StoreLines(EditorState& state, FileLines& read) {
  state.lineLimitReached = read.leftOutPastLimit > 0;
  ++state.textGeneration;
  const std::size_t width = static_cast<std::size_t>(state.geometry.textWidth);
  int shortened = 0;
  for (std::string& text : read.lines) {
    if (text.size() > width) {
      text.resize(width);
      ++shortened;
    }
  }
  if (shortened > 0) state.linesTruncated = true;
  state.document.Load(read.lines);
  return shortened;
}

// What the reading rules left out of the file `held`.
FileCut CutOf(const FileLines& read, int shortened, HeldFile held) {
  FileCut cut;
  cut.linesLeftOut = read.leftOutPastLimit + read.leftOutPastEndMark;
  cut.atEndMark = read.leftOutPastEndMark > 0;
  // Whatever stands behind the reading's reach is at least one line more.
  cut.atLeast = read.unreadRest;
  if (cut.atLeast) ++cut.linesLeftOut;
  cut.linesShortened = shortened;
  if (cut.any()) {
    cut.device = held.device;
    cut.inode = held.inode;
  }
  return cut;
}

// The file is still open, unread; the empty lines at its end are counted once it is read.
FileEnding EndingOf(TextFile& file) { return FileEnding{0, file.EndsWithLineEnd()}; }

void CountEmptyLinesAtTheEnd(FileEnding& ending, const std::vector<std::string>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend() && line->empty(); ++line) {
    ++ending.emptyLines;
  }
}

DocumentFormat FormatOf(TextFile& file) {
  DocumentFormat format;
  if (file.EndsLinesWithLf()) format.lineEnds = LineEnds::kLf;
  switch (file.Utf8Content()) {
    case Utf8Kind::kCp437Glyphs: format.encoding = TextEncoding::kUtf8; break;
    case Utf8Kind::kBeyondCp437: format.encoding = TextEncoding::kUnshowableUtf8; break;
    case Utf8Kind::kNotUtf8: break;
  }
  return format;
}

// Every glyph of code page 437 takes at most three bytes of UTF-8.
constexpr std::size_t kUtf8LineBytes = 3 * kLineLength;

}  // namespace

void ReadDocumentFile(EditorState& state, TextFile& file) {
  FileLines read = ReadAllLines(state, file, kLineLength);
  StoreLines(state, read);
}

void ReadDocumentInItsFormat(EditorState& state, TextFile& file) {
  const DocumentFormat format = FormatOf(file);
  FileEnding ending = EndingOf(file);
  const bool converting = format.encoding == TextEncoding::kUtf8;
  const HeldFile held = FileOpenIn(file);
  FileLines read = ReadAllLines(state, file, converting ? kUtf8LineBytes : kLineLength);
  if (converting) {
    // A line's first 81 characters lie within its first 243 bytes; what is cut off after
    // them is dropped with the rest of the line.
    for (std::string& text : read.lines) {
      text = Cp437FromUtf8(text);
      if (text.size() > static_cast<std::size_t>(kLineLength)) text.resize(kLineLength);
    }
  }
  CountEmptyLinesAtTheEnd(ending, read.lines);
  const int shortened = StoreLines(state, read);
  state.document.format = format;
  state.document.fileEnding = ending;
  state.document.cut = CutOf(read, shortened, held);
}

void FinishDocumentLoad(EditorState& state, bool fileRead) {
  if (fileRead) {
    RedrawText(state);
    ShowCurrentFile(state);
  }
  if (state.lineLimitReached) ShowBufferLimit(state, BufferLimitKind::kTooManyLines);
  if (state.linesTruncated) ShowBufferLimit(state, BufferLimitKind::kLinesTruncated);
  // The line limit's warning counts the lines it left out; a 26 or the reading's reach can
  // leave some out without it.
  if (fileRead && state.document.cut.linesLeftOut > 0 && !state.lineLimitReached) {
    ShowFileCutShort(state);
  }
  if (fileRead && state.document.format.encoding == TextEncoding::kUnshowableUtf8) {
    // The name is forgotten, so that no save writes over the file without being asked to.
    ShowUnshowableCharacters(state);
    state.currentFileName.clear();
    ShowCurrentFile(state);
  }
  UpdateStatus(state);
}

void LoadStartupFile(EditorState& state, TextFile& startupFile) {
  state.lineLimitReached = false;
  state.linesTruncated = false;
  state.document.block.blockBegin = 0;
  state.document.block.blockEnd = 0;
  const HeldFile held = FileOpenIn(startupFile);
  ReadDocumentInItsFormat(state, startupFile);
  // The start-up file was opened a moment ago under this name: it is the file it names now.
  const FileOfName file(state, state.currentFileName.str());
  RememberOrigin(state, state.currentFileName.str(), file.posixPath(), held);
  FinishDocumentLoad(state, true);
}

}  // namespace scrivo
