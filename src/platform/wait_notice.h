#pragma once
// The machine's side of a long wait for another program or a device: a notice on the frame
// line below the open popup (the screen shown at once, since nothing else shows it while the
// program waits), Esc read from the keyboard, and the signals answered at every slice.

#include <cstdint>
#include <string>

#include "platform/child_watch.h"

namespace scrivo {

class Machine;

// Shown while a wait lasts, in the frame's attribute for texts.
inline constexpr const char* kLongWaitNotice = " Still working - Esc stops it ";

class WaitNotice final : public WaitWatch {
 public:
  explicit WaitNotice(Machine& machine) : machine_(machine) {}

  void ShowLongWait() override;
  void EndLongWait() override;
  // Esc typed during the notice stops the wait; the other keys are dropped with their scan
  // codes, so that none is taken as an answer after it.
  bool StopRequested() override;
  void Tick() override;

 private:
  Machine& machine_;
  int column_ = 0;
  int row_ = 0;
  std::string under_;  // the cells the notice covers: character and attribute bytes
  int shown_ = 0;      // waits within waits share the one notice
};

}  // namespace scrivo
