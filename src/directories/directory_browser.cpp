// The directory browser: the search, the list and its keys, and the name a pick hands on.

#include "directories/directory_browser.h"

#include <map>
#include <string_view>

#include "directories/directory_popups.h"
#include "screen/answer_keys.h"
#include "screen/pick_list.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kListAttribute = 0x50;
constexpr std::uint8_t kBarAttribute = 0x0E;
constexpr std::uint8_t kFrameAttribute = 0x1E;
constexpr int kTopFrameRow = 7;
// The last column inside the right corner of the popup's frame.
constexpr int kLastFrameColumn = 65;
constexpr std::string_view kLegend =
    " \x1B/\x1A/\x18/\x19/PgUp/PgDn \xCD\xCD\xCD\xCD F1 for Help \xCD\xCD\xCD\xCD ESC to Exit ";
constexpr std::string_view kPatternTail = " \xCD\xCD\xCD\xCD\xCD\xCD";
constexpr std::uint8_t kFilesOnly = file_attribute::kReadOnly;

namespace scan_code {
constexpr std::uint8_t kF1 = 59, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kDown = 80,
                       kPgDn = 81;
}  // namespace scan_code

// The text cut so that, written from `column`, it ends inside the frame: a long path is shown
// cut, and nothing runs over the frame's corner into the next screen row.
std::string InsideFrame(std::string_view text, int column) {
  std::size_t room = static_cast<std::size_t>(kLastFrameColumn - column + 1);
  return std::string(text.substr(0, std::min(text.size(), room)));
}

// A name in the typed folder: one separator between them, also after a folder typed with its
// own ("\\" for the root, or "docs/").
std::string InTypedFolder(std::string_view folder, std::string_view name) {
  const bool endsInSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  return std::string(folder) + (endsInSeparator ? "" : "\\") + std::string(name);
}

PickListConfig DirectoryListConfig() {
  PickListConfig config;
  config.normalAttribute = kListAttribute;
  config.highlightAttribute = kBarAttribute;
  config.frameAttribute = kFrameAttribute;
  config.legend = std::string(kLegend);
  config.legendAttribute = kFrameAttribute;
  return config;
}

class Browser {
 public:
  Browser(EditorState& state, const std::string& currentFolder)
      : state_(state),
        currentFolder_(currentFolder),
        otherFolder_(state.directory.otherDirectory),
        list_(state.toolkit, state.console(), DirectoryListConfig(), entries_, count_) {}

  // The cursor is shown again on every way out.
  std::optional<ChosenFile> Run() {
    BuildPattern();
    list_.DrawLegend();
    if (!Search()) {
      ReportNothingFound();
      state_.toolkit.ShowCursor();
      return std::nullopt;
    }
    state_.toolkit.HideCursor();
    for (int k = 1; k <= count_; ++k) entries_[k] = FormatEntry(entries_[k].view());
    list_.ShowList();
    std::optional<ChosenFile> chosen = ReadKeys();
    state_.toolkit.ShowCursor();
    return chosen;
  }

 private:
  void BuildPattern() {
    if (!otherFolder_) {
      pattern_ = state_.mode == EditorMode::kNormal ? "*.SCV" : "*.*";
      return;
    }
    // Both answers are used whole: a folder cut to fit a field could be another folder.
    Console& console = state_.console();
    console.WriteText("Enter Path => ");
    searchPath_ = console.ReadLine();
    console.WriteLine();
    console.WriteText("Enter Search Criteria => ");
    std::string typed = console.ReadLine();
    if (typed.empty()) typed = "*.*";
    if (searchPath_.empty()) searchPath_ = currentFolder_;
    pattern_ = InTypedFolder(searchPath_, typed);
    int column = pattern_.size() > 1 && pattern_[1] == ':' ? 24 : 26;
    state_.toolkit.PutText(InsideFrame(pattern_ + std::string(kPatternTail), column), column,
                           kTopFrameRow, kFrameAttribute);
    console.ClearViewport();
  }

  // The first 300 files the pattern finds; false when it finds none.
  bool Search() {
    DosFiles& files = state_.files;
    SearchRecord found;
    int error = files.FindFirst(pattern_, kFilesOnly, found);
    if (error != dos_error::kNone) return false;
    while (error == dos_error::kNone && count_ < kDirectoryEntries) {
      entries_[static_cast<std::size_t>(++count_)] = found.name;
      listedFiles_[found.name] = found.posixPath;
      error = files.FindNext(found);
    }
    return true;
  }

