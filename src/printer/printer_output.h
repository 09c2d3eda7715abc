#pragma once
// The two ways a finished print job leaves the program as a whole: a file replaced in one
// step, or a job handed to the system's print spooler.

#include <string>
#include <string_view>
#include <vector>

#include "platform/child_watch.h"
#include "platform/running_program.h"
#include "platform/unique_fd.h"

namespace scrivo {

// Replaces the file `path` stands for with `bytes` (ReplaceFile, file_replace.h: a link's
// file is replaced, the mode kept, the bytes on the disk before the rename). False, with
// `path` untouched and no temporary file left, when any step fails or `path` is something
// other than a regular file.
bool ReplaceFileWith(const std::string& path, std::string_view bytes,
                     std::string* failure = nullptr);

// Why the printer cannot write the file `path`: another user's link stands under its name
// (owned_links.h). Empty when nothing is known against it.
std::string ForeignLinkComplaint(const std::string& path);

// Opens the file or device `path` for the raw bytes of a job, appending, without waiting:
// through a link only when owned_links.h trusts it. -1 when it cannot, `failure` then saying
// why when a link was refused.
int OpenRawDestination(const std::string& path, std::string& failure);

// Runs the spooler (`lp` and its options; no shell) with `bytes` on its input and waits for
// it through `waiting`. What it writes on its output goes nowhere: the terminal belongs to the
// editor. True when it took the job; when it did not (or the user stopped it, which ends it),
// `complaint` receives the first line of its error stream.
bool SpoolJob(const std::vector<std::string>& spooler, std::string_view bytes, Waiting& waiting,
              std::string& complaint);

// The spooler reading a job sent in pieces from a pipe (lp.input(), which does not block:
// write it with WriteWatched), and the nameless file that collects its error stream, for
// SpoolerComplaint (nothing held when none could be made).
struct SpoolerPipe {
  RunningProgram lp;
  UniqueFd complaints;
};

// Starts the spooler for a job sent in pieces. When it cannot start (lp.started() is false),
// `complaints` holds what kept it.
SpoolerPipe StartSpoolerPipe(const std::vector<std::string>& spooler);

// The first line the spooler wrote on its error stream, without its end, or what kept it from
// starting; closes `errors`.
std::string SpoolerComplaint(UniqueFd errors);

// Waits for the spooler to end; true when it took the job. One the user stops is ended.
bool WaitForSpooler(RunningProgram& lp, Waiting& waiting);

}  // namespace scrivo
