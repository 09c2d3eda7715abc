#pragma once
// The two ways a finished print job leaves the program as a whole: a file replaced in one
// step, or a job handed to the system's print spooler.

#include <string>
#include <string_view>
#include <vector>

#include "platform/child_watch.h"

namespace scrivo {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`. False, with `path` untouched and no temporary file left, when any step fails
// or `path` is something other than a regular file.
bool ReplaceFileWith(const std::string& path, std::string_view bytes);

// Runs the spooler (`lp` and its options; no shell) with `bytes` on its input and waits for
// it through `waiting`. What it writes on its output goes nowhere: the terminal belongs to the
// editor. True when it took the job; when it did not (or the user stopped it, which ends it),
// `complaint` receives the first line of its error stream.
bool SpoolJob(const std::vector<std::string>& spooler, std::string_view bytes, Waiting& waiting,
              std::string& complaint);

// Starts the spooler reading from a pipe for a job sent in pieces: the pipe's write end (it
// does not block: write it with WriteWatched), or -1 when it cannot start. `pid` receives the
// spooler's process and `errors` a nameless file that collects its error stream (-1 when none
// could be made), for SpoolerComplaint.
int StartSpoolerPipe(const std::vector<std::string>& spooler, int& pid, int& errors);

// The first line the spooler wrote on its error stream, without its end, or what kept it from
// starting; closes `errors`.
std::string SpoolerComplaint(int errors);

// Waits for the spooler to end; true when it took the job. One the user stops is ended.
bool WaitForSpooler(int pid, Waiting& waiting);

}  // namespace scrivo
