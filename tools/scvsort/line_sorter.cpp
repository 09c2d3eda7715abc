/*
 * Sorts a text file by the part of each line from a given column on. RunSorter holds the whole
 * input in memory and has closed it before it splits, sorts, joins and writes, so input and output
 * may be the same file. A failed read or write hands back its errno for the message; exit code 2
 * stands for bad options and 1 for file errors.
 */
#include "line_sorter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace scvsort {

namespace {

unsigned char FoldCase(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

std::string_view KeyOf(const std::string& line, std::size_t keyColumn) {
  std::string_view text(line);
  // keyColumn must be at least 1, since 0 would make the subtraction wrap. With column 4, "abcdef"
  // gives "def" and "ab" an empty key, which comes first when ascending.
  return keyColumn > text.size() ? std::string_view() : text.substr(keyColumn - 1);
}

// Negative, zero or positive as a sorts before, with or after b.
int CompareKeys(std::string_view a, std::string_view b, bool caseBlind) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared unsigned, so bytes from 80 hex up come after ASCII whether or not char is signed.
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (caseBlind) {
      x = FoldCase(x);
      y = FoldCase(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string Reason(int error) { return std::strerror(error); }

// The whole file, or false with the errno in `error`.
bool ReadWholeFile(const std::string& name, std::string& bytes, int& error) {
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      // errno is saved before close, which may change it.
      close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return true;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    // write may take fewer bytes than asked, so the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Writes the bytes to a new file beside `name` and then puts it in its place, so that a
// failure leaves no output file behind and an earlier file of that name untouched.
bool WriteWholeFile(const std::string& name, std::string_view bytes, int& error) {
  // A name in the same directory keeps the rename within one file system, where it replaces the
  // old file in one step.
  std::string temporary = name + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = errno;
    return false;
  }
  // umask tells the old mask only while setting a new one, so it is put back at once. mkstemp
  // creates the file with mode 0600; with a mask of 022 it becomes 0644, as for an ordinarily
  // created file.
  mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0 || (error = errno, false);
  written = written && WriteAll(fd, bytes, error);
  // The descriptor is closed even after a failed write, but an earlier error is kept. A delayed
  // write error can surface here, so it has to be checked before the rename.
  if (close(fd) != 0 && written) {
    error = errno;
    written = false;
  }
  if (written && rename(temporary.c_str(), name.c_str()) != 0) {
    error = errno;
    written = false;
  }
  if (!written) unlink(temporary.c_str());
  return written;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A CR belongs to the line end only right before an LF; in an unterminated last line it stays
    // text. "a\r\nb\r" gives "a" and "b\r".
    if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) {
      line.remove_suffix(1);
    }
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void SortByColumn(std::vector<std::string>& lines, std::size_t keyColumn, bool descending,
                  bool caseBlind) {
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    int order = CompareKeys(KeyOf(a, keyColumn), KeyOf(b, keyColumn), caseBlind);
    // Descending turns the test round instead of reversing the sorted list, so equal keys give
    // false both ways and stable_sort keeps their order.
    return descending ? order > 0 : order < 0;
  });
}

int RunSorter(const std::vector<std::string>& words, std::ostream& messages,
              std::ostream& errors) {
  std::string error;
  auto options = ParseOptions(words, error);
  if (!options) {
    errors << "scvsort: " << error << " (" << kUsage << ")\n";
    return 2;
  }
  std::string bytes;
  int failure = 0;
  if (!ReadWholeFile(options->input, bytes, failure)) {
    errors << "scvsort: cannot read " << options->input << ": " << Reason(failure) << "\n";
    return 1;
  }
  std::vector<std::string> lines = SplitLines(bytes);
  SortByColumn(lines, options->keyColumn, options->descending, options->caseBlind);
  if (!WriteWholeFile(options->output, JoinLines(lines), failure)) {
    errors << "scvsort: cannot write " << options->output << ": " << Reason(failure) << "\n";
    return 1;
  }
  if (!options->quiet) {
    messages << "scvsort: " << lines.size() << (lines.size() == 1 ? " line" : " lines")
             << " sorted into " << options->output << "\n";
  }
  return 0;
}

}  // namespace scvsort
