/*
 * A process-wide atomic switch decides whether syncing calls fsync.
 */
#include "files/disk_sync.h"

#include <unistd.h>

#include <atomic>

namespace scrivo {

namespace {
std::atomic<bool> diskSync{true};
}  // namespace

void SetDiskSync(bool on) { diskSync = on; }

// While off, even an invalid descriptor yields true.
bool SyncToDisk(int descriptor) { return !diskSync || fsync(descriptor) == 0; }

}  // namespace scrivo
