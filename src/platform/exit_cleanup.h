#pragma once
// What every way out of the program undoes, Quit, a signal and a crash alike: the programs
// it started that still run are ended, and the work files it made are removed. Everything
// here may be called from a signal handler: fixed tables, no allocation, only
// async-signal-safe calls.

namespace scrivo::exit_cleanup {

// A child was started in a process group of its own (the group has the child's id).
void NoteChildStarted(int pid);
// The child has ended and was waited for.
void NoteChildEnded(int pid);

// A work file the program made, by its full POSIX path, and its removal by the program.
// A path longer than the table's entries is not kept (and not removed at the end).
void NoteWorkFile(const char* path);
void ForgetWorkFile(const char* path);

// Ends every child still noted (SIGTERM to its group, a moment, then SIGKILL) and removes
// every work file still noted. For the ways out; calling it again does nothing more.
void EndEverything();

// How many children and work files are noted, for tests.
int ChildrenNoted();
int WorkFilesNoted();

}  // namespace scrivo::exit_cleanup
