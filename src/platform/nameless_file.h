#pragma once
// A file without a name in the temporary folder: read and written through its descriptor
// only, it cannot be opened, swapped or linked by anyone else, and it is gone when the last
// descriptor closes, however the program ends.

#include <string_view>

#include "platform/unique_fd.h"

namespace scrivo {

// Opened for reading and writing (mode 0600, closed at exec). Where the system cannot make
// one without a name, a new file named for `purpose` ("/tmp/scrivo-<purpose>-XXXXXX") is made
// and its name removed at once. Nothing held, with errno set, when neither can be made.
UniqueFd NamelessFile(std::string_view purpose);

}  // namespace scrivo
