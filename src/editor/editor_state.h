#pragma once
// Everything the editor knows, in one record that the main loop creates and every
// operation receives, made of the small records that belong together. The document is a
// fixed table of 500 lines (editor/document.h).

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/document.h"
#include "editor/family_states.h"
#include "editor/undo_history.h"
#include "files/dos_files.h"
#include "files/file_search.h"
#include "platform/bounded_text.h"
#include "platform/dos_keys.h"
#include "platform/machine.h"
#include "screen/window_toolkit.h"

namespace scrivo {

inline constexpr int kKeySaverBytes = 255;
inline constexpr std::uint8_t kKeySaverPrefix = 0x9C;
inline constexpr std::uint8_t kQuickEndKey = 0x60;  // the backtick ends the enhanced mode

// Record 9 of the settings chooses the enhanced mode: names of up to 12 characters and any
// extension, Alt/Z, and ` to quit; the normal mode adds .SCV to names of up to 8.
enum class EditorMode { kNormal, kEnhanced };

inline constexpr std::uint8_t kTextAttribute = 0x20;   // black on green
inline constexpr std::uint8_t kBlockAttribute = 0x21;  // blue on green

// Where the editing frame and its text window stand on the screen.
struct WindowGeometry {
  int frameLeft = 8, frameTop = 4, frameRight = 71, frameBottom = 20;
  int textWidth = 62;
  int textHeight = 13;
  int screenRows = 25;
  bool fullScreen = false;
};

// The right margin, the tab stops and the printer offset, as the ruler line shows them.
struct Ruler {
  int rightMargin = 62;
  int printerOffset = 1;
  std::array<std::uint8_t, 81> tabStops{};  // tabStops[1..80]
  Text<81> rulerLine;
};

// A block copy or move under way: ENTER in column 1 then inserts a copy of copySourceLine.
struct BlockTransfer {
  bool copyingBlock = false;
  int copySourceLine = 0;
};

// The KeySaver's recording and its replay.
struct KeySaver {
  bool recording = false;
  bool replaying = false;
  bool replayExtended = false;
  int replayPosition = 0;
  Text<kKeySaverBytes> savedKeys;
  Text<3> savedKeysCountText;
};

struct DirectoryState {
  bool otherDirectory = false;  // F8 asks for a folder and a pattern first
  Text<80> currentPath;
};

// The eleven records of the settings file, each up to 80 characters, in the order of the file
// (1..11) and by what each holds.
class SettingsRecords {
 public:
  static constexpr int kCount = 11;
  Text<80>& operator[](int n) { return records_[Index(n)]; }
  const Text<80>& operator[](int n) const { return records_[Index(n)]; }
  void Clear() {
    for (Text<80>& record : records_) record.clear();
  }

  // The memo header's sender: "From:" and the lines under it (1..3).
  const Text<80>& sender(int line) const { return (*this)[line]; }
  // The editing frame's corners, as numbers.
  Text<80>& frameLeft() { return (*this)[4]; }
  Text<80>& frameTop() { return (*this)[5]; }
  Text<80>& frameRight() { return (*this)[6]; }
  Text<80>& frameBottom() { return (*this)[7]; }
  Text<80>& ruler() { return (*this)[8]; }
  // "12" chooses the enhanced mode.
  const Text<80>& mode() const { return (*this)[9]; }
  // The letters that choose the font menu and the printer.
  const Text<80>& fontMenu() const { return (*this)[10]; }
  const Text<80>& printer() const { return (*this)[11]; }

 private:
  static std::size_t Index(int n) {
    assert(n >= 1 && n <= kCount);
    return static_cast<std::size_t>(n);
  }
  std::array<Text<80>, kCount + 1> records_{};  // records_[0] unused
};

// What the start-up read from the command line and the settings file.
struct StartupSettings {
  Text<81> startupFileName;
  bool loadStartupFile = false;
  SettingsRecords settingsRecords;
  Text<81> settingsFileName;
  Text<80> memoRecipient;
  Text<81> bannerTitle;
  int startTextMode = 3;  // the console mode at start, put back at the end
};

// The clock as the status line and Ctrl/D show it, read when a key has been handled.
struct ClockTexts {
  Text<81> dateShort, dateLong, timeText;
  // The reading the texts were made from, to the second: a status shown many times in one
  // second (a paste types thousands of characters) need not make them again.
  std::optional<ClockReading> madeFrom;
};

struct EditorState {
  explicit EditorState(Machine& machine);
  ~EditorState();
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  Machine& machine;
  DosFiles files;
  FileSearch fileSearch;
  WindowToolkit toolkit;
  Console& console() { return machine.console(); }

  Document document;
  const LineText& line(int n) const { return document.line(n); }
  UndoHistory history;  // of the document's changes, which it reports there

  int cursorColumn = 1;
  int cursorRow = 1;
  std::uint8_t lineAttribute = kTextAttribute;
  bool insertMode = false;
  EditorMode mode = EditorMode::kNormal;
  bool quitRequested = false;
  bool lineLimitReached = false;
  bool linesTruncated = false;
  Text<81> currentFileName;
  Text<80> searchText;

  WindowGeometry geometry;
  Ruler ruler;
  BlockTransfer blockTransfer;
  KeySaver keySaver;
  DirectoryState directory;
  StartupSettings startup;
  ClockTexts clock;

  // Counts the times the text was replaced as a whole (a Get, a sort) or changed by an undo
  // or a redo: what was found in the text (the spelling list) holds while it stays the same.
  int textGeneration = 0;

  // Declared last, so that the families' state goes before the rest of the editor's.
  FamilyStates families;
};

}  // namespace scrivo
