// The document reader: any bytes as a file read by Get, in the program's format and in the
// file's own (LF line ends, UTF-8). The Document must hold exactly the lines that the reading
// rules give, cut to the window, and a UTF-8 file taken as code page 437 glyphs must come
// back to the same bytes.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/editor_run.h"
#include "documents/document_file.h"
#include "fuzz_support.h"
#include "files/utf8_cp437.h"

namespace scrivo {
namespace {

struct ExpectedDocument {
  std::vector<std::string> lines;
  bool textLeftUnread = false;
  bool truncated = false;
};

// The reading rules, written out plainly: the file ends at its end or at the first 26; a
// line ends at CR (and an LF right after it), or at every LF in a file without CR; each line
// is kept to `lineBytes`; lines behind the 497th are dropped, warning when one holds text.
ExpectedDocument ReadByTheRules(std::string_view bytes, std::size_t lineBytes, bool convert,
                                std::size_t width) {
  const std::string_view content = bytes.substr(0, bytes.find('\x1A'));
  const bool lfEnds = content.find('\n') != std::string_view::npos &&
                      content.find('\r') == std::string_view::npos;
  std::vector<std::string> all;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || (c == '\n' && lfEnds)) {
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
      all.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (line.size() < lineBytes) line += c;
  }
  if (open) all.push_back(line);

  ExpectedDocument expected;
  for (std::size_t n = 0; n < all.size(); ++n) {
    if (n >= static_cast<std::size_t>(kLastLoadableLine)) {
      if (!all[n].empty()) {
        expected.textLeftUnread = true;
        break;
      }
      continue;
    }
    std::string text = convert ? Cp437FromUtf8(all[n]) : all[n];
    if (text.size() > static_cast<std::size_t>(kLineLength)) text.resize(kLineLength);
    if (text.size() > width) {
      text.resize(width);
      expected.truncated = true;
    }
    expected.lines.push_back(text);
  }
  return expected;
}

void CheckUtf8Kind(std::string_view content, Utf8Kind kind) {
  bool ascii = true;
  for (char c : content) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) FUZZ_CHECK(kind == Utf8Kind::kNotUtf8);
  if (kind == Utf8Kind::kCp437Glyphs) {
    // Every character has its glyph, so the text goes to code page 437 and back unchanged.
    const std::string cp437 = Cp437FromUtf8(content);
    FUZZ_CHECK(cp437.size() < content.size());
    FUZZ_CHECK(Utf8FromCp437(cp437) == content);
  }
}

void CheckDocument(const EditorState& state, const ExpectedDocument& expected) {
  const int count = static_cast<int>(expected.lines.size());
  FUZZ_CHECK(state.document.lastLine == count + 1);
  FUZZ_CHECK(state.document.lastLine <= kLastLoadableLine + 1);
  for (int n = 1; n <= kDocumentLines; ++n) {
    const LineText& line = state.line(n);
    FUZZ_CHECK(line.size() <= static_cast<std::size_t>(state.geometry.textWidth));
    if (n <= count) {
      FUZZ_CHECK(line.view() == expected.lines[static_cast<std::size_t>(n - 1)]);
    } else {
      FUZZ_CHECK(line.empty());
    }
  }
  FUZZ_CHECK(state.lineLimitReached == expected.textLeftUnread);
  FUZZ_CHECK(state.linesTruncated == expected.truncated);
}

void Save(EditorState& state, std::string_view name) {
  state.toolkit.OpenWindow(11, 7, 66, 17, 0x30, 0x70, 2, 1, 1, "SAVE");
  FUZZ_CHECK(WriteDocumentFile(state, name, state.document.format));
  state.toolkit.CloseWindow();
}

// The file without the line ends and empty lines at its end.
std::string_view WithoutEnding(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  return bytes;
}

// Saved in the format it was read in, read back and saved again, the document keeps its
// bytes: the second file is the first up to their endings, and the endings differ by at most
// two line ends (the empty line a save in the program's own format keeps after the text, the
// line end of a last line that had none, or an empty line a full document could not take
// back). How the bytes are read may change between the two: a cut line can leave a file valid
// UTF-8 that was not before, or the other way round, and so read in the program's own format.
void CheckSavedAndReadBack(testing::EditorRun& run) {
  EditorState& state = run.state;
  Save(state, "FIRST.SCV");
  const std::string first = run.folder.Read("FIRST.SCV");
  TextFile saved(state.files);
  FUZZ_CHECK(saved.OpenForReading("FIRST.SCV") == 0);
  state.lineLimitReached = false;
  state.linesTruncated = false;
  ReadDocumentInItsFormat(state, saved);
  FUZZ_CHECK(!state.linesTruncated && !state.lineLimitReached);
  Save(state, "SECOND.SCV");
  const std::string second = run.folder.Read("SECOND.SCV");
  const std::string_view firstText = WithoutEnding(first), secondText = WithoutEnding(second);
  FUZZ_CHECK(firstText == secondText);
  auto lineEnds = [](std::string_view ending) {
    return static_cast<long>(std::count(ending.begin(), ending.end(), '\n') +
                             std::count(ending.begin(), ending.end(), '\r'));
  };
  const long firstEnds = lineEnds(std::string_view(first).substr(firstText.size()));
  const long secondEnds = lineEnds(std::string_view(second).substr(secondText.size()));
  FUZZ_CHECK(std::abs(firstEnds - secondEnds) <= 4);  // two CR LF pairs at most
}

void ReadAs(std::string_view bytes, bool inItsFormat) {
  // A load replaces the whole Document, so one editor serves every input.
  static testing::EditorRun run;
  run.folder.Write("DOC.SCV", bytes);
  EditorState& state = run.state;
  TextFile file(state.files);
  FUZZ_CHECK(file.OpenForReading("DOC.SCV") == 0);
  const std::string_view content = bytes.substr(0, bytes.find('\x1A'));
  const Utf8Kind kind = file.Utf8Content();
  CheckUtf8Kind(content, kind);
  const bool lfEnds = file.EndsLinesWithLf();
  FUZZ_CHECK(lfEnds == (content.find('\n') != std::string_view::npos &&
                        content.find('\r') == std::string_view::npos));

  state.lineLimitReached = false;
  state.linesTruncated = false;
  const bool convert = inItsFormat && kind == Utf8Kind::kCp437Glyphs;
  const std::size_t width = static_cast<std::size_t>(state.geometry.textWidth);
  if (inItsFormat) {
    ReadDocumentInItsFormat(state, file);
    FUZZ_CHECK((state.document.format.lineEnds == LineEnds::kLf) == lfEnds);
    FUZZ_CHECK((state.document.format.encoding == TextEncoding::kUtf8) == convert);
    FUZZ_CHECK((state.document.format.encoding == TextEncoding::kUnshowableUtf8) ==
               (kind == Utf8Kind::kBeyondCp437));
  } else {
    ReadDocumentFile(state, file);
  }
  FUZZ_CHECK(!file.isOpen());
  CheckDocument(state, ReadByTheRules(bytes, convert ? 3 * kLineLength : kLineLength, convert,
                                      width));
  if (inItsFormat) CheckSavedAndReadBack(run);
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  scrivo::ReadAs(bytes, true);
  scrivo::ReadAs(bytes, false);
  return 0;
}
