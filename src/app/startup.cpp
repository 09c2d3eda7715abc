// The start-up sequence: command line, screen height, settings, the editing frame and the
// initial state.

#include <string>

#include "documents/document_file.h"
#include "documents/memo_header.h"
#include "documents/settings.h"
#include "editor/document.h"
#include "editor/editing_screen.h"
#include "app/main_loop.h"

namespace scrivo {

namespace {

constexpr std::string_view kDoubleLines5 = "\xCD\xCD\xCD\xCD\xCD";
constexpr std::string_view kDoubleLines4 = "\xCD\xCD\xCD\xCD";

int ScreenRowsParameter(std::string_view parameter) {
  std::string_view digits = parameter.substr(1, 2);
  if (digits == "43") return 43;
  if (digits == "50") return 50;
  return 25;
}

void MakeBannerTitle(EditorState& state) {
  if (state.textWidth > 60) {
    std::string version = state.mode == kEnhancedMode ? "6.7E" : "6.70";
    state.bannerTitle = std::string(kDoubleLines5) + " Scrivo Word Processor - Version " +
                        version + " " + std::string(kDoubleLines4);
  } else {
    state.bannerTitle = "Scrivo 6.7";
  }
}

void OpenEditingFrame(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.frameLeft, T = state.frameTop, R = state.frameRight, B = state.frameBottom;
  int shadow = R < 78 && B < 24 ? 1 : 0;
  toolkit.OpenWindow(L, T, R, B, 0x20, 0x4F, 2, shadow, 1, state.bannerTitle);
  toolkit.OpenWindow(L + 1, T + 1, R - 1, B - 1, 0x20, 0x47, 10, 0, 0, "");
  // The inner window's viewport is now the text window, between the status and legend bars.
  if (state.textWidth == 80) {
    toolkit.PutText("\xCD", L + 1, T, 0x4F);
    toolkit.PutText("\xCD", L + 1, B, 0x4F);
    toolkit.PutText("\xCD", R - 1, T, 0x4F);
    toolkit.PutText("\xCD", R - 1, B, 0x4F);
  }
}

void SetInitialState(EditorState& state) {
  ClearDocument(state);
  state.lineAttribute = kTextAttribute;
  state.blockBegin = state.blockEnd = state.copyingBlock = 0;
  state.cursorColumn = state.cursorRow = 1;
  state.lastLine = state.currentLine = 1;
  state.key = ' ';
  state.savedKeys.clear();
  state.recording = state.replaying = state.replayExtended = false;
  state.replayPosition = 0;
  state.insertMode = false;
  state.quitRequested = false;
  state.formfeedOn = false;
  state.printerFontName = "AS SET WHEN Scrivo ENTERED";
  state.spellChecked = 0;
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
      state.fullScreen = true;
      p[i].clear();
      break;
    }
  }
  for (int i = 1; i <= line.count; ++i) {
    if (!p[i].empty() && p[i][0] == '-') {
      state.screenRows = ScreenRowsParameter(p[i]);
      if (state.screenRows > 25) state.console().SetTextMode(kTextModeSmallFont);
      p[i].clear();
      break;
    }
  }
  for (int i = 1; i <= line.count; ++i) {
    if (!p[i].empty() && p[i][0] == '"' && p[i][p[i].size() - 1] == '"') {
      state.startupFileName = p[i].size() >= 2 ? p[i].view().substr(1, p[i].size() - 2) : "";
      p[i].clear();
      break;
    }
  }
  state.memoRecipient.clear();
  for (int i = 1; i <= line.count; ++i) {
    state.memoRecipient.append(" ");
    state.memoRecipient.append(p[i]);
  }
  return line;
}

void RunStartup(EditorState& state) {
  state.startTextMode = state.console().CurrentTextMode();
  state.toolkit.ShowCursor();
  state.screenRows = 25;
  state.fullScreen = false;
  ReadCommandLine(state);
  state.toolkit.InitWindowStack(state.screenRows);
  ReadSettings(state);
  MakeBannerTitle(state);
  OpenEditingFrame(state);
  SetInitialState(state);
  DrawLegend(state);
  ShowCurrentFile(state);
  state.memoRecipient = StripLeading(state.memoRecipient, ' ');
  if (!state.memoRecipient.empty()) MemoHeader(state);
  if (state.loadStartupFile) LoadStartupFile(state);
}

}  // namespace scrivo
