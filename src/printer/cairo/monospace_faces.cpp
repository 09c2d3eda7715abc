/*
 * Looks up four styles of one font family and measures them for a drawer that scales glyphs to a
 * fixed box. The constructor does all the work: FindFace asks fontconfig for each style, then
 * Measure takes the sizes from cairo. One missing face makes the whole set not ok, and the sizes
 * mean something only when it is ok.
 */
#include "printer/cairo/monospace_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace scrivo {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

// The face fontconfig gives for the family in this weight and slant; nullptr when what it
// offers is not monospaced, so that no proportional stand-in breaks the columns.
OwnedFontFace FindFace(bool bold, bool oblique) {
  const OwnedPattern wanted(FcPatternCreate());
  if (!wanted) return nullptr;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, oblique ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  const OwnedPattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) return nullptr;
  int spacing = FC_PROPORTIONAL;
  // FcFontMatch gives the nearest font even when the family is not installed, so the result's own
  // spacing decides; a font that states none is refused too.
  if (FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing != FC_MONO) {
    return nullptr;
  }
  OwnedFontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  // Cairo reports failure through an error object, not a null pointer.
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

struct FaceMetrics {
  double advance = 0, ascent = 0, descent = 0;
};

// At a font size of 1, unhinted; all zero when the face cannot be scaled.
FaceMetrics Measure(cairo_font_face_t* face) {
  cairo_matrix_t unit, identity;
  cairo_matrix_init_identity(&unit);
  cairo_matrix_init_identity(&identity);
  const OwnedFontOptions options(cairo_font_options_create());
  // Hinted metrics are rounded to whole device units, far too coarse at a size of 1.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  const OwnedScaledFont scaled(cairo_scaled_font_create(face, &unit, &identity, options.get()));
  cairo_text_extents_t text{};
  cairo_scaled_font_text_extents(scaled.get(), "0", &text);
  cairo_font_extents_t font{};
  cairo_scaled_font_extents(scaled.get(), &font);
  if (cairo_scaled_font_status(scaled.get()) != CAIRO_STATUS_SUCCESS) return {};
  return {text.x_advance, font.ascent, font.descent};
}

}  // namespace

MonospaceFaces::MonospaceFaces() {
  ok_ = true;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    // Bit 0 of the index is bold and bit 1 oblique, so 3 is bold oblique; Face builds the same
    // index.
    faces_[i] = FindFace((i & 1) != 0, (i & 2) != 0);
    ok_ = ok_ && faces_[i] != nullptr;
  }
  for (std::size_t i = 0; ok_ && i < faces_.size(); ++i) {
    const FaceMetrics metrics = Measure(faces_[i].get());
    // The pitch comes from the regular face alone, while the height is the largest of the four.
    if (i == 0) advancePerEm_ = metrics.advance;
    ascentPerEm_ = std::max(ascentPerEm_, metrics.ascent);
    descentPerEm_ = std::max(descentPerEm_, metrics.descent);
  }
  // PdfRenderer divides by the advance and by the summed height, so neither may be zero.
  ok_ = ok_ && advancePerEm_ > 0 && ascentPerEm_ + descentPerEm_ > 0;
}

MonospaceFaces::~MonospaceFaces() = default;

// The face stays owned by this object; it is null when its lookup failed.
cairo_font_face_t* MonospaceFaces::Face(const TextLook& look) const {
  return faces_[(look.bold ? 1u : 0u) | (look.italic ? 2u : 0u)].get();
}

}  // namespace scrivo
