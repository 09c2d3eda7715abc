#pragma once
// Direct screen writing, framed popups over a stack of saved screens, and the small
// utilities every command uses. Closing a popup puts back exactly what lay beneath it, with
// the viewport, attribute and cursor of the level below.

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/popup.h"
#include "platform/machine.h"

namespace scrivo {

inline constexpr int kMaxWindowLevels = 7;
inline constexpr int kSavedScreenBytes = 4000;  // rows 1..25 only, also on taller screens

struct WindowLevel {
  int savedX = 1, savedY = 1;  // cursor relative to the viewport, when a popup was opened
  int x1 = 1, y1 = 1, x2 = kScreenColumns, y2 = 25;
  std::uint8_t attribute = 0x07;
};

struct FrameRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const FrameRect&) const = default;
};

// The frames an exploding popup draws, from one step out of its centre to the full frame:
// two columns and one row more on each side per step.
std::vector<FrameRect> ExplosionSteps(const FrameRect& target);

class WindowToolkit {
 public:
  // Gives the machine the notice its long waits put up (WaitNotice).
  explicit WindowToolkit(Machine& machine);

  void InitWindowStack(int rows);
  int windowDepth() const { return windowDepth_; }
  const WindowLevel& level(int n) const {
    assert(n >= 1 && n <= kMaxWindowLevels);
    return levels_[static_cast<std::size_t>(n - 1)];
  }

  // The title is cut to 80 characters.
  void OpenWindow(int x1, int y1, int x2, int y2, std::uint8_t interiorAttribute,
                  std::uint8_t frameAttribute, int style, bool shadow, bool explode,
                  std::string_view title);
  void OpenWindow(const PopupLook& look, std::string_view title) {
    OpenWindow(look.x1, look.y1, look.x2, look.y2, look.interiorAttribute, look.frameAttribute,
               look.style, look.shadow, look.explode, title);
  }
  void CloseWindow();

  // Writes straight into video memory; ignores the viewport; runs on past column 80 into the
  // next row; the text is cut to 80 characters.
  void PutText(std::string_view text, int column, int row, std::uint8_t attribute);
  void PutNumber(long value, int width, int column, int row, std::uint8_t attribute);
  void PaintAttribute(int column, int row, std::uint8_t attribute);

  void SetCursorShape(std::uint8_t start, std::uint8_t end);
  void HideCursor() { SetCursorShape(0x20, 0); }
  void ShowCursor() { SetCursorShape(6, 7); }
  // Waits for one keystroke, an extended key taken whole: scan code high, character low.
  std::uint16_t WaitForKey();

  void Beep();
  // The Beep's tone without its 50 ms: a signal that must not hold the keys after it.
  void Ring();
  void Chirp();


 private:
  // Draws frameRect_ in the style, then makes its inside the viewport and clears it.
  void DrawFrame(std::uint8_t attribute, int style);
  void WriteVideo(int offset, std::uint8_t byte);

  Machine& machine_;
  Console& console_;
  int windowDepth_ = 1;
  std::array<WindowLevel, kMaxWindowLevels> levels_{};
  std::array<std::array<std::uint8_t, kSavedScreenBytes>, kMaxWindowLevels - 1> savedScreens_{};
  FrameRect frameRect_;
};

// The decimal form of the value with leading blanks up to `width` characters (never cut).
std::string RightAligned(long value, int width);

// The text (cut to 80 characters) without its leading occurrences of c.
std::string StripLeading(std::string_view text, char c);

}  // namespace scrivo
