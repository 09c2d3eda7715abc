#pragma once
// Writing a file in place, for the replacements whose rename would change which file the name
// holds: a file with a second hard link (the other name would keep the old text), one of an
// owner or group the user cannot give back (it would become his), one in a folder the user may
// not write (no new file can be made there). The old text is first copied, complete and on the
// disk, into a private folder of the user's; then the new text is written over the file,
// synced and read back, and only then is the copy removed. Whatever kills the program on the
// way, the file or that copy holds the old text whole, and the file keeps its inode: its
// owner, group, permission bits and links stay as they were.

#include <sys/stat.h>

#include <string>

#include "platform/environment.h"

namespace scrivo {

// The folder for those copies: "scrivo" in the user's state folder ($XDG_STATE_HOME, else
// ~/.local/state); empty when neither names an absolute folder.
std::string InPlaceCopyFolder(const Environment& environment);

// The name such a copy of the file `target` gets in `folder`: "inplace-", the process, "-",
// the file's own name; `attempt` above 0 adds ".attempt", for a name a dead process left.
std::string InPlaceCopyName(const std::string& folder, const std::string& target, int attempt);

// Whether replacing the file `facts` by renaming a new file over it keeps it what it is,
// as far as its links and its folder tell (the owner is given back or not when it is made).
bool RenameKeepsTheFile(const struct stat& facts, const std::string& folder);

// Puts the bytes of `staged` (a file open for reading, from its start) into `target` (the
// file itself, open for reading and writing, known as `targetPath`), keeping its old text in
// `copies` meanwhile as above: 0, or the DOS error. After a failure the file holds its old
// text again, or, where even that failed, the copy is left for the user.
int WriteInPlace(int target, int staged, const std::string& targetPath, const std::string& copies,
                 bool sync);

}  // namespace scrivo
