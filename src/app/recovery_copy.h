#pragma once
// The recovery copy: while the document holds changes that are in no file, a copy of it is
// kept in the user's state folder (files/user_state_folder.h), so that what no signal
// handler sees (kill -9, the out-of-memory killer, a power cut) loses at most the last
// seconds of typing. It is written only while the program waits for a key (Machine's idle
// work: after a quiet while, or now and then during steady typing), with the safe replace,
// and removed once the document is in its file again, empty, or the program quits.
//
// A copy is one file "recover-<file>-<process>" per document and process: a header that
// names the process (its stamp), the moment it was written, the Current File and the file
// it stands for, then the document's lines in code page 437, each ended by CR LF.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/process_stamp.h"

namespace scrivo {

// The file a document's copy stands for: the file it was read from or saved to, else its
// name in the current folder; empty for a document without a name.
std::string RecoveryPathOf(const EditorState& state);

// One copy as read back from its file.
struct RecoveryRecord {
  std::string file;  // the copy's own file
  ProcessStamp writer;
  timespec written{};       // by the system's clock
  ClockReading writtenAt;   // by the editor's clock, as the user is shown it
  std::string currentFileName;
  std::string path;  // RecoveryPathOf when written
  std::vector<std::string> lines;
};

// The copy in `bytes` (the contents of a copy file), or nothing when they are not one.
std::optional<RecoveryRecord> ParseRecoveryCopy(std::string_view bytes);
// The bytes of a copy file.
std::string FormatRecoveryCopy(const RecoveryRecord& record);

class RecoveryCopy {
 public:
  // Finds (and makes) the state folder; without one no copy is ever written or looked for.
  explicit RecoveryCopy(EditorState& state);
  // Takes the idle work back from the machine; the copy stays.
  ~RecoveryCopy();

  // Gives the machine the idle work that keeps the copy.
  void StartKeeping();
  // What the idle work has to do, and doing it.
  IdleNeed Need() const;
  void Keep();
  // Writes the copy now; true when written.
  bool Write();
  // Removes this process's copy (the program quits, or the document is in its file).
  void Remove();

  // The copies of other processes for the file `path` (empty: for documents without a
  // name), newest first.
  std::vector<RecoveryRecord> CopiesFor(const std::string& path) const;

  const std::string& folder() const { return folder_; }
  // This process's copy, empty while it has none.
  const std::string& file() const { return file_; }

  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

 private:
  bool HoldsUnsavedText() const;
  std::string FileNameFor(const std::string& path) const;

  EditorState& state_;
  std::string folder_;
  ProcessStamp own_;
  std::string file_;
  std::uint64_t copiedChange_ = 0;  // the document's changeCount that file_ holds
};

}  // namespace scrivo