  void ReportNothingFound() {
    Console& console = state_.console();
    console.WriteText("File '" + pattern_);
    console.WriteLine("' not found.");
    console.WriteLine();
    console.WriteLine();
    console.WriteText("         Press ESC ...");
    while (ReadWholeKey(state_.machine) != ctrl::kEscape) {
    }
  }

  // The file an entry stands for: for Ctrl/G with the folder typed before it. Only the
  // entry's padding goes; blanks in a folder's name are part of it.
  std::string NameOf(std::string_view entry) const {
    std::string name = EntryName(entry);
    if (!otherFolder_) return name;
    return InTypedFolder(searchPath_, name);
  }

  // The file the entry was listed for; empty for an empty cell.
  std::string FileOf(std::string_view entry) const {
    auto listed = listedFiles_.find(EntryName(entry));
    return listed == listedFiles_.end() ? std::string() : listed->second;
  }

  std::optional<ChosenFile> ReadKeys() {
    for (;;) {
      std::uint8_t key = state_.machine.ReadKey();
      if (key == 0) {
        std::uint8_t scan = state_.machine.KeyPressed() ? state_.machine.ReadKey() : 0;
        HandleExtendedKey(scan);
      } else if (key == ctrl::kEscape) {
        return std::nullopt;
      } else if (key == ctrl::kEnter || key == 'G' || key == 'g') {
        std::string_view entry = list_.HighlightedEntry();
        std::string name = NameOf(entry);
        if (name.size() <= kChosenNameLength) return ChosenFile{name, FileOf(entry)};
        RefuseLongName(state_, kChosenNameLength, LongNameUse::kGet);
      } else {
        HandleLetter(key);
      }
      state_.toolkit.HideCursor();
    }
  }

  void HandleExtendedKey(std::uint8_t scan) {
    switch (scan) {
      case scan_code::kUp: list_.ListUp(); break;
      case scan_code::kDown: list_.ListDown(); break;
      case scan_code::kLeft: list_.ListLeft(); break;
      case scan_code::kRight: list_.ListRight(); break;
      case scan_code::kPgUp: list_.ListPageUp(); break;
      case scan_code::kPgDn: list_.ListPageDown(); break;
      case scan_code::kF1: DirectoryHelp(state_); break;
      default: break;
    }
  }

  void HandleLetter(std::uint8_t key) {
    switch (key) {
      case 'F':
      case 'f':
        SortByName(entries_, count_);
        list_.ShowList();
        break;
      case 'E':
      case 'e':
        SortByExtension(entries_, count_);
        list_.ShowList();
        break;
      case 'D':
      case 'd':
        DeleteHighlighted();
        break;
      default:
        break;
    }
  }

  void DeleteHighlighted() {
    std::string_view entry = list_.HighlightedEntry();
    std::string file = FileOf(entry);
    if (file.empty()) return;  // an empty cell names no file
    std::string name = NameOf(entry);
    if (name.size() > kDeletableNameLength) {
      RefuseLongName(state_, kDeletableNameLength, LongNameUse::kDelete);
      return;
    }
    state_.fileSearch.workFile().Abandon();
    if (DeleteListedFile(state_, name, file)) {
      listedFiles_.erase(EntryName(entry));
      list_.RemoveEntry();
    }
  }

  EditorState& state_;
  const std::string& currentFolder_;
  const bool otherFolder_;
  std::string searchPath_;
  std::string pattern_;
  DirectoryTable entries_{};
  int count_ = 0;
  // Each entry's own file, found by its name: sorting and deleting move the entries, and
  // the names of one listing are all different.
  std::map<std::string, std::string, std::less<>> listedFiles_;
  PickList list_;
};

}  // namespace

std::string DirectoryTitle(std::string_view currentFolder) {
  // OpenWindow writes it between two blanks from column 13: columns 14 to 64 are its own.
  constexpr std::size_t kLongestTitle = kLastFrameColumn - 14;
  std::string title = "DIRECTORY " + std::string(currentFolder);
  return title.substr(0, std::min(title.size(), kLongestTitle));
}

std::optional<ChosenFile> DirectoryBrowser(EditorState& state, const std::string& currentFolder) {
  Browser browser(state, currentFolder);
  return browser.Run();
}

}  // namespace scrivo
