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

// The editor hands at most the 500 lines of its table (no more than 498 of them text), each
// of at most 81 characters and its CR LF: anything longer is no document, and is not read.
constexpr std::size_t kMostLines = 500;
constexpr std::size_t kMostBytes = kMostLines * (81 + 2);

// Why the input cannot be sorted, or empty when `fd` is the user's own plain file.
std::string InputRefusal(int fd) {
  struct stat facts {};
  if (fstat(fd, &facts) != 0) return Reason(errno);
  if (S_ISDIR(facts.st_mode)) return Reason(EISDIR);
  if (!S_ISREG(facts.st_mode)) return "not a plain file";
  // Someone else's file under the name could be a copy of anything, or a trap.
  if (facts.st_uid != geteuid()) return "not a file of the user's own";
  return {};
}

// The whole file, or false with the reason in `why`. A link is not followed, and a pipe or a
// device is never waited for: the open does not block, and only a plain file is read.
bool ReadWholeFile(const std::string& name, std::string& bytes, std::string& why) {
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP ? "a symbolic link is not followed" : Reason(errno);
    return false;
  }
  why = InputRefusal(fd);
  char buffer[65536];
  while (why.empty()) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) why = Reason(errno);
      continue;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostBytes) why = "longer than a document";
  }
  close(fd);
  return why.empty();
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
// failure leaves no output file behind and an earlier file of that name untouched. The new
// file is made exclusively, never through a link, and stays the user's alone (mode 0600):
// the lines are the user's document, and the folder may be anyone's to look into.
bool WriteWholeFile(const std::string& name, std::string_view bytes, int& error) {
  std::string temporary = name + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool written = fchmod(fd, 0600) == 0 || (error = errno, false);
  written = written && WriteAll(fd, bytes, error);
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
    const std::size_t end = bytes.find("\r\n");
    lines.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 2);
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
  std::string why;
  if (!ReadWholeFile(options->input, bytes, why)) {
    errors << "scvsort: cannot read " << options->input << ": " << why << "\n";
    return 1;
  }
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() > kMostLines) {
    errors << "scvsort: cannot read " << options->input << ": longer than a document\n";
    return 1;
  }
  int failure = 0;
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
