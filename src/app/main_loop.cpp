#include "app/main_loop.h"

#include "app/key_dispatch.h"
#include "app/recovery_offer.h"
#include "editor/key_saver.h"
#include "editor/paste.h"
#include "editor/undo_steps.h"
#include "platform/exit_cleanup.h"

namespace scrivo {

namespace {

std::uint8_t SavedKeyAt(const KeySaver& keySaver, int position) {
  return keySaver.savedKeys.at1(static_cast<std::size_t>(position));
}

// The byte that stands for a key already handled in this turn: neither a command nor a
// character to type.
constexpr std::uint8_t kKeyHandled = 1;

// Takes the next key from the recording while replaying, else from the keyboard.
std::uint8_t TakeKey(EditorState& state) {
  KeySaver& keySaver = state.keySaver;
  if (!keySaver.replaying) return state.machine.ReadKeyOrPaste();
  ++keySaver.replayPosition;
  if (SavedKeyAt(keySaver, keySaver.replayPosition) != kKeySaverPrefix) {
    return SavedKeyAt(keySaver, keySaver.replayPosition);
  }
  ++keySaver.replayPosition;
  keySaver.replayExtended = true;
  return 0;
}

// A paste is typed as one step, and recorded as what it typed. In a replay the same code
// comes before a character a paste typed, recorded as it stands, which is typed so.
void HandlePaste(EditorState& state, bool prefixRecorded) {
  KeySaver& keySaver = state.keySaver;
  if (keySaver.replayExtended) {
    if (keySaver.replayPosition >= static_cast<int>(keySaver.savedKeys.size())) return;
    ++keySaver.replayPosition;
    DispatchCharacter(state, SavedKeyAt(keySaver, keySaver.replayPosition));
    return;
  }
  if (keySaver.recording && prefixRecorded) keySaver.savedKeys.erase(keySaver.savedKeys.size() - 1);
  ChangeStep step(state, ChangeRun::kNone);
  TypePaste(state, state.machine.TakePaste());
}

void HandleExtendedKey(EditorState& state, bool prefixRecorded) {
  KeySaver& keySaver = state.keySaver;
  // A prefix that was the last byte of the recording reads 0 here, which is no command.
  const std::uint8_t scanCode = keySaver.replayExtended
                                    ? SavedKeyAt(keySaver, keySaver.replayPosition)
                                    : state.machine.ReadKey();
  if (scanCode == scan::kPasted) {
    HandlePaste(state, prefixRecorded);
    return;
  }
  if (keySaver.recording) {
    if (scanCode == scan::kAltR || scanCode == scan::kAltK) {
      if (prefixRecorded) keySaver.savedKeys.erase(keySaver.savedKeys.size() - 1);
    } else {
      RecordKeyByte(keySaver, scanCode);
    }
  }
  DispatchExtendedKey(state, scanCode);
}

}  // namespace

void MainLoopTurn(EditorState& state) {
  KeySaver& keySaver = state.keySaver;
  keySaver.replayExtended = false;
  if (static_cast<int>(keySaver.savedKeys.size()) <= keySaver.replayPosition) {
    keySaver.replaying = false;
    keySaver.replayPosition = 0;
  }
  std::uint8_t key = TakeKey(state);

  bool prefixRecorded = false;
  if (keySaver.recording) {
    prefixRecorded = RecordKeyByte(keySaver, key == 0 ? kKeySaverPrefix : key);
  }

  if ((key == 0 && state.machine.KeyPressed()) || keySaver.replayExtended) {
    HandleExtendedKey(state, prefixRecorded);
    key = kKeyHandled;
  } else if (key <= kKeyHandled || key == ctrl::kEscape) {
    // A lone prefix, Ctrl/A or Esc is no command, but still a key between two typed ones.
    EndChangeRun(state);
  }
  if (key == ctrl::kEscape) key = kKeyHandled;
  if (IsControlKey(key)) {
    DispatchControlKey(state, key);
    key = kKeyHandled;
  }
  if (key > kKeyHandled) DispatchCharacter(state, key);
  if (state.mode == EditorMode::kEnhanced && key == kQuickEndKey) state.quitRequested = true;
  // What a program of the command left running when it ended goes with the command.
  exit_cleanup::EndOrphans();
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
  RecoveryCopy recovery(state);
  OfferRecoveredCopy(state, recovery);
  recovery.StartKeeping();
  RunMainLoop(state);
  recovery.Remove();  // a quit is the user's choice: nothing is left to recover
  RunEndSequence(state);
}

}  // namespace scrivo
