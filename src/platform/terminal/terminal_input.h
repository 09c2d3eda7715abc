#pragma once
// The keyboard read loop: it gathers bytes from a source, gives a sequence that is still
// arriving the short Esc wait, and hands the decoded keys out one ReadKey byte at a time
// (an extended key as 0, then its scan code).

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace scrivo {

// Where the bytes come from: the terminal, or a script in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits up to `timeoutMs` (negative: as long as it takes) for input and appends what has
  // arrived to `bytes`. False when nothing came in time.
  virtual bool Read(std::vector<std::uint8_t>& bytes, int timeoutMs) = 0;
};

class TerminalInput {
 public:
  // `escapeWaitMs` is how long a lone Esc or a started sequence waits for its next byte;
  // `bell` rings when a typed character has no code page 437 byte.
  TerminalInput(ByteSource& source, int escapeWaitMs, std::function<void()> bell);

  // The next ReadKey byte; waits for a key.
  std::uint8_t Next();
  // True while a key or the scan code of an extended key waits. Consumes nothing, waits at
  // most the Esc wait (and only while a sequence is still arriving).
  bool Ready();

 private:
  // Reads what the source gives within `timeoutMs` and decodes it. When the read was the
  // Esc wait and nothing came, the pending bytes are decoded as they stand.
  void Gather(int timeoutMs, bool isEscapeWait);
  void DecodePending(bool stalled);

  ByteSource& source_;
  int escapeWaitMs_;
  std::function<void()> bell_;
  std::vector<std::uint8_t> pending_;  // bytes not yet decoded
  std::deque<std::uint8_t> keys_;      // ReadKey bytes decoded and not yet taken
  bool swallowing_ = false;            // inside an over-long sequence that has not ended
};

}  // namespace scrivo
