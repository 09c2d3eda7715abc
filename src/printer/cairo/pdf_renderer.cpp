#include "printer/cairo/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

#include "platform/cp437.h"
#include "printer/cairo/cairo_handles.h"
#include "printer/cairo/monospace_faces.h"

namespace scrivo {

namespace {

// A full-height character fills a line of 1/6 inch from the top of its box to the bottom, as
// the printers' nine dots do; superscript and subscript print at half that height, in the top
// or the bottom of the line. A line closer to the next than that draws its glyphs lower, so
// that no glyph reaches into the next line.
constexpr double kFullHeightPoints = 12;
constexpr double kScriptHeightPoints = kFullHeightPoints / 2;
constexpr double kUnderlineDrop = 0.15;       // below the base line, in glyph heights
constexpr double kUnderlineThickness = 0.05;  // in glyph heights

double PointsAcross(int units) { return units * 72.0 / kHorizontalUnitsPerInch; }
double PointsDown(int units) { return units * 72.0 / kVerticalUnitsPerInch; }

// Where a run's glyph boxes lie: from `top` down by `height` points.
struct GlyphBox {
  double top;
  double height;
};

GlyphBox BoxOf(const TextRun& run) {
  const double lineTop = PointsDown(run.top);
  // Lines printed on top of one another (no spacing at all) keep their glyphs whole.
  const double line =
      run.look.lineHeight > 0 ? PointsDown(run.look.lineHeight) : kFullHeightPoints;
  const double cell = std::min(line, kFullHeightPoints);
  const double wanted =
      run.look.script == Script::kNormal ? kFullHeightPoints : kScriptHeightPoints;
  const double height = std::min(wanted, cell);
  const double top = run.look.script == Script::kSubscript ? lineTop + cell - height : lineTop;
  return {top, height};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Of(const std::string& cp437) {
  std::string out;
  for (char byte : cp437) AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(byte)));
  return out;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

class PageDrawing {
 public:
  PageDrawing(cairo_t* cr, const MonospaceFaces& faces, double leftEdge)
      : cr_(cr), faces_(faces), leftEdge_(leftEdge) {}

  void DrawRun(const TextRun& run) {
    const GlyphBox box = BoxOf(run);
    const double advance = PointsAcross(run.look.advance);
    // The face is scaled to the box: its width to the pitch, its height to the line.
    const double size = box.height / (faces_.AscentPerEm() + faces_.DescentPerEm());
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, advance / faces_.AdvancePerEm(), size);
    cairo_set_font_face(cr_, faces_.Face(run.look));
    cairo_set_font_matrix(cr_, &matrix);

    const double x = leftEdge_ + PointsAcross(run.x);
    const double y = box.top + faces_.AscentPerEm() * size;
    ShowPlacedText(Utf8Of(run.text), x, y, advance);
    if (run.look.underline) {
      cairo_rectangle(cr_, x, y + kUnderlineDrop * box.height,
                      advance * static_cast<double>(run.text.size()),
                      kUnderlineThickness * box.height);
      cairo_fill(cr_);
    }
  }

 private:
  // Every character at its own column, whatever the face's metrics, so that the columns in
  // the PDF are the printer's; the text goes along so that it can be found and copied.
  void ShowPlacedText(const std::string& utf8, double x, double y, double advance) {
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    cairo_glyph_t* glyphArray = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusterArray = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        font, x, y, utf8.data(), static_cast<int>(utf8.size()), &glyphArray, &glyphCount,
        &clusterArray, &clusterCount, &flags);
    const OwnedGlyphs glyphs(glyphArray);
    const OwnedClusters clusters(clusterArray);
    if (status != CAIRO_STATUS_SUCCESS) {
      cairo_set_source_rgb(cr_, 0, 0, 0);  // leaves the error to the context's status
      return;
    }
    int glyph = 0;
    for (int character = 0; character < clusterCount; ++character) {
      for (int g = 0; g < clusterArray[character].num_glyphs && glyph < glyphCount; ++g, ++glyph) {
        glyphArray[glyph].x = x + character * advance;
        glyphArray[glyph].y = y;
      }
    }
    cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphArray,
                           glyphCount, clusterArray, clusterCount, flags);
  }

  cairo_t* cr_;
  const MonospaceFaces& faces_;
  double leftEdge_;
};

}  // namespace

struct PdfRenderer::Kept {
  MonospaceFaces faces;
};

PdfRenderer::PdfRenderer() = default;
PdfRenderer::~PdfRenderer() = default;

std::optional<std::string> PdfRenderer::Render(const std::vector<PrintedPage>& pages,
                                               const Paper& paper) {
  if (!kept_) kept_ = std::make_unique<Kept>();
  if (!kept_->faces.ok()) return std::nullopt;

  std::string pdf;
  const OwnedSurface surface(cairo_pdf_surface_create_for_stream(
      AppendToString, &pdf, paper.widthPoints, paper.heightPoints));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Scrivo");
  OwnedCairo cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  const OwnedFontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr.get(), options.get());

  PageDrawing drawing(cr.get(), kept_->faces, LeftEdgePoints(paper));
  for (const PrintedPage& page : pages) {
    for (const TextRun& run : page.runs) drawing.DrawRun(run);
    cairo_show_page(cr.get());
  }
  bool ok = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  cr.reset();  // the last of the drawing reaches the surface before it is finished
  cairo_surface_finish(surface.get());
  ok = ok && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  if (!ok) return std::nullopt;
  return pdf;
}

}  // namespace scrivo
