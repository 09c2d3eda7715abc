#pragma once
// Everything the editor knows, in one record that the main loop creates and every
// operation receives. The document is a fixed table of 500 lines; nothing is allocated.

#include <array>
#include <cstdint>

#include "editor/document_format.h"
#include "screen/window_toolkit.h"
#include "system/bounded_text.h"
#include "system/machine.h"

namespace scrivo {

inline constexpr int kDocumentLines = 500;
inline constexpr int kLastEditableLine = 498;
inline constexpr int kLastLoadableLine = 497;
inline constexpr int kLineLength = 81;
inline constexpr int kKeySaverBytes = 255;
inline constexpr int kPossibleErrorEntries = 300;
inline constexpr std::uint8_t kKeySaverPrefix = 0x9C;

inline constexpr int kNormalMode = 8;
inline constexpr int kEnhancedMode = 12;

inline constexpr std::uint8_t kTextAttribute = 0x20;   // black on green
inline constexpr std::uint8_t kBlockAttribute = 0x21;  // blue on green

using LineText = Text<kLineLength>;

struct Document {
  std::array<LineText, kDocumentLines + 1> lines{};  // lines[1..500]; lines[0] unused
  int currentLine = 1;
  int lastLine = 1;
  DocumentFormat format;  // of the file it was read from, until the next Get or Reset
};

struct EditorState {
  explicit EditorState(Machine& machine) : machine(machine), toolkit(machine) {}
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  Machine& machine;
  WindowToolkit toolkit;
  Console& console() { return machine.console(); }

  Document document;
  LineText& line(int n) { return document.lines[static_cast<std::size_t>(n)]; }
  int& currentLine = document.currentLine;
  int& lastLine = document.lastLine;

  // Cursor and window geometry.
  int cursorColumn = 1;
  int cursorRow = 1;
  int frameLeft = 8, frameTop = 4, frameRight = 71, frameBottom = 20;
  int textWidth = 62;
  int textHeight = 13;
  int screenRows = 25;
  bool fullScreen = false;
  std::uint8_t lineAttribute = kTextAttribute;

  // Margins and tabs.
  int rightMargin = 62;
  int printerOffset = 1;
  std::array<std::uint8_t, 81> tabStops{};  // tabStops[1..80]
  Text<81> rulerLine;
  Text<81> rulerSource;

  // Block.
  int blockBegin = 0;
  int blockEnd = 0;
  int copyingBlock = 0;
  int copySourceLine = 0;
  int newBlockBegin = 0;
  int newBlockEnd = 0;

  // Modes and flags.
  bool insertMode = false;
  int mode = kNormalMode;
  bool quitRequested = false;
  std::uint8_t key = ' ';
  std::uint8_t answer = 0;
  bool loadStartupFile = false;
  bool lineLimitReached = false;
  bool linesTruncated = false;
  bool reformatDone = false;
  bool reformatSplit = false;
  bool settingsValid = false;

  // KeySaver.
  bool recording = false;
  bool replaying = false;
  bool replayExtended = false;
  int replayPosition = 0;
  Text<kKeySaverBytes> savedKeys;
  Text<3> savedKeysCountText;

  // Names and texts.
  Text<81> currentFileName;
  Text<81> startupFileName;
  Text<81> savedFileName;
  Text<81> bannerTitle;
  Text<80> memoRecipient;
  std::array<Text<80>, 12> settingsRecords{};  // settingsRecords[1..11]
  Text<81> settingsFileName;
  Text<81> dateShort, dateLong, timeText;
  Text<81> lineNumberText, columnText;
  Text<81> lineTail;
  Text<80> printerFontName;

  // Settings letters and the printer set-up.
  char fontMenuLetter = 0;
  char printerLetter = 0;
  Text<80> printerCodes;
  bool formfeedOn = false;
  int fontType = 0;

  // Search.
  Text<80> searchText;

  // Spelling checker.
  int spellStatus = 0;
  std::array<Text<36>, kPossibleErrorEntries + 1> possibleErrors{};
  int possibleErrorCount = 0;
  int spellChecked = 0;

  // Directories.
  int otherDirectory = 0;
  Text<80> currentPath;

  // The console mode at start, put back at the end.
  int startTextMode = 3;
};

}  // namespace scrivo
