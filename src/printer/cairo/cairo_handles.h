#pragma once
// Owners of the cairo and fontconfig objects the drawing makes, each destroyed by the call
// that belongs to it when its owner goes, whichever way the drawing ends.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace scrivo {

// The destroying call as a type, for std::unique_ptr.
template <auto Destroy>
struct DestroyWith {
  template <typename T>
  void operator()(T* handle) const {
    if (handle != nullptr) Destroy(handle);
  }
};

template <typename T, auto Destroy>
using OwnedHandle = std::unique_ptr<T, DestroyWith<Destroy>>;

using OwnedCairo = OwnedHandle<cairo_t, cairo_destroy>;
using OwnedSurface = OwnedHandle<cairo_surface_t, cairo_surface_destroy>;
using OwnedFontOptions = OwnedHandle<cairo_font_options_t, cairo_font_options_destroy>;
using OwnedFontFace = OwnedHandle<cairo_font_face_t, cairo_font_face_destroy>;
using OwnedScaledFont = OwnedHandle<cairo_scaled_font_t, cairo_scaled_font_destroy>;
using OwnedGlyphs = OwnedHandle<cairo_glyph_t, cairo_glyph_free>;
using OwnedClusters = OwnedHandle<cairo_text_cluster_t, cairo_text_cluster_free>;
using OwnedPattern = OwnedHandle<FcPattern, FcPatternDestroy>;

}  // namespace scrivo
