#pragma once
// The record of changes that Ctrl/Z takes back and Alt/Y makes again: one step per command
// (a run of typed characters, of Del or of Backspace is one step), each holding the lines its
// changes wrote over as the Document reported them, never a copy of the document, and where
// the editor stood before and after it. The history holds at most `bound` bytes and lets the
// oldest steps go first; the newest step stays, however large.

#include <bitset>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "editor/document.h"
#include "editor/packed_changes.h"

namespace scrivo {

// The keys whose repeats make one step together.
enum class ChangeRun : std::uint8_t { kNone, kTyping, kDeleting, kBackspacing };

// Where the editor stood, besides the text. Every value is a line of the table, a column of a
// line or a row of the screen, so a short number holds it: the history keeps two per step.
struct EditPlace {
  std::int16_t currentLine = 1;
  std::int16_t lastLine = 1;
  std::int16_t cursorColumn = 1;
  std::int16_t cursorRow = 1;
  std::int16_t blockBegin = 0;
  std::int16_t blockEnd = 0;
  friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// Which file the document is: a Get and a Reset change it.
struct FileIdentity {
  Text<81> currentFileName;
  DocumentFormat format;
  FileOrigin origin;
  FileEnding fileEnding;
  FileCut cut;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct UndoStep {
  struct Files {
    FileIdentity before, after;
  };
  EditPlace before, after;
  PackedChanges changes;         // in the order they were made
  bool endMoved = false;         // lastLine moved with the text, perhaps with no line written
  std::unique_ptr<Files> files;  // only for a step that changed them
};

class UndoHistory final : public LineChangeSink {
 public:
  static constexpr std::size_t kBound = 256 * 1024;

  explicit UndoHistory(std::size_t bound = kBound) : bound_(bound) {}

  // Begins to record a step, or goes on with the newest one when the key before began the
  // same run and no other key came between.
  void Open(ChangeRun run, const EditPlace& before, const FileIdentity& files);
  // Ends the step. One that changed no line and no file identity is no step; one that did
  // lets go of the steps there were to make again.
  void Close(const EditPlace& after, const FileIdentity& files);
  bool recording() const { return open_; }
  // The file identity the last Open was given.
  const FileIdentity& filesAtOpen() const { return filesAtOpen_; }
  // The document is now this file without a change of its text (it was saved under it): the
  // step under way begins from it, so that the new name alone makes no step.
  void AdoptFiles(const FileIdentity& files) { filesAtOpen_ = files; }
  // The next key begins a step of its own, whatever it is.
  void EndRun() {
    lastRun_ = ChangeRun::kNone;
    runAwaitsChange_ = false;
  }

  // Takes the newest step back on the document's lines and returns it, for the place and
  // the file to go back to (its `before`); nullptr when there is nothing to take back.
  const UndoStep* Undo(Document& document);
  // Makes the step taken back last again and returns it (go to its `after`), or nullptr.
  const UndoStep* Redo(Document& document);

  std::size_t stepsToUndo() const { return undo_.size(); }
  std::size_t stepsToRedo() const { return redo_.size(); }
  std::size_t bytesHeld() const { return held_; }
  std::size_t bound() const { return bound_; }

  void LineWritten(int n, const LineText& before) override;
  void LinesMoved(LineChange::Kind kind, int first, int last, const LineText& overwritten) override;
  void EndMoved() override;

 private:
  void LetOldestGo();
  // Takes the step's changes back (or makes them again) and keeps, for each line written,
  // the text it had before that.
  void Apply(UndoStep& step, Document& document, bool takingBack);

  std::deque<UndoStep> undo_;
  std::vector<UndoStep> redo_;
  std::size_t held_ = 0;  // the bytes of both
  std::size_t bound_;

  UndoStep step_;  // while open, its changes in recorded_
  std::vector<LineChange> recorded_;
  // recorded_ still holds the changes of undo_.back() as they were packed, so that a run going
  // on need not unpack them again at each key.
  bool recordedIsNewest_ = false;
  bool open_ = false;
  ChangeRun run_ = ChangeRun::kNone;
  // The run the last key began or went on with: its step is undo_.back(), or, while none of
  // its keys has changed anything yet, a step still to begin at runStart_.
  ChangeRun lastRun_ = ChangeRun::kNone;
  bool runAwaitsChange_ = false;
  EditPlace runStart_;
  FileIdentity filesAtOpen_;
  // Lines the open step has already kept the text of since its last move: their first text
  // in the step is all it needs.
  std::bitset<kDocumentLines + 1> written_;
};

// The step changed the text: its lines, or where the text ends.
inline bool ChangesText(const UndoStep& step) { return !step.changes.empty() || step.endMoved; }

// The memory a step takes.
std::size_t StepBytes(const UndoStep& step);

}  // namespace scrivo
