#pragma once
// The terminal as a byte source: reads with poll, and notices on every wait the signals that
// have come, so that an end, a stop, a continue or a resize is answered while the program waits for a key.

#include <cstdint>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "platform/unique_fd.h"

namespace scrivo {

// What the waits report to the machine.
class TtyEvents {
 public:
  virtual void Resized() = 0;
  // A stop was asked for: give the terminal back, stop, and take it again when continued.
  virtual void Suspended() = 0;
  // Continued after a stop the program did not ask for itself.
  virtual void Continued() = 0;
  [[noreturn]] virtual void Stopped(int signalNumber) = 0;
  // The terminal is gone: end of input or a read error.
  [[noreturn]] virtual void HungUp() = 0;

 protected:
  ~TtyEvents() = default;
};

class TtyReader final : public ByteSource {
 public:
  TtyReader(int fd, TtyEvents& events) : fd_(fd), events_(events) {}

  bool Read(std::vector<std::uint8_t>& bytes, int timeoutMs) override;
  bool ReadAtEnd(std::vector<std::uint8_t>& bytes, int timeoutMs) override;
  // Waits `milliseconds` without touching the input, which stays for the next read.
  void Sleep(int milliseconds);
  // Waits up to `milliseconds` for input without reading it; true when some has come. The
  // wait itself has no time limit (a timer ends it), as any wait for a key.
  bool InputWithin(int milliseconds);

 private:
  // Waits up to `timeoutMs` (negative: for ever) for input, or only for the time to pass
  // when `forInput` is false. True when input is ready.
  bool Wait(bool forInput, int timeoutMs);
  void AnswerSignals();

  int fd_;
  TtyEvents& events_;
  UniqueFd timer_;  // made at the first InputWithin
};

}  // namespace scrivo
