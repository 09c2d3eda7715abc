#include "screen/wait_notice.h"

#include <cstdint>
#include <cstring>

namespace scrivo {

namespace {

constexpr std::uint8_t kNoticeAttribute = 0x70;

int CellOffset(int column, int row) { return ((row - 1) * kScreenColumns + column - 1) * 2; }

}  // namespace

void WaitNotice::Show() {
  if (shown_++ > 0) return;
  Console& console = machine_.console();
  const Viewport& view = console.viewport();
  const int length = static_cast<int>(std::strlen(kLongWaitNotice));
  // The frame line under a popup's inside; on the whole screen, its last row.
  row_ = view.y2 < console.rows() ? view.y2 + 1 : view.y2;
  const int width = view.x2 - view.x1 + 1;
  column_ = width >= length ? view.x1 + (width - length) / 2 : 1;
  auto& video = console.video();
  under_.assign(reinterpret_cast<const char*>(video.data()) + CellOffset(column_, row_),
                static_cast<std::size_t>(length) * 2);
  for (int i = 0; i < length; ++i) {
    const int offset = CellOffset(column_ + i, row_);
    video[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(kLongWaitNotice[i]);
    video[static_cast<std::size_t>(offset) + 1] = kNoticeAttribute;
  }
  machine_.ShowScreen();  // nothing else shows it while the program waits
}

void WaitNotice::Hide() {
  if (shown_ == 0 || --shown_ > 0) return;
  std::memcpy(machine_.console().video().data() + CellOffset(column_, row_), under_.data(),
              under_.size());
  under_.clear();
  machine_.ShowScreen();  // nothing else shows it while the program waits
}

}  // namespace scrivo
