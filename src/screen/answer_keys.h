#pragma once
// Keys read inside popups to answer a question or to dismiss a message.

#include <cstdint>
#include <string_view>

#include "platform/dos_keys.h"
#include "platform/machine.h"
#include "screen/window_toolkit.h"

namespace scrivo {

// Reads one key whole. An extended key gives 0: its scan code is taken too, so that nothing
// of it reaches the main loop and no scan code (Shift-F6 is 89, a "Y") passes for a letter.
inline std::uint8_t ReadWholeKey(Machine& machine) {
  std::uint8_t key = machine.ReadKey();
  if (key == 0 && machine.KeyPressed()) machine.ReadKey();
  return key;
}

// The end of a popup that only tells something: " Press any key to return..." where the
// cursor stands, any key read whole, and the popup closed.
inline void ReturnOnAnyKey(Machine& machine, WindowToolkit& toolkit) {
  machine.console().WriteText(" Press any key to return...");
  ReadWholeKey(machine);
  toolkit.CloseWindow();
}

inline bool IsYes(std::uint8_t key) { return key == 'Y' || key == 'y'; }

// Writes the prompt (its "Y or N => " with the blanks that place it) where the cursor stands
// and reads the answer whole.
inline bool AskYesNo(Console& console, Machine& machine, std::string_view prompt) {
  console.WriteText(prompt);
  return IsYes(ReadWholeKey(machine));
}

}  // namespace scrivo
