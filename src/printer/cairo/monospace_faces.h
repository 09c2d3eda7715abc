#pragma once
// The four faces of one monospaced family, found through fontconfig and held as cairo faces.

#include <cairo.h>

#include <array>

#include "printer/cairo/cairo_handles.h"
#include "printer/emulation/printed_page.h"

namespace scrivo {

class MonospaceFaces {
 public:
  // Looks the faces up; ok() says whether all four were found.
  MonospaceFaces();
  ~MonospaceFaces();
  MonospaceFaces(const MonospaceFaces&) = delete;
  MonospaceFaces& operator=(const MonospaceFaces&) = delete;

  bool ok() const { return ok_; }
  cairo_font_face_t* Face(const TextLook& look) const;
  // The distance from one character to the next at a font size of 1.
  double AdvancePerEm() const { return advancePerEm_; }
  // How far the faces reach above and below the base line at a font size of 1: the box of
  // every glyph, the highest of the four faces.
  double AscentPerEm() const { return ascentPerEm_; }
  double DescentPerEm() const { return descentPerEm_; }

 private:
  std::array<OwnedFontFace, 4> faces_{};  // regular, bold, oblique, bold oblique
  double advancePerEm_ = 0;
  double ascentPerEm_ = 0;
  double descentPerEm_ = 0;
  bool ok_ = false;
};

}  // namespace scrivo
