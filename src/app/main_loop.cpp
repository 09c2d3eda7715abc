#include "app/main_loop.h"

#include "app/key_dispatch.h"
#include "editor/key_saver.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kQuickEndKey = 0x60;  // the backtick

std::uint8_t SavedKeyAt(const EditorState& state, int position) {
  return state.keySaver.savedKeys.at1(static_cast<std::size_t>(position));
}

// Takes the next key from the recording while replaying, else from the keyboard.
void TakeKey(EditorState& state) {
  if (state.keySaver.replaying) {
    ++state.keySaver.replayPosition;
    if (SavedKeyAt(state, state.keySaver.replayPosition) == kKeySaverPrefix) {
      state.key = 0;
      ++state.keySaver.replayPosition;
      state.keySaver.replayExtended = true;
    } else {
      state.key = SavedKeyAt(state, state.keySaver.replayPosition);
    }
  } else {
    state.key = state.machine.ReadKey();
  }
}

void HandleExtendedKey(EditorState& state, bool prefixRecorded) {
  if (state.keySaver.replayExtended) {
    // A prefix that was the last byte of the recording reads 0 here, which is no command.
    state.key = SavedKeyAt(state, state.keySaver.replayPosition);
  } else {
    state.key = state.machine.ReadKey();
  }
  if (state.keySaver.recording) {
    if (state.key == scan::kAltR || state.key == scan::kAltK) {
      if (prefixRecorded) state.keySaver.savedKeys.erase(state.keySaver.savedKeys.size() - 1);
    } else {
      RecordKeyByte(state.keySaver, state.key);
    }
  }
  DispatchExtendedKey(state, state.key);
  state.key = 1;
}

}  // namespace

void MainLoopTurn(EditorState& state) {
  state.keySaver.replayExtended = false;
  if (static_cast<int>(state.keySaver.savedKeys.size()) <= state.keySaver.replayPosition) {
    state.keySaver.replaying = false;
    state.keySaver.replayPosition = 0;
  }
  TakeKey(state);

  bool prefixRecorded = false;
  if (state.keySaver.recording) {
    prefixRecorded = RecordKeyByte(state.keySaver, state.key == 0 ? kKeySaverPrefix : state.key);
  }

  if ((state.key == 0 && state.machine.KeyPressed()) || state.keySaver.replayExtended) {
    HandleExtendedKey(state, prefixRecorded);
  }
  if (state.key == ctrl::kEscape) state.key = 1;
  if (IsControlKey(state.key)) {
    DispatchControlKey(state, state.key);
    state.key = 1;
  }
  if (state.key > 1) DispatchCharacter(state, state.key);
  if (state.mode == EditorMode::kEnhanced && state.key == kQuickEndKey) state.quitRequested = true;
}

void RunMainLoop(EditorState& state) {
  do {
    MainLoopTurn(state);
  } while (!state.quitRequested);
}

void RunEndSequence(EditorState& state) {
  state.toolkit.CloseWindow();
  state.toolkit.CloseWindow();
  Console& console = state.console();
  if (console.CurrentTextMode() != state.startup.startTextMode)
    console.SetTextMode(state.startup.startTextMode);
}

void RunEditor(EditorState& state) {
  RunStartup(state);
  RunMainLoop(state);
  RunEndSequence(state);
}

}  // namespace scrivo
