/*
 * Between Open and Close the document's change reports gather in recorded_, which Close packs into
 * a step at the back of undo_. Undo and Redo apply the newest step of one stack and move it to the
 * other. Whatever adds, removes or repacks a step must adjust held_ by its StepBytes, or the
 * memory bound drifts.
 */
#include "editor/undo_history.h"

#include <cassert>
#include <utility>

namespace scrivo {

namespace {

// The extra byte is the closing null: a heap capacity of 40 counts as 41.
std::size_t HeapBytes(const std::string& text) {
  // Short texts live inside the string itself.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t HeapBytes(const FileIdentity& files) {
  return HeapBytes(files.origin.name) + HeapBytes(files.origin.posixPath) +
         HeapBytes(files.origin.folder);
}

}  // namespace

std::size_t StepBytes(const UndoStep& step) {
  std::size_t bytes = sizeof(UndoStep) + step.changes.heapBytes();
  if (step.files) {
    // Both identities live in a separate allocation; sizeof(UndoStep) covers only the pointer to
    // it.
    bytes += sizeof(UndoStep::Files) + HeapBytes(step.files->before) + HeapBytes(step.files->after);
  }
  return bytes;
}

void UndoHistory::Open(ChangeRun run, const EditPlace& before, const FileIdentity& files) {
  assert(!open_);
  run_ = run;
  const bool goesOn = run != ChangeRun::kNone && run == lastRun_;
  // A run going on takes its step back out of undo_, bytes included, until Close returns it. Its
  // `before` and the marks in written_ stay, so one Undo reaches back to the run's first key.
  if (goesOn && !runAwaitsChange_ && !undo_.empty()) {
    held_ -= StepBytes(undo_.back());
    step_ = std::move(undo_.back());
    undo_.pop_back();
    if (!recordedIsNewest_) {
      recorded_.clear();
      step_.changes.UnpackInto(recorded_);
    }
  } else {
    step_ = UndoStep{};
    recorded_.clear();
    step_.before = goesOn && runAwaitsChange_ ? runStart_ : before;
    written_.reset();
  }
  runAwaitsChange_ = false;
  recordedIsNewest_ = false;
  // The caller may hand back filesAtOpen() itself, which needs no copy.
  if (&files != &filesAtOpen_) filesAtOpen_ = files;
  open_ = true;
}

void UndoHistory::Close(const EditPlace& after, const FileIdentity& files) {
  if (!open_) return;
  open_ = false;
  step_.after = after;
  if (!(files == filesAtOpen_)) {
    // A reopened step that already has files keeps its first `before`; only `after` moves on.
    if (!step_.files)
      step_.files = std::make_unique<UndoStep::Files>(UndoStep::Files{filesAtOpen_, files});
    step_.files->after = files;
  }
  step_.changes = PackedChanges::Pack(recorded_);
  if (!ChangesText(step_) && !step_.files) {
    // A run's first keys may change nothing (a blank typed over a blank, Backspace in column
    // 1); the step its later keys make still begins where the run began.
    lastRun_ = run_;
    runAwaitsChange_ = run_ != ChangeRun::kNone;
    runStart_ = step_.before;
    return;
  }
  // Steps to make again fit only the text they were taken back from, which has now changed.
  for (const UndoStep& dropped : redo_) held_ -= StepBytes(dropped);
  redo_.clear();
  held_ += StepBytes(step_);
  undo_.push_back(std::move(step_));
  step_ = UndoStep{};
  lastRun_ = run_;
  recordedIsNewest_ = true;
  LetOldestGo();
}

void UndoHistory::LetOldestGo() {
  while (held_ > bound_ && undo_.size() > 1) {
    held_ -= StepBytes(undo_.front());
    undo_.pop_front();
  }
}

const UndoStep* UndoHistory::Undo(Document& document) {
  assert(!open_);
  // Otherwise the next typed key could join the older step now at the back of undo_.
  EndRun();
  if (undo_.empty()) return nullptr;
  UndoStep& step = undo_.back();
  Apply(step, document, true);
  redo_.push_back(std::move(step));
  undo_.pop_back();
  // The pointer leads into the stack itself, so use it before the history changes again.
  return &redo_.back();
}

const UndoStep* UndoHistory::Redo(Document& document) {
  assert(!open_);
  EndRun();
  if (redo_.empty()) return nullptr;
  UndoStep& step = redo_.back();
  Apply(step, document, false);
  undo_.push_back(std::move(step));
  redo_.pop_back();
  return &undo_.back();
}

// The texts a step keeps change places with the lines' own, so the step's memory stays about
// the same; it is counted again.
void UndoHistory::Apply(UndoStep& step, Document& document, bool takingBack) {
  recordedIsNewest_ = false;
  recorded_.clear();
  step.changes.UnpackInto(recorded_);
  if (takingBack) {
    // Newest first, because a change's line numbers hold for the text as it stood then: lines
    // moved after a write must move back before that write is undone.
    for (auto change = recorded_.rbegin(); change != recorded_.rend(); ++change) {
      document.TakeBack(*change);
    }
  } else {
    for (LineChange& change : recorded_) document.MakeAgain(change);
  }
  held_ -= StepBytes(step);
  step.changes = PackedChanges::Pack(recorded_);
  held_ += StepBytes(step);
}

void UndoHistory::LineWritten(int n, const LineText& before) {
  if (!open_ || written_.test(static_cast<std::size_t>(n))) return;
  written_.set(static_cast<std::size_t>(n));
  recorded_.push_back(LineChange{LineChange::Kind::kWritten, static_cast<std::int16_t>(n),
                                 static_cast<std::int16_t>(n), before});
}

void UndoHistory::EndMoved() {
  if (open_) step_.endMoved = true;
}

void UndoHistory::LinesMoved(LineChange::Kind kind, int first, int last,
                             const LineText& overwritten) {
  if (!open_) return;
  // After a move a number may name another line, so the next write to it must be recorded again.
  written_.reset();
  recorded_.push_back(LineChange{kind, static_cast<std::int16_t>(first),
                                 static_cast<std::int16_t>(last), overwritten});
}

}  // namespace scrivo
