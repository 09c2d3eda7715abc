#pragma once
// Waiting until a file's bytes (or a folder's new names) are on the disk, so that a save
// outlasts a crash of the system. The program always waits; the tests, which save thousands
// of times into folders they remove again, turn the wait off for their process.

namespace scrivo {

// Whether SyncToDisk waits for the disk, for the whole process; on unless turned off.
void SetDiskSync(bool on);

// fsync, while the disk sync is on. False with errno set when the sync failed.
bool SyncToDisk(int descriptor);

}  // namespace scrivo
