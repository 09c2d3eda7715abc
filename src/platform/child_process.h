#pragma once
// Starting a child process without a shell and waiting for it: the ground under
// RunningProgram (running_program.h), through which the program runs others.

#include <string>
#include <vector>

namespace scrivo {

// Where the child's standard streams go: a descriptor of the parent, or -1 to share the
// parent's own.
struct ChildStreams {
  int input = -1;
  int output = -1;
  int errors = -1;
};

struct StartedChild {
  int pid = -1;   // the child, when it started
  int error = 0;  // the errno that kept it from starting
};

// Runs argv[0] (looked up along PATH when it holds no "/") with these words in `directory`,
// in a process group of its own that the exit paths end should the program end first.
// The child's start is reported truthfully: a program that cannot be executed gives its
// errno here, not a child that exits at once.
// With `image` (an open descriptor of the program's file, checked by the caller), that very
// file is run (as /proc/self/fd/N) and argv[0] is only its name: a file put under the name
// since the check is never the one that runs. The descriptor is left open in the program
// alone, so that an interpreter can read a script through it.
StartedChild StartChild(const std::vector<std::string>& argv, const std::string& directory,
                        ChildStreams streams, int image = -1);

}  // namespace scrivo
