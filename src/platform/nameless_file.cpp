/*
 * Tries an unnamed file first, then a named one unlinked at once.
 */
#include "platform/nameless_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace scrivo {

UniqueFd NamelessFile(std::string_view purpose) {
  UniqueFd fd(open("/tmp", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600));
  if (fd.valid()) return fd;
  std::string name = "/tmp/scrivo-" + std::string(purpose) + "-XXXXXX";
  // mkostemp overwrites the X's in place, which gives unlink the real name.
  fd.reset(mkostemp(name.data(), O_CLOEXEC));
  if (fd.valid()) unlink(name.c_str());
  return fd;
}

}  // namespace scrivo
