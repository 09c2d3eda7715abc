#include "platform/terminal/terminal_machine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/dos_errors.h"
#include "platform/exit_cleanup.h"

namespace scrivo {
namespace {

constexpr int kDefaultEscapeWaitMs = 25;
constexpr int kLongestEscapeWaitMs = 5000;
constexpr int kRunTimeErrorExit = 2;
// How long after the keyboard question its answers may still come: terminals answer within
// milliseconds, one that has not by then never does.
constexpr std::chrono::milliseconds kAnswerPatience{200};

// The variable's milliseconds, as curses programs read ESCDELAY; `fallback` when it holds
// no number.
int Milliseconds(const Environment& environment, const char* name, int fallback, int most) {
  const std::string text = environment.Variable(name);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return std::clamp(value, 0, most);
}

// What a test of the whole program sets to make the machine's waits short.
void TakeTestWaits(const Environment& environment, WaitWatch& watch) {
  WaitTimes times = watch.times();
  const int longest = static_cast<int>(kPatience.count());
  times.patience = std::chrono::milliseconds(
      Milliseconds(environment, "SCRIVO_TEST_PATIENCE_MS", longest, longest));
  watch.SetTimes(times);
}

// A paste is read as the terminal's locale sends characters.
PasteReading PasteReadingOf(const Environment& environment) {
  PasteReading reading;
  reading.encoding =
      TerminalRenderer::SpeaksUtf8() ? PasteEncoding::kUtf8 : PasteEncoding::kBytes;
  const int longest = reading.endWaitMs;
  reading.endWaitMs =
      std::max(1, Milliseconds(environment, "SCRIVO_TEST_PASTE_END_MS", longest, longest));
  return reading;
}

std::string SavedCopyLine(const EmergencyCopy& copy) {
  if (!copy.needed) return {};
  if (copy.savedAs.empty()) return "scrivo: your text could not be saved anywhere\n";
  return "scrivo: your text was saved in " + copy.savedAs + "\n";
}

// The report of a run-time error, without the program's name.
std::string RunTimeErrorText(int dosError) {
  struct Meaning {
    int error;
    const char* text;
  };
  static constexpr std::array<Meaning, 14> kMeanings = {{
      {dos_error::kFileNotFound, "file not found"},
      {dos_error::kPathNotFound, "path not found"},
      {dos_error::kTooManyOpenFiles, "too many open files"},
      {dos_error::kAccessDenied, "file access denied"},
      {dos_error::kInvalidHandle, "invalid file handle"},
      {dos_error::kNotEnoughMemory, "not enough memory"},
      {dos_error::kInvalidDrive, "invalid drive"},
      {dos_error::kNoMoreFiles, "no more files"},
      {dos_error::kWriteFault, "write fault"},
      {dos_error::kReadFault, "read fault"},
      {dos_error::kDiskFull, "disk write error"},
      {dos_error::kFileNotOpen, "file not open"},
      {dos_error::kNotOpenForInput, "file not open for input"},
      {dos_error::kNotOpenForOutput, "file not open for output"},
  }};
  std::string text = "run-time error " + std::to_string(dosError);
  for (const Meaning& meaning : kMeanings) {
    if (meaning.error == dosError) return text + " (" + meaning.text + ")";
  }
  return text;
}

}  // namespace

TerminalMachine::TerminalMachine(Environment environment, const std::string& startDirectory)
    : Machine(std::move(environment), startDirectory),
      reader_(STDIN_FILENO, *this),
      input_(reader_,
             Milliseconds(this->environment(), "ESCDELAY", kDefaultEscapeWaitMs,
                          kLongestEscapeWaitMs),
             [this] { renderer_.Bell(); }, PasteReadingOf(this->environment())) {
  terminal_signals::SetEmergencySnapshot(&emergencySnapshot());
  TakeTestWaits(this->environment(), waitWatch());
  // The renderer has asked already.
  input_.AwaitKeyboardAnswer([this] { renderer_.UseKeyboardProtocol(); });
}

TerminalMachine::~TerminalMachine() { Shutdown(); }

void TerminalMachine::Shutdown() {
  // A program that ends at once must not leave the answers to the shell.
  input_.DropAnswersStillDue(questionAsked_ + kAnswerPatience);
  renderer_.Shutdown();
  signals_.Release();
}

// The handlers stay until the end: should writing the copy hang, the watchdog of a
// termination signal still ends the program.
void TerminalMachine::EndAbnormally(const std::string& why, int exitCode) {
  exit_cleanup::EndEverything();  // no program of ours outlives the editor, no work file
  renderer_.Shutdown();
  const EmergencyCopy saved = WriteEmergencyCopy();
  terminal_signals::NoteEndReported();
  std::fputs(("scrivo: " + why + "\n" + SavedCopyLine(saved)).c_str(), stderr);
  std::fflush(stderr);
  std::exit(exitCode);
}

void TerminalMachine::Show() { renderer_.Show(console()); }

std::uint8_t TerminalMachine::ReadInput(bool takePastes) {
  for (;;) {
    // A paste still arriving is no wait for a key: nothing has changed to be shown yet.
    if (!input_.Ready(takePastes) && !input_.Pasting()) {
      // The screen first: the copy of the text is wanted before the wait, not before the
      // user sees the key's answer.
      Show();
      RefreshEmergencySnapshot();
      WorkWhileWaiting([this](std::chrono::milliseconds wait) {
        return reader_.InputWithin(static_cast<int>(wait.count()));
      });
    }
    const std::uint8_t key = input_.Next(takePastes);
    // A resize that came with the key is answered now (its handler has run by the time the
    // wait returns, but the wait saw only the key), so the notice flag tells what the user
    // saw when typing it.
    reader_.Sleep(0);
    if (scanCodeDue_) {
      // The scan code of an extended key already handed out goes with it, notice or not.
      scanCodeDue_ = false;
      return key;
    }
    if (!renderer_.ShowsSizeNotice()) {
      scanCodeDue_ = key == kExtendedKeyPrefix;
      return key;
    }
    DropKeyTypedBlind(key);
  }
}

std::chrono::milliseconds TerminalMachine::SteadyNow() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

bool TerminalMachine::KeyPressed() {
  while (!scanCodeDue_ && renderer_.ShowsSizeNotice() && input_.Ready()) {
    DropKeyTypedBlind(input_.Next());
  }
  return input_.Ready();
}

// Typed blind under the notice of a terminal too small for the screen: the key is not
// applied (nor recorded by the KeySaver), only answered with the bell.
void TerminalMachine::DropKeyTypedBlind(std::uint8_t key) {
  if (key == kExtendedKeyPrefix && input_.Ready()) input_.Next();
  renderer_.Bell();
}

// The bell cannot hold a note: it rings once for each sound, however many tones it has.
void TerminalMachine::Tone(int) {
  if (sounding_) return;
  renderer_.Bell();
  sounding_ = true;
}

void TerminalMachine::Silence() { sounding_ = false; }

void TerminalMachine::Pause(int milliseconds) {
  Show();
  reader_.Sleep(milliseconds);
}

void TerminalMachine::ShowScreen() { Show(); }

// A counter moving through a long word list changes at every word; 25 shows a second let it
// be seen moving without a write to the terminal for every word.
void TerminalMachine::ShowProgress() {
  constexpr long long kProgressIntervalMs = 40;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
  if (nowMs - lastProgressShownMs_ < kProgressIntervalMs) return;
  lastProgressShownMs_ = nowMs;
  Show();
}

ClockReading TerminalMachine::ReadClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The local time is worked out once a second: a paste reads the clock at every character.
  if (now.tv_sec != localSecond_) {
    localtime_r(&now.tv_sec, &localTime_);
    localSecond_ = now.tv_sec;
  }
  const std::tm& local = localTime_;
  ClockReading reading;
  reading.dayOfWeek = local.tm_wday;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  reading.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before
  reading.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return reading;
}

