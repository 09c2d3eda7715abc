/*
 * Turns printed pages into one byte string and reads them back. PagesAsBytes puts out a header,
 * the paper's size and name, then a mark for each page followed by its runs, with the byte count
 * of a run's text ahead of the text. PagesFromBytes walks the same layout with a Cursor that
 * consumes bytes from the front, and gives up at the first mismatch, so a damaged stream yields no
 * partial pages. Both sides must change together, field for field.
 */
#include "printer/emulation/page_transfer.h"

#include <charconv>
#include <cstdio>

namespace scrivo {

namespace {

constexpr std::string_view kHeader = "scrivo-pages 2\n";
// Far beyond any page: a count past it is damage, not a run.
constexpr long kLongestRun = 1 << 20;

// Holds only a view, so the bytes must outlive it. Take, Bytes and Line consume nothing when they
// fail, which lets PagesFromBytes try "P\n" and then "R " at the same place.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Take(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  template <typename Number>
  bool Read(Number& value) {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    // from_chars skips no leading blanks, hence the loop before it. It stops at the first
    // character that is not part of the number, which stays for the next call.
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return true;
  }
  bool Bytes(std::size_t count, std::string& out) {
    if (count > rest_.size()) return false;
    out.assign(rest_.substr(0, count));
    rest_.remove_prefix(count);
    return true;
  }
  // The rest of the line, without its end.
  bool Line(std::string& out) {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return false;
    out.assign(rest_.substr(0, end));
    rest_.remove_prefix(end + 1);
    return true;
  }

 private:
  std::string_view rest_;
};

// The last number gets a space after it too, so ReadRun expects " \n" behind the size.
void AppendNumbers(std::string& out, std::initializer_list<long> numbers) {
  for (long number : numbers) out += std::to_string(number) + ' ';
}

std::string PointsText(double points) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", points);
  return text;
}

bool ReadRun(Cursor& in, TextRun& run) {
  long x = 0, top = 0, advance = 0, bold = 0, italic = 0, underline = 0, script = 0, height = 0,
       size = 0;
  if (!in.Read(x) || !in.Read(top) || !in.Read(advance) || !in.Read(bold) || !in.Read(italic) ||
      !in.Read(underline) || !in.Read(script) || !in.Read(height) || !in.Read(size) ||
      !in.Take(" \n")) {
    return false;
  }
  // Tested before the casts: a negative size would become a huge count.
  if (script < 0 || script > 2 || height < 0 || height > kLongestRun || size < 0 ||
      size > kLongestRun) {
    return false;
  }
  run.x = static_cast<int>(x);
  run.top = static_cast<int>(top);
  run.look = {static_cast<int>(advance), bold != 0, italic != 0, underline != 0,
              static_cast<Script>(script), static_cast<int>(height)};
  // The count ends the text, not a newline, so a run may contain newline bytes itself. With size
  // 2, "Hi\n" gives "Hi", then the closing newline is taken.
  return in.Bytes(static_cast<std::size_t>(size), run.text) && in.Take("\n");
}

}  // namespace

std::string PagesAsBytes(const std::vector<PrintedPage>& pages, const Paper& paper) {
  std::string out(kHeader);
  out += PointsText(paper.widthPoints) + " " + PointsText(paper.heightPoints) + " " +
         std::string(paper.name) + "\n";
  for (const PrintedPage& page : pages) {
    out += "P\n";
    for (const TextRun& run : page.runs) {
      out += "R ";
      AppendNumbers(out, {run.x, run.top, run.look.advance, run.look.bold, run.look.italic,
                          run.look.underline, static_cast<long>(run.look.script),
                          run.look.lineHeight, static_cast<long>(run.text.size())});
      out += '\n';
      out += run.text;
      out += '\n';
    }
  }
  return out;
}

std::optional<TransferredPages> PagesFromBytes(std::string_view bytes) {
  Cursor in(bytes);
  TransferredPages result;
  double& width = result.widthPoints;
  double& height = result.heightPoints;
  // Written as !(width > 0) so that NaN, which from_chars can read, is refused as well.
  if (!in.Take(kHeader) || !in.Read(width) || !in.Read(height) || !in.Take(" ") ||
      !in.Line(result.paperName) || !(width > 0) || !(height > 0)) {
    return std::nullopt;
  }
  while (!in.AtEnd()) {
    if (in.Take("P\n")) {
      result.pages.emplace_back();
    } else if (!result.pages.empty() && in.Take("R ")) {
      TextRun run;
      if (!ReadRun(in, run)) return std::nullopt;
      result.pages.back().runs.push_back(std::move(run));
    } else {
      return std::nullopt;
    }
  }
  return result;
}

}  // namespace scrivo
