// Linked into every test program that saves: the tests save thousands of times into
// temporary folders they remove again, so their saves need not wait for the disk. The real
// program, and so every test of its binary, always waits.

#include "files/disk_sync.h"

namespace {

const bool kDiskSyncOff = (scrivo::SetDiskSync(false), true);

}  // namespace
