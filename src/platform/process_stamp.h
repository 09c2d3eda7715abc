#pragma once
// What tells a running process apart from any other that had or will have its number: the
// process id, the moment it started (in clock ticks since the system booted) and the boot
// itself. A number is reused once its process is gone, and every boot counts again from zero.

#include <string>

namespace scrivo {

struct ProcessStamp {
  int pid = 0;
  unsigned long long startTicks = 0;
  std::string bootId;
  friend bool operator==(const ProcessStamp&, const ProcessStamp&) = default;
};

// This process's stamp; its pid alone where /proc cannot tell the rest.
ProcessStamp OwnProcessStamp();
// The stamp of a process now running with that number, or one with pid 0 when none runs.
ProcessStamp StampOfRunningProcess(int pid);
// The process the stamp was taken of still runs.
bool StillRunning(const ProcessStamp& stamp);

}  // namespace scrivo