int TerminalMachine::SmallFontRows() const { return renderer_.Rows() >= 50 ? 50 : 43; }

void TerminalMachine::CopyToTerminalClipboard(std::string_view text) {
  renderer_.SendToClipboard(text);
}

void TerminalMachine::RunTimeError(int dosError) {
  EndAbnormally(RunTimeErrorText(dosError), kRunTimeErrorExit);
}

void TerminalMachine::EndAfterFailure(std::string_view what) {
  EndAbnormally("internal error: " + std::string(what), kRunTimeErrorExit);
}

void TerminalMachine::Resized() {
  renderer_.Resize();
  Show();
}

void TerminalMachine::Suspended() {
  renderer_.Suspend();
  terminal_signals::StopAsAsked();
  // Here again once continued; the SIGCONT that did it asks for nothing more.
  terminal_signals::TakeContinue();
  Continued();
}

void TerminalMachine::Continued() {
  renderer_.Resume();
  Show();
}

void TerminalMachine::Stopped(int signalNumber) {
  EndAbnormally("ended by signal " + terminal_signals::SignalName(signalNumber),
                128 + signalNumber);
}

void TerminalMachine::HungUp() {
  EndAbnormally("ended because the terminal was closed", 128 + SIGHUP);
}

}  // namespace scrivo
