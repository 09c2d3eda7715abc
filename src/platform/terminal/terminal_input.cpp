/*
 * Terminal bytes become ReadKey bytes through two queues: Gather has the source append to
 * pending_, and DecodePending moves finished keys into keys_. Next and Ready call Gather only
 * while keys_ is empty. An incomplete sequence stays in pending_ until more bytes come or the Esc
 * wait runs out.
 */
#include "platform/terminal/terminal_input.h"

#include "platform/terminal/key_decoder.h"

namespace scrivo {

TerminalInput::TerminalInput(ByteSource& source, int escapeWaitMs, std::function<void()> bell)
    : source_(source), escapeWaitMs_(escapeWaitMs), bell_(std::move(bell)) {}

std::uint8_t TerminalInput::Next() {
  while (keys_.empty()) {
    const bool sequenceStarted = !pending_.empty();
    Gather(sequenceStarted ? escapeWaitMs_ : -1, sequenceStarted);
  }
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalInput::Ready() {
  if (keys_.empty()) Gather(0, false);
  while (keys_.empty() && !pending_.empty()) Gather(escapeWaitMs_, true);
  return !keys_.empty();
}

void TerminalInput::Gather(int timeoutMs, bool isEscapeWait) {
  if (source_.Read(pending_, timeoutMs)) {
    DecodePending(false);
  } else if (isEscapeWait) {
    DecodePending(true);
  }
}

void TerminalInput::DecodePending(bool stalled) {
  std::size_t taken = 0;
  while (taken < pending_.size()) {
    const auto rest = std::span<const std::uint8_t>(pending_).subspan(taken);
    if (swallowing_) {
      const SequenceTail tail = MeasureSequenceTail(rest);
      taken += tail.length;
      swallowing_ = !tail.ended;
      continue;
    }
    const KeyDecoding decoded = DecodeKey(rest, stalled);
    if (decoded.outcome == KeyDecoding::Outcome::kNeedMore) break;
    taken += decoded.consumed;
    // Kept between calls, so the tail of an unfinished sequence is dropped even when it arrives in
    // a later read.
    swallowing_ = decoded.unfinished;
    if (decoded.outcome == KeyDecoding::Outcome::kKey) {
      keys_.push_back(decoded.key.character);
      if (decoded.key.extended()) keys_.push_back(decoded.key.scan);
    } else if (decoded.beep && bell_) {
      bell_();
    }
  }
  // Erased once after the loop, since rest views pending_: with 5 bytes and taken at 3, the last 2
  // stay for the next read.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace scrivo
