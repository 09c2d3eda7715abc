// Reading a document file into the Document, and the load's warnings.

#include "documents/document_file.h"

#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/editing_screen.h"

namespace scrivo {

namespace {

struct FileLines {
  std::vector<std::string> lines;
  bool textLeftUnread = false;  // lines with text behind the last line that fits
};

// Reads the whole file before the Document is touched: a read error still ends the program,
// but the emergency copy then saves the user's work instead of half a file.
FileLines ReadAllLines(EditorState& state) {
  FileLines read;
  std::vector<std::string>& lines = read.lines;
  TextFile& file = state.toolkit.workFile();
  DosFiles& files = state.machine.files();
  {
    UncheckedIo unchecked(files);
    auto failIfReadFailed = [&] {
      if (files.LastIoError() == 0) return;
      file.Abandon();
      state.machine.RunTimeError(dos_error::kReadFault);
    };
    for (;;) {
      bool atEnd = file.AtEndOfFile();
      failIfReadFailed();
      if (atEnd) break;
      std::string line = file.ReadLine(kLineLength);
      failIfReadFailed();
      if (lines.size() < static_cast<std::size_t>(kLastLoadableLine)) {
        lines.push_back(std::move(line));
      } else if (!line.empty()) {
        // Empty lines behind a full document (a save keeps one after the text) lose nothing.
        read.textLeftUnread = true;
        break;
      }
    }
  }
  file.CloseFile();
  return read;
}

}  // namespace

void ReadDocumentFile(EditorState& state) {
  FileLines read = ReadAllLines(state);
  state.lineLimitReached = read.textLeftUnread;
  state.spelling.spellChecked = 0;
  ClearDocument(state);
  state.document.lastLine = 1;
  state.document.currentLine = 1;
  const std::size_t width = static_cast<std::size_t>(state.geometry.textWidth);
  for (std::string& text : read.lines) {
    if (text.size() > width) {
      text.resize(width);
      state.linesTruncated = true;
    }
    state.line(state.document.currentLine) = text;
    ++state.document.lastLine;
    ++state.document.currentLine;
  }
}

void FinishDocumentLoad(EditorState& state, bool fileRead) {
  if (fileRead) {
    RedrawText(state);
    ShowCurrentFile(state);
  }
  if (state.lineLimitReached) ShowBufferLimit(state, BufferLimitKind::kTooManyLines);
  if (state.linesTruncated) ShowBufferLimit(state, BufferLimitKind::kLinesTruncated);
  UpdateStatus(state);
}

void LoadStartupFile(EditorState& state) {
  state.lineLimitReached = false;
  state.linesTruncated = false;
  state.block.blockBegin = 0;
  state.block.blockEnd = 0;
  ReadDocumentFile(state);
  FinishDocumentLoad(state, true);
}

}  // namespace scrivo
