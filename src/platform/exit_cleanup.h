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

// Makes this process the subreaper of everything it starts (PR_SET_CHILD_SUBREAPER): a
// program's descendant that leaves its group and outlives it (`setsid sleep &`) becomes a
// child of the editor's instead of init's, where EndOrphans finds it. The editor calls it once
// at its start; a process that never does leaves such descendants to the system.
void AdoptOrphans();

// Ends every child of this process that is not a noted one: descendants of the programs it
// ran, adopted when their parents ended (SIGTERM to each and its group, a moment, then
// SIGKILL; their own children, adopted in turn, likewise). Does nothing unless AdoptOrphans
// was called, and nothing when no program was started since the last time (unless `always`).
// Needs /proc (the children of a process are listed there).
void EndOrphans(bool always = false);

// Ends every child still noted (SIGTERM to its group, a moment, then SIGKILL), then every
// adopted descendant (EndOrphans), and removes every work file still noted. For the ways
// out; calling it again does nothing more.
void EndEverything();

// How many children and work files are noted, for tests.
int ChildrenNoted();
int WorkFilesNoted();

}  // namespace scrivo::exit_cleanup
