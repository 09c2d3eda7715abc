#pragma once
// The screen's side of a long wait for another program or a device: a notice on the frame
// line below the open popup, shown at once, since nothing else shows the screen while the
// program waits. The window toolkit hands it to the machine, whose watch of a wait puts it up.

#include <string>

#include "platform/machine.h"

namespace scrivo {

// Shown while a wait lasts, in the frame's attribute for texts.
inline constexpr const char* kLongWaitNotice = " Still working - Esc stops it ";

class WaitNotice final : public LongWaitNotice {
 public:
  explicit WaitNotice(Machine& machine) : machine_(machine) {}

  void Show() override;
  void Hide() override;

 private:
  Machine& machine_;
  int column_ = 0;
  int row_ = 0;
  std::string under_;  // the cells the notice covers: character and attribute bytes
  int shown_ = 0;      // waits within waits share the one notice
};

}  // namespace scrivo
