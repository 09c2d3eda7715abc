// Popups: OpenWindow, CloseWindow, DrawFrame and the stack of saved screens.

#include <algorithm>
#include <memory>
#include <string>

#include "screen/frame_styles.h"
#include "screen/wait_notice.h"
#include "screen/window_toolkit.h"

namespace scrivo {

WindowToolkit::WindowToolkit(Machine& machine)
    : machine_(machine), console_(machine.console()) {
  // The notice holds a reference to the machine, and the machine takes ownership of the notice.
  machine_.SetLongWaitNotice(std::make_unique<WaitNotice>(machine));
}

// Level 1 is the whole screen; CloseWindow never removes it, so its attribute, taken from the
// console here, is what returns once the last popup closes.
void WindowToolkit::InitWindowStack(int rows) {
  windowDepth_ = 1;
  levels_[0] = WindowLevel{1, 1, 1, 1, kScreenColumns, rows, console_.currentAttribute()};
}

// Each side moves on its own and stops at its target, so the shorter direction finishes first. For
// 11,7 to 66,17 the centre is 38,12: the rows arrive after 5 steps, the columns after 14. A target
// of a single cell gives no steps.
std::vector<FrameRect> ExplosionSteps(const FrameRect& target) {
  std::vector<FrameRect> steps;
  int cx = (target.x1 + target.x2) / 2, cy = (target.y1 + target.y2) / 2;
  FrameRect r{cx, cy, cx, cy};
  while (!(r == target)) {
    r.x1 = r.x1 - 1 > target.x1 ? r.x1 - 2 : target.x1;
    r.y1 = r.y1 > target.y1 ? r.y1 - 1 : target.y1;
    r.x2 = r.x2 + 1 < target.x2 ? r.x2 + 2 : target.x2;
    r.y2 = r.y2 < target.y2 ? r.y2 + 1 : target.y2;
    steps.push_back(r);
  }
  return steps;
}

void WindowToolkit::OpenWindow(int x1, int y1, int x2, int y2, std::uint8_t interiorAttribute,
                               std::uint8_t frameAttribute, int style, bool shadow, bool explode,
                               std::string_view title) {
  title = title.substr(0, std::min<std::size_t>(title.size(), 80));
  // The cursor and screen belong to the level being covered and must be saved before anything is
  // drawn.
  WindowLevel& current = levels_[windowDepth_ - 1];
  current.savedX = console_.WhereX();
  current.savedY = console_.WhereY();
  std::copy_n(console_.video().begin(), kSavedScreenBytes, savedScreens_[windowDepth_ - 1].begin());

  x1 = std::max(x1, 1);
  x2 = std::min(x2, kScreenColumns);
  y1 = std::max(y1, 1);
  y2 = std::min(y2, kMaxScreenRows);
  // Set ahead of the frames because DrawFrame clears the inside without being told an interior
  // colour.
  console_.SetAttribute(interiorAttribute);

  const FrameRect target{x1, y1, x2, y2};
  if (explode) {
    for (const FrameRect& step : ExplosionSteps(target)) {
      frameRect_ = step;
      DrawFrame(frameAttribute, style);
    }
  } else {
    frameRect_ = target;
    DrawFrame(frameAttribute, style);
  }

  // Written after the last frame, whose top edge would otherwise overwrite it.
  if (!title.empty()) PutText(" " + std::string(title) + " ", x1 + 2, y1, frameAttribute);
  // Only attributes change, so the text beneath stays readable in the shadow.
  if (shadow) {
    for (int row = y1 + 1; row <= y2 + 1; ++row) {
      PaintAttribute(x2 + 1, row, 0x08);
      PaintAttribute(x2 + 2, row, 0x08);
    }
    for (int column = x1 + 2; column <= x2; ++column) PaintAttribute(column, y2 + 1, 0x08);
  }

  ++windowDepth_;
  // DrawFrame has left the console's viewport at the popup's inside; recording it lets a popup
  // opened above this one restore it.
  const Viewport& inside = console_.viewport();
  levels_[windowDepth_ - 1] =
      WindowLevel{1, 1, inside.x1, inside.y1, inside.x2, inside.y2, interiorAttribute};
}

void WindowToolkit::CloseWindow() {
  if (windowDepth_ <= 1) return;
  // Lowered first, so that the index picks the level below, where OpenWindow stored the screen and
  // cursor.
  --windowDepth_;
  const WindowLevel& level = levels_[windowDepth_ - 1];
  console_.SetAttribute(level.attribute);
  std::copy_n(savedScreens_[windowDepth_ - 1].begin(), kSavedScreenBytes, console_.video().begin());
  console_.SetViewport(level.x1, level.y1, level.x2, level.y2);
  // The saved position is relative to the viewport, so the viewport has to be back before the
  // cursor moves.
  console_.GotoXY(level.savedX, level.savedY);
}

void WindowToolkit::DrawFrame(std::uint8_t attribute, int style) {
  const FrameStyle& s = kFrameStyles[static_cast<std::size_t>(std::clamp(style, 0, kFrameStyleCount - 1))];
  const FrameRect r = frameRect_;
  auto put = [&](std::uint8_t c, int column, int row) {
    // A zero in the style table means that part of the frame is not drawn, and the cell keeps what
    // it had.
    if (c != 0) PutText(std::string(1, static_cast<char>(c)), column, row, attribute);
  };
  put(s.topLeft, r.x1, r.y1);
  put(s.topRight, r.x2, r.y1);
  put(s.bottomLeft, r.x1, r.y2);
  put(s.bottomRight, r.x2, r.y2);
  for (int column = r.x1 + 1; column <= r.x2 - 1; ++column) {
    put(s.top, column, r.y1);
    put(s.bottom, column, r.y2);
  }
  for (int row = r.y1 + 1; row <= r.y2 - 1; ++row) {
    put(s.left, r.x1, row);
    put(s.right, r.x2, row);
  }
  // Without sides, the outer columns belong to the inside; otherwise 11,7 to 66,17 leaves 12,8 to
  // 65,16.
  if (style == kStyleNoSides) {
    console_.SetViewport(r.x1, r.y1 + 1, r.x2, r.y2 - 1);
  } else {
    console_.SetViewport(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
  }
  console_.ClearViewport();
}

}  // namespace scrivo
