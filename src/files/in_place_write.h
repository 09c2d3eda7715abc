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

namespace scrivo {

// The name such a copy of the file `target` gets in `folder`: "inplace-", the process, "-",
// the file's own name; `attempt` above 0 adds ".attempt", for a name a dead process left.
std::string InPlaceCopyName(const std::string& folder, const std::string& target, int attempt);

// Writes every byte of `from`, read from its start, to `to`: false, with errno set, when a
// read or a write failed.
bool CopyAllBytes(int from, int to);

// Whether replacing the file `facts` by renaming a new file over it keeps it what it is,
// as far as its links and its folder tell (the owner is given back or not when it is made).
bool RenameKeepsTheFile(const struct stat& facts, const std::string& folder);

// Puts the bytes of `staged` (a file open for reading) into `target` (the file itself, open
// for reading and writing), whose old text the caller has kept, complete and on the disk, in
// `copy` in the folder `copies`: 0, or the DOS error. The copy is removed once the new text is
// on the disk, or once the file holds its old text again after a failure; where even that
// failed, the copy is left for the user.
int WriteInPlace(int target, int staged, const std::string& copy, const std::string& copies,
                 bool sync);

}  // namespace scrivo
