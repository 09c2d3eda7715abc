#pragma once
// What a signal handler that ends the program says on its way out, and the copy of the text
// it makes from the snapshot: formatted in buffers of its own and sent with write(2), so it
// is safe in a handler (no allocation, no stdio, no locks).

#include "platform/emergency_snapshot.h"

namespace scrivo {

// "SIGTERM" and so on; nullptr for a signal without a name here.
const char* KnownSignalName(int signalNumber);

// Writes "scrivo: ended by signal <name>" to `fd`, then writes the copy of `page` (none for
// nullptr or an empty page) and says where it went, or that it could not be saved anywhere.
void WriteSignalReport(int fd, int signalNumber, const SnapshotPage* page);

}  // namespace scrivo
