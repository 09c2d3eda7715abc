// The start-up sequence: command line, screen height, settings, the editing frame and the
// initial state.

#include <algorithm>
#include <string>

#include "app/main_loop.h"
#include "documents/document_file.h"
#include "documents/memo_header.h"
#include "documents/settings.h"
#include "editor/editing_screen.h"
#include "editor/undo_steps.h"
#include "platform/version.h"
#include "printing/printer_setup.h"
#include "speller/spelling_results.h"

namespace scrivo {

namespace {

constexpr std::string_view kDoubleLines5 = "\xCD\xCD\xCD\xCD\xCD";
constexpr std::string_view kDoubleLines4 = "\xCD\xCD\xCD\xCD";

// Looks at the two characters after the first, so "-43" gives 43 and "-50" gives 50, while
// anything else, even a lone "-", gives 25. The parameter must not be empty, because substr(1, 2)
// throws on an empty view.
int ScreenRowsParameter(std::string_view parameter) {
  std::string_view digits = parameter.substr(1, 2);
  if (digits == "43") return 43;
  if (digits == "50") return 50;
  return 25;
}

// The small font gives the rows the display allows: a screen asked for 50 rows that shows 43
// is laid out for 43, so that no frame or text lands on rows that are not there.
void UseSmallFont(EditorState& state) {
  state.console().SetTextMode(kTextModeSmallFont);
  state.geometry.screenRows = std::min(state.geometry.screenRows, state.console().rows());
}

// A text width of 61 or more gets the long title, 60 or less the short one. It must run before
// OpenEditingFrame, which draws the title.
void MakeBannerTitle(EditorState& state) {
  if (state.geometry.textWidth > 60) {
    std::string version =
        state.mode == EditorMode::kEnhanced ? std::string(kShortVersion) + "E" : kVersion;
    state.startup.bannerTitle = std::string(kDoubleLines5) + " Scrivo Word Processor - Version " +
                                version + " " + std::string(kDoubleLines4);
  } else {
    state.startup.bannerTitle = std::string("Scrivo ") + kShortVersion;
  }
}

// Opens two windows, one inside the other, and RunEndSequence closes two to match. The inner one
// is opened last so that its viewport is the current one.
void OpenEditingFrame(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.geometry.frameLeft, T = state.geometry.frameTop,
            R = state.geometry.frameRight, B = state.geometry.frameBottom;
  // R = 77 with B = 23 still gets a shadow; R = 78 or B = 24 does not, however many rows the
  // screen has.
  const bool shadow = R < 78 && B < 24;
  toolkit.OpenWindow(L, T, R, B, 0x20, 0x4F, 2, shadow, 1, state.startup.bannerTitle);
  toolkit.OpenWindow(L + 1, T + 1, R - 1, B - 1, 0x20, 0x47, 10, false, false, "");
  // The inner window's viewport is now the text window, between the status and legend bars.
  if (state.geometry.textWidth == 80) {
    toolkit.PutText("\xCD", L + 1, T, 0x4F);
    toolkit.PutText("\xCD", L + 1, B, 0x4F);
    toolkit.PutText("\xCD", R - 1, T, 0x4F);
    toolkit.PutText("\xCD", R - 1, B, 0x4F);
  }
}

void SetInitialState(EditorState& state) {
  state.document.Clear();
  state.lineAttribute = kTextAttribute;
  state.document.block = BlockMarks{};
  state.blockTransfer.copyingBlock = false;
  state.cursorColumn = state.cursorRow = 1;
  state.keySaver.savedKeys.clear();
  state.keySaver.recording = state.keySaver.replaying = state.keySaver.replayExtended = false;
  state.keySaver.replayPosition = 0;
  state.insertMode = false;
  state.quitRequested = false;
  PrinterSetup& printer = PrinterSetupOf(state);
  printer.formfeedOn = false;
  printer.printerFontName = "AS SET WHEN Scrivo ENTERED";
  Spelling(state).spellChecked = false;
}

// The shell removes the quotes that mark a start-up file, so `scrivo letter.SCV` arrives as
// a memo word. No person's name holds a dot: a lone memo word with one that names an existing
// file is taken as the start-up file.
void TakeUnquotedFileName(EditorState& state, CommandLine& line) {
  Text<80>* word = nullptr;
  for (int i = 1; i <= line.count; ++i) {
    if (line.parameters[i].empty()) continue;
    // A second word that is not empty means a memo line such as "John Smith", so no file is looked
    // for.
    if (word != nullptr) return;
    word = &line.parameters[i];
  }
  if (word == nullptr || word->view().find('.') == std::string_view::npos) return;
  const bool exists = state.fileSearch.FileExists(*word);
  // The search's work file is given up whatever the answer was, hence before the return below.
  state.fileSearch.workFile().Abandon();
  if (!exists) return;
  state.startup.startupFileName = *word;
  // The word is now the file name and must not turn up as memo recipient too.
  word->clear();
}

}  // namespace

CommandLine ReadCommandLine(EditorState& state) {
  CommandLine line;
  const Environment& environment = state.machine.environment();
  line.count = std::min(environment.ParameterCount(), kMaxParameters);
  for (int i = 1; i <= line.count; ++i) line.parameters[i] = environment.Parameter(i);
  auto& p = line.parameters;

  for (int i = 1; i <= line.count; ++i) {
    if (p[i] == "~") {
      state.geometry.fullScreen = true;
      p[i].clear();
      break;
    }
  }
  for (int i = 1; i <= line.count; ++i) {
    if (!p[i].empty() && p[i][0] == '-') {
      state.geometry.screenRows = ScreenRowsParameter(p[i]);
      if (state.geometry.screenRows > 25) UseSmallFont(state);
      p[i].clear();
      break;
    }
  }
  for (int i = 1; i <= line.count; ++i) {
    if (!p[i].empty() && p[i][0] == '"' && p[i][p[i].size() - 1] == '"') {
      state.startup.startupFileName =
          p[i].size() >= 2 ? p[i].view().substr(1, p[i].size() - 2) : "";
      p[i].clear();
      break;
    }
  }
  if (state.startup.startupFileName.empty()) TakeUnquotedFileName(state, line);
  state.startup.memoRecipient.clear();
  for (int i = 1; i <= line.count; ++i) {
    state.startup.memoRecipient.append(" ");
    state.startup.memoRecipient.append(p[i]);
  }
  return line;
}

void RunStartup(EditorState& state) {
  state.startup.startTextMode = state.console().CurrentTextMode();
  state.toolkit.ShowCursor();
  state.geometry.screenRows = 25;
  state.geometry.fullScreen = false;
  ReadCommandLine(state);
  state.toolkit.InitWindowStack(state.geometry.screenRows);
  TextFile startupFile(state.files);
  LimitToADocument(startupFile);
  ReadSettings(state, startupFile);
  MakeBannerTitle(state);
  OpenEditingFrame(state);
  SetInitialState(state);
  DrawLegend(state);
  ShowCurrentFile(state);
  state.startup.memoRecipient = StripLeading(state.startup.memoRecipient, ' ');
  if (!state.startup.memoRecipient.empty()) {
    ChangeStep step(state, ChangeRun::kNone);  // Ctrl/Z takes the header back
    MemoHeader(state);
  }
  if (state.startup.loadStartupFile) LoadStartupFile(state, startupFile);
}

}  // namespace scrivo
