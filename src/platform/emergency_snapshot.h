#pragma once
// The document as the program last showed it, in fixed storage, for the ways out that can
// neither allocate nor wait: a termination signal that the program is too busy to answer,
// and a crash. The main thread fills a draft page each time it waits for a key and then
// publishes it; a signal handler reads only the page published, which the main thread never
// touches again until the next one is published, and writes it with open(2) and write(2).

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace scrivo {

inline constexpr int kSnapshotLines = 500;
inline constexpr std::size_t kSnapshotLineBytes = 81;
inline constexpr std::size_t kSnapshotNameBytes = 81;
inline constexpr std::size_t kSnapshotPathBytes = 4096;
// The current folder, the home folder, the system's temporary folder.
inline constexpr int kSnapshotFolders = 3;

class SnapshotPage {
 public:
  // Empties the page: no lines, no name, no folders.
  void Clear();
  // Line n (1-based) holds `text`, cut to 81 bytes; the page then holds lines 1..n at least.
  void SetLine(int n, std::string_view text);
  // The copy's name is "<base>.save" (".save.1", ".save.2" ... when taken); cut to 81 bytes.
  void SetBaseName(std::string_view base);
  // Folder `index` (0 first) is tried before the later ones; an empty or too long one is none.
  void SetFolder(int index, std::string_view folder);
  // The format of the document's file, which the copy keeps so that it can take its place:
  // the code page 437 lines written as UTF-8 or as they are, each ended by LF or CR LF.
  void SetFormat(bool utf8, bool lfLineEnds);

  int lineCount() const { return lineCount_; }
  std::string_view line(int n) const;
  std::string_view baseName() const { return {baseName_.data(), baseNameLength_}; }
  std::string_view folder(int index) const;
  bool utf8() const { return utf8_; }
  bool lfLineEnds() const { return lfLineEnds_; }

 private:
  int lineCount_ = 0;
  std::array<std::uint8_t, kSnapshotLines + 1> lengths_{};
  // Only the bytes the lengths cover are ever read; left as they come, the 100 KB of the two
  // pages cost memory only where a document fills them.
  std::array<std::array<char, kSnapshotLineBytes>, kSnapshotLines + 1> lines_;
  std::array<char, kSnapshotNameBytes> baseName_;
  std::size_t baseNameLength_ = 0;
  std::array<std::array<char, kSnapshotPathBytes>, kSnapshotFolders> folders_;
  std::array<std::size_t, kSnapshotFolders> folderLengths_{};
  bool utf8_ = false;
  bool lfLineEnds_ = false;
};

class EmergencySnapshot {
 public:
  EmergencySnapshot();
  // The page that the next Publish makes current; only the main thread touches it.
  SnapshotPage& Draft();
  void Publish();
  // The page last published, or nullptr before the first. Safe in a signal handler.
  const SnapshotPage* Current() const;

 private:
  std::unique_ptr<std::array<SnapshotPage, 2>> pages_;
  volatile std::sig_atomic_t current_ = -1;
};

// Writes lines 1..lineCount of `page` in the page's format (by default each line and CR LF)
// to a new file "<base>.save", private to the user (mode 0600), (then ".save.1" ... up to ".save.999") in the first of its folders
// where that succeeds whole; a file left half-written by a failure is removed. Puts the path
// written, NUL-terminated, into `path` and returns true; false when the page holds no lines
// or nothing could be written anywhere. Async-signal-safe: no allocation, no stdio.
bool WriteSnapshotCopy(const SnapshotPage& page, char* path, std::size_t pathCapacity);

}  // namespace scrivo
