#pragma once
// The program's body: the start-up sequence, the main loop with the KeySaver, and the end.

#include <array>
#include <string>

#include "editor/editor_state.h"

namespace scrivo {

inline constexpr int kMaxParameters = 10;

// The command-line words as the start-up reads them, before the settings file.
struct CommandLine {
  std::array<Text<80>, kMaxParameters + 1> parameters{};  // parameters[1..10]
  int count = 0;
};

// Reads the full-screen word, the screen height, the start-up file name and the memo words.
CommandLine ReadCommandLine(EditorState& state);
void RunStartup(EditorState& state);
// Takes one key per turn until quitRequested is set at the end of a turn.
void RunMainLoop(EditorState& state);
void RunEndSequence(EditorState& state);
// One turn of the main loop.
void MainLoopTurn(EditorState& state);

// The whole run: start-up, main loop, end.
void RunEditor(EditorState& state);

}  // namespace scrivo
