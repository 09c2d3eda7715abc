#include "system/printer_emulation/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "system/cp437.h"
#include "system/printer_emulation/monospace_faces.h"

namespace scrivo {

namespace {

// Where the print line starts on the sheet: a quarter inch in, as the tractor leaves it.
constexpr double kLeftEdgePoints = 18;
// The face's size for a full-height character, and where its base line lies in the print
// line: a character of a 1/6-inch line fills it as the printer's 9 dots do.
constexpr double kFontPoints = 12;
constexpr double kBaselinePoints = 9;
// Superscript and subscript print in half the dots, in the top or bottom of the line.
constexpr double kScriptFontPoints = 7;
constexpr double kSuperscriptBaselinePoints = 5.5;
constexpr double kSubscriptBaselinePoints = 10;
constexpr double kUnderlineDropPoints = 1.8;
constexpr double kUnderlineThicknessPoints = 0.6;

double PointsAcross(int units) { return kLeftEdgePoints + units * 72.0 / kHorizontalUnitsPerInch; }
double PointsDown(int units) { return units * 72.0 / kVerticalUnitsPerInch; }

double Baseline(const TextRun& run) {
  const double top = PointsDown(run.top);
  switch (run.look.script) {
    case Script::kSuperscript: return top + kSuperscriptBaselinePoints;
    case Script::kSubscript: return top + kSubscriptBaselinePoints;
    case Script::kNormal: break;
  }
  return top + kBaselinePoints;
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
  PageDrawing(cairo_t* cr, const MonospaceFaces& faces) : cr_(cr), faces_(faces) {}

  void DrawRun(const TextRun& run) {
    const double size = run.look.script == Script::kNormal ? kFontPoints : kScriptFontPoints;
    const double advance = run.look.advance * 72.0 / kHorizontalUnitsPerInch;
    // Condensed, elite and double width characters keep their height and change their width.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, advance / faces_.AdvancePerEm(), size);
    cairo_set_font_face(cr_, faces_.Face(run.look));
    cairo_set_font_matrix(cr_, &matrix);

    const double x = PointsAcross(run.x);
    const double y = Baseline(run);
    ShowPlacedText(Utf8Of(run.text), x, y, advance);
    if (run.look.underline) {
      const double drop = kUnderlineDropPoints * size / kFontPoints;
      cairo_rectangle(cr_, x, y + drop, advance * static_cast<double>(run.text.size()),
                      kUnderlineThicknessPoints);
      cairo_fill(cr_);
    }
  }

 private:
  // Every character at its own column, whatever the face's metrics, so that the columns in
  // the PDF are the printer's; the text goes along so that it can be found and copied.
  void ShowPlacedText(const std::string& utf8, double x, double y, double advance) {
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font, x, y, utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &glyphCount, &clusters, &clusterCount,
                                         &flags) != CAIRO_STATUS_SUCCESS) {
      cairo_set_source_rgb(cr_, 0, 0, 0);  // leaves the error to the context's status
      return;
    }
    int glyph = 0;
    for (int character = 0; character < clusterCount; ++character) {
      for (int g = 0; g < clusters[character].num_glyphs && glyph < glyphCount; ++g, ++glyph) {
        glyphs[glyph].x = x + character * advance;
        glyphs[glyph].y = y;
      }
    }
    cairo_show_text_glyphs(cr_, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount,
                           clusters, clusterCount, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  cairo_t* cr_;
  const MonospaceFaces& faces_;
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
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &pdf, paper.widthPoints, paper.heightPoints);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Scrivo");
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);

  PageDrawing drawing(cr, kept_->faces);
  for (const PrintedPage& page : pages) {
    for (const TextRun& run : page.runs) drawing.DrawRun(run);
    cairo_show_page(cr);
  }
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return pdf;
}

}  // namespace scrivo
