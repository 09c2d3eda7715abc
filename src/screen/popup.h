#pragma once
// The look of a popup, described once: most commands open the same framed window over the
// editing frame and differ only in their colours and title.

#include <cstdint>
#include <string_view>

namespace scrivo {

struct PopupLook {
  int x1 = 11, y1 = 7, x2 = 66, y2 = 17;
  std::uint8_t interiorAttribute = 0x07;
  std::uint8_t frameAttribute = 0x70;
  int style = 2;  // double lines
  bool shadow = true;
  bool explode = true;  // grows out of its centre
};

// The usual command popup: 11,7 to 66,17, double lines, a shadow, grown out of its centre.
constexpr PopupLook CommandPopup(std::uint8_t interiorAttribute, std::uint8_t frameAttribute) {
  return PopupLook{.interiorAttribute = interiorAttribute, .frameAttribute = frameAttribute};
}

// The small help window that the pick lists open with F1.
inline constexpr PopupLook kListHelpPopup{
    .x1 = 19, .y1 = 9, .x2 = 58, .y2 = 15, .interiorAttribute = 0x60, .frameAttribute = 0x70};

}  // namespace scrivo
