#pragma once
// The document: a fixed table of 500 lines, the cursor's line, the last line that counts and
// the marked block. Its text changes only through the operations below, which keep the block
// marks and lastLine right for every change, so that the commands never repeat those rules
// and a record of changes has one place to look.

#include <sys/types.h>

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document_format.h"
#include "editor/line_change.h"

namespace scrivo {

// The real file the document was read from or last saved to, under the name it had then
// (documents/file_origin.h says when a save under that name writes it).
struct FileOrigin {
  std::string name;       // as the user saw it: LETTER~2.SCV, docs\NOTES.TXT
  std::string posixPath;  // the file itself
  std::string folder;     // the current folder of that moment (POSIX)
  // What the name held then, so that a save can tell that another file took its place: the
  // file's device and inode (both 0 when not known) and whether the name was a link.
  dev_t device = 0;
  ino_t inode = 0;
  bool nameWasLink = false;
  friend bool operator==(const FileOrigin&, const FileOrigin&) = default;
};

// What the reading rules left out of the file the document was read from, so that no save
// writes the shorter text over that file without asking. Kept until the next Get or Reset.
struct FileCut {
  // The file read (both 0: nothing was cut).
  dev_t device = 0;
  ino_t inode = 0;
  // Lines holding text behind the last line loaded: behind line 497, or behind a 26.
  int linesLeftOut = 0;
  bool atLeast = false;  // the reading stopped before the file's end: there are more
  bool atEndMark = false;  // a 26 stood before the end, with text behind it
  int linesShortened = 0;  // lines cut to the window's width
  bool any() const { return linesLeftOut > 0 || linesShortened > 0; }
  friend bool operator==(const FileCut&, const FileCut&) = default;
};

// The marked block of whole lines; 0 where a mark is not set. Marks may lie below lastLine
// (Reset keeps them) but always name a line of the table.
struct BlockMarks {
  int blockBegin = 0;
  int blockEnd = 0;
  friend bool operator==(const BlockMarks&, const BlockMarks&) = default;
};

class Document {
 public:
  int currentLine = 1;
  int lastLine = 1;
  BlockMarks block;
  DocumentFormat format;  // of the file it was read from, until the next Get or Reset
  FileOrigin origin;
  FileEnding fileEnding;  // of that file, when its format is not Scrivo's own
  FileCut cut;            // of the file it was read from

  // Lines 0..500; line 0 is never used and always empty.
  const LineText& line(int n) const {
    assert(n >= 0 && n <= kDocumentLines);
    return lines_[static_cast<std::size_t>(n)];
  }

  // Empties all 500 lines; lastLine and currentLine go back to 1, the marks stay.
  void Clear();
  // Clear, then the given lines from line 1 on (at most 500); lastLine and currentLine end
  // on the line behind the last one given.
  void Load(const std::vector<std::string>& texts);
  // Any line of the table gets a new text; nothing else changes.
  void ReplaceLine(int n, std::string_view text);
  // Line n keeps `above`, a new line n+1 holding `below` comes under it and the lines below
  // move down one; the marks follow the lines. lastLine first settles for the line the cursor
  // goes on to (the new one, or line n from line 497 on, where the cursor cannot step down),
  // but not below where it stood, then counts the new line.
  void SplitLine(int n, std::string_view above, std::string_view below);
  // Line n, filled with blanks up to `column` (or cut there), takes the text of line n+1,
  // which is then deleted.
  void JoinLines(int n, int column);
  // Removes line n, the lines below it moving up one and the marks with them; a mark on the
  // removed line moves to the line above, and a block whose end falls before its beginning
  // is unmarked. lastLine shrinks at the next SettleLastLine.
  void DeleteLine(int n);
  // Lowers lastLine to at most two lines below the last line with text, never below 3 once
  // above it, never below currentLine.
  void SettleLastLine();
  // Sets the end of the text, as a memo header does below its "Subject:" line.
  void EndAt(int n);

  // Every change of a line's text or place from now on is told to `sink` (none: nullptr).
  void ReportChangesTo(LineChangeSink* sink) { sink_ = sink; }
  // Takes a reported change back, or makes it again after it was taken back; neither is
  // reported. Changes are taken back newest first and made again oldest first.
  void TakeBack(LineChange& change);
  void MakeAgain(LineChange& change);

  // Counts the changes of the text, those taken back and made again included, so that a
  // copy made of it knows whether it still holds the text as it stands.
  std::uint64_t changeCount() const { return changes_; }
  // The text as it stands is the one in its file: read from it, or written to it whole.
  void MarkStored() { storedAt_ = changes_; }
  bool ChangedSinceStored() const { return changes_ != storedAt_; }

 private:
  void Write(int n, std::string_view text);
  void OpenGapAfter(int n);
  void ShiftMarksForInsertAfter(int n);
  void ShiftMarksForDeleteOf(int n);
  void DropCrossedMarks();
  int SettledLastLine(int lowest) const;

  std::array<LineText, kDocumentLines + 1> lines_{};
  LineChangeSink* sink_ = nullptr;
  std::uint64_t changes_ = 0;
  std::uint64_t storedAt_ = 0;
};

bool LineInBlock(const Document& document, int line);

}  // namespace scrivo
