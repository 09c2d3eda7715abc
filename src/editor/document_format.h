#pragma once
// How the document's file stores its lines: the line ends and the character encoding it was
// read with, so that a save writes the file back the way it came.

namespace scrivo {

enum class LineEnds { kCrLf, kLf };

enum class TextEncoding {
  kCp437,           // the bytes are the characters
  kUtf8,            // read from UTF-8 into code page 437, written back as UTF-8
  kUnshowableUtf8,  // UTF-8 that code page 437 cannot show, held and written as its bytes
};

struct DocumentFormat {
  LineEnds lineEnds = LineEnds::kCrLf;
  TextEncoding encoding = TextEncoding::kCp437;
  friend bool operator==(const DocumentFormat&, const DocumentFormat&) = default;
};

// The program's own format: CR LF and code page 437, for new documents and every work file.
inline constexpr DocumentFormat kScrivoFormat{};

// How a file read by the LF or UTF-8 rules ended, so that a save gives back its ending as it
// was instead of the empty lines the editor keeps behind the text: the empty lines behind its
// last line of text, and whether its last line had a line end.
struct FileEnding {
  int emptyLines = 0;
  bool lastLineEnded = true;
  friend bool operator==(const FileEnding&, const FileEnding&) = default;
};

}  // namespace scrivo
