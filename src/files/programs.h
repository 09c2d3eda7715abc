#pragma once
// Starting another program and waiting for it, the way DOS's EXEC did: no shell, the
// command tail split into words, the current directory of DosFiles as the child's.

#include <functional>
#include <string_view>

#include "files/dos_files.h"

namespace scrivo {

class WaitWatch;

class Programs {
 public:
  explicit Programs(DosFiles& files) : files_(files) {}

  enum class Trust {
    kAsFound,  // whatever file the name leads to
    kTrusted,  // only a file that Trusted() accepts; anything else is refused (error 5)
  };

  // Runs the program (a DOS name, resolved through DosFiles) with the command tail (a text
  // beginning with a blank, split into words at blanks) and waits for it. A program that
  // runs long is shown through the watch, and Esc there ends it (Stopped()). Unless it lies
  // in a system folder (root's, that nobody else may write), the file is opened once, checked
  // and run through that descriptor: whoever may write its folder cannot put another file
  // under the name between the check and the start.
  void RunProgram(std::string_view program, std::string_view tail, Trust trust = Trust::kAsFound);
  // Whether the program is one the user can trust to run from where it lies: a plain file
  // (not a link) of the user's or root's that nobody else may write. False when there is no
  // such file.
  bool Trusted(std::string_view program) const;
  // What a long run shows and how the user stops it; nullptr: nothing, and no stop.
  void SetWatch(WaitWatch* watch) { watch_ = watch; }
  // Where the program's screen output goes, its line ends made CR LF. Without a sink the
  // program shares the editor's own streams.
  void SetOutputSink(std::function<void(std::string_view)> sink) { outputSink_ = std::move(sink); }
  // 0, 2 (the program was not found), 5 (a program to be trusted was not) or 8 (it could not
  // be started for lack of memory).
  int DosError() const { return dosError_; }
  // Non-zero when the program ended with an error (or by a signal).
  int ChildExitCode() const { return exitCode_; }
  // The user stopped the program before it ended (ChildExitCode is then non-zero too).
  bool Stopped() const { return stopped_; }

 private:
  DosFiles& files_;
  std::function<void(std::string_view)> outputSink_;
  WaitWatch* watch_ = nullptr;
  int dosError_ = 0;
  int exitCode_ = 0;
  bool stopped_ = false;
};

}  // namespace scrivo
