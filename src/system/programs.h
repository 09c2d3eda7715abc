#pragma once
// Starting another program and waiting for it, the way DOS's EXEC did: no shell, the
// command tail split into words, the current directory of DosFiles as the child's.

#include <functional>
#include <string_view>

#include "system/dos_files.h"

namespace scrivo {

class Programs {
 public:
  explicit Programs(DosFiles& files) : files_(files) {}

  // Runs the program (a DOS name, resolved through DosFiles) with the command tail (a text
  // beginning with a blank, split into words at blanks) and waits for it.
  void RunProgram(std::string_view program, std::string_view tail);
  // Where the program's screen output goes, its line ends made CR LF. Without a sink the
  // program shares the editor's own streams.
  void SetOutputSink(std::function<void(std::string_view)> sink) { outputSink_ = std::move(sink); }
  // 0, 2 (the program was not found) or 8 (it could not be started for lack of memory).
  int DosError() const { return dosError_; }
  // Non-zero when the program ended with an error (or by a signal).
  int ChildExitCode() const { return exitCode_; }

 private:
  DosFiles& files_;
  std::function<void(std::string_view)> outputSink_;
  int dosError_ = 0;
  int exitCode_ = 0;
};

}  // namespace scrivo
