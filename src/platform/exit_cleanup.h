#pragma once
// What every way out of the program undoes, Quit, a signal and a crash alike: the programs
// it started that still run are ended, and the work files it made are removed. Everything
// here may be called from a signal handler: fixed tables, no allocation, only
// async-signal-safe calls.

#include <chrono>
#include <functional>

namespace scrivo::exit_cleanup {

// The editor is ending and should do so within a second: a child has this long after
// SIGTERM, and as long again to be gone after SIGKILL.
inline constexpr std::chrono::milliseconds kGraceAtExit{300};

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

// Runs `work` with the subreaper set aside: a descendant whose parent ends meanwhile goes to
// the system, not to the editor, so that no EndOrphans finds it. For a program that leaves a
// process behind on purpose, which must outlive the editor (a clipboard program's keeper,
// which serves the copied text until another takes the clipboard). Not for a signal handler.
void LeavingOrphansToSystem(const std::function<void()>& work);

// Ends every child of this process that is not a noted one: descendants of the programs it
// ran, adopted when their parents ended (SIGTERM to each and its group, the grace, then
// SIGKILL; their own children, adopted in turn, likewise). Does nothing unless AdoptOrphans
// was called, and nothing when no program was started since the last time (unless `always`).
// Needs /proc (the children of a process are listed there).
void EndOrphans(bool always = false);

// Ends every child still noted (SIGTERM to its group, the grace, then SIGKILL), then every
// adopted descendant (EndOrphans), and removes every work file still noted. For the ways
// out; calling it again does nothing more.
void EndEverything();
// The grace of EndEverything (kGraceAtExit unless set; a test of it sets a short one).
// Not for a signal handler.
void SetGraceAtExit(std::chrono::milliseconds grace);

// How many children and work files are noted, for tests.
int ChildrenNoted();
int WorkFilesNoted();

}  // namespace scrivo::exit_cleanup
