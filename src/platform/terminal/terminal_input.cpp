/*
 * Turns the raw bytes of a ByteSource into a queue of key bytes, with pastes kept beside it. Next
 * and Ready pull input through Wait or Gather into pending_, and DecodePending moves what it can
 * decode from there to keys_, to the paste under way or to TakeAnswer. Each finished paste puts a
 * 0, kPasted pair in keys_ and one entry in pastes_; the two queues must grow and shrink together,
 * as they are matched by order alone.
 */
#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/dos_keys.h"
#include "platform/terminal/bracketed_paste.h"

namespace scrivo {
namespace {

// More than the whole document can take, in any encoding: the rest of a longer paste could
// only be dropped, so it is not kept while it comes.
constexpr std::size_t kLongestPaste = 512 * 1024;

// How `input` stands to `mark`: 1 when it begins with it, 0 when it is a beginning of it that
// has not all come yet, -1 otherwise.
int MatchMark(std::span<const std::uint8_t> input, std::string_view mark) {
  // Only the bytes both have are compared: three matching bytes of a six-byte mark give 0, and so
  // does an empty input.
  const std::size_t compared = std::min(input.size(), mark.size());
  for (std::size_t i = 0; i < compared; ++i) {
    if (input[i] != static_cast<std::uint8_t>(mark[i])) return -1;
  }
  return compared == mark.size() ? 1 : 0;
}

}  // namespace

// The source is held by reference and must outlive this object.
TerminalInput::TerminalInput(ByteSource& source, int escapeWaitMs, std::function<void()> bell,
                             PasteReading pasteReading)
    : source_(source),
      escapeWaitMs_(escapeWaitMs),
      bell_(std::move(bell)),
      pasteReading_(pasteReading) {}

std::uint8_t TerminalInput::Next(bool takePastes) {
  for (;;) {
    // Checked on every round, since the wait below may have brought another paste to the front.
    if (!takePastes) DropPastesAtFront();
    if (!keys_.empty()) break;
    Wait();
  }
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  // The test reads scanCodeDue_ before it is updated: the same byte value without a 0 before it is
  // an ordinary character and takes no paste.
  if (scanCodeDue_ && key == scan::kPasted) {
    takenPaste_ = std::move(pastes_.front());
    pastes_.pop_front();
  }
  // The byte after a 0 always clears the flag, even if it is 0 itself, so pairs cannot run into
  // each other.
  scanCodeDue_ = !scanCodeDue_ && key == kExtendedKeyPrefix;
  return key;
}

bool TerminalInput::Ready(bool takePastes) {
  // A paste dropped leaves the bytes behind it as they would be without it: still to be
  // decoded, a started sequence given its Esc wait.
  const auto keyWaits = [this, takePastes] {
    if (!takePastes) DropPastesAtFront();
    return !keys_.empty();
  };
  if (keyWaits()) return true;
  // Takes what has already arrived without waiting; the Esc wait that follows is spent only while
  // undecoded bytes are left.
  Gather(0, false);
  while (!keyWaits() && !pending_.empty()) Gather(escapeWaitMs_, true);
  return !keys_.empty();
}

void TerminalInput::Wait() {
  // Undecoded bytes come first even inside a paste, so a started sequence there gets the Esc wait,
  // not the longer end wait.
  if (!pending_.empty()) {
    Gather(escapeWaitMs_, true);
  } else if (pasting_) {
    if (source_.Read(pending_, pasteReading_.endWaitMs)) {
      DecodePending(false);
    } else {
      EndPaste();
    }
  } else {
    Gather(-1, false);
  }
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
    // The tail of an over-long sequence is skipped before anything else is tried, or its bytes
    // would be taken for typed keys or pasted text.
    if (swallowing_) {
      const SequenceTail tail = MeasureSequenceTail(rest);
      taken += tail.length;
      swallowing_ = !tail.ended;
      continue;
    }
    if (pasting_) {
      const std::size_t used = GatherPaste(rest, stalled);
      if (used == kNeedMore) break;
      taken += used;
      continue;
    }
    if (MatchMark(rest, kPasteStart) == 1) {
      pasting_ = true;
      taken += kPasteStart.size();
      continue;
    }
    const KeyDecoding decoded = DecodeKey(rest, stalled);
    // The incomplete sequence stays in pending_ and is decoded again from its start once more
    // bytes come or the wait runs out.
    if (decoded.outcome == KeyDecoding::Outcome::kNeedMore) break;
    taken += decoded.consumed;
    swallowing_ = decoded.unfinished;
    if (decoded.outcome == KeyDecoding::Outcome::kKey) {
      keys_.push_back(decoded.key.character);
      if (decoded.key.extended()) keys_.push_back(decoded.key.scan);
    } else if (decoded.outcome == KeyDecoding::Outcome::kText) {
      keys_.insert(keys_.end(), decoded.text.begin(), decoded.text.end());
    } else if (decoded.outcome == KeyDecoding::Outcome::kAnswer) {
      TakeAnswer(decoded.answer);
    } else if (decoded.beep && bell_) {
      bell_();
    }
  }
  // Erased once, after the loop, because the spans handed out above point into pending_.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

std::size_t TerminalInput::GatherPaste(std::span<const std::uint8_t> rest, bool stalled) {
  const auto escape = std::find(rest.begin(), rest.end(), kEscape);
  const auto text = static_cast<std::size_t>(escape - rest.begin());
  if (text > 0) {
    // Past the limit bytes are still consumed but not stored: with 524280 held and 20 arriving, 8
    // are kept and 20 returned.
    const std::size_t kept = std::min(text, kLongestPaste - std::min(kLongestPaste, pasteBytes_.size()));
    pasteBytes_.append(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(kept));
    return text;
  }
  const int end = MatchMark(rest, kPasteEnd);
  if (end == 1) {
    EndPaste();
    return kPasteEnd.size();
  }
  // Once the wait has run out, a partial end mark is no longer waited for and is decoded like any
  // other sequence.
  if (end == 0 && !stalled) return kNeedMore;
  const KeyDecoding decoded = DecodeKey(rest, stalled);
  if (decoded.outcome == KeyDecoding::Outcome::kNeedMore) return kNeedMore;
  if (decoded.outcome == KeyDecoding::Outcome::kKey) {
    EndPaste();
    // Nothing is consumed, but pasting_ is now false, so DecodePending reads the same bytes again
    // as a key, queued behind the paste.
    return 0;
  }
  if (decoded.outcome == KeyDecoding::Outcome::kAnswer) TakeAnswer(decoded.answer);
  swallowing_ = decoded.unfinished;
  return decoded.consumed;
}

void TerminalInput::EndPaste() {
  pasting_ = false;
  // An empty paste is queued too, so the pair pushed below has its entry in pastes_.
  pastes_.push_back(ReadPastedBytes(pasteBytes_, pasteReading_.encoding));
  pasteBytes_.clear();
  keys_.push_back(kExtendedKeyPrefix);
  keys_.push_back(scan::kPasted);
}

void TerminalInput::AwaitKeyboardAnswer(std::function<void()> speaksProtocol) {
  speaksKeyboardProtocol_ = std::move(speaksProtocol);
}

// Whichever answer comes first ends the wait for the other.
void TerminalInput::TakeAnswer(KeyDecoding::Answer answer) {
  attributesAnswered_ = attributesAnswered_ || answer == KeyDecoding::Answer::kDeviceAttributes;
  if (!speaksKeyboardProtocol_ || answer == KeyDecoding::Answer::kNone) return;
  // The callback is cleared before it is called, so it runs at most once; device attributes coming
  // first discard it uncalled.
  const std::function<void()> speaks = std::exchange(speaksKeyboardProtocol_, nullptr);
  if (answer == KeyDecoding::Answer::kKeyboardFlags) speaks();
}

void TerminalInput::DropAnswersStillDue(std::chrono::steady_clock::time_point deadline) {
  using std::chrono::steady_clock;
  while (!attributesAnswered_ && steady_clock::now() < deadline) {
    // Rounded up, so that 0.4 ms left is a wait of 1 ms and not a poll of 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (!source_.ReadAtEnd(pending_, static_cast<int>(left.count()))) return;
    DecodePending(false);
  }
}

void TerminalInput::DropPastesAtFront() {
  // While a scan code is due, the front byte is the second half of a pair, and the two bytes there
  // must not be read as a new one.
  while (!scanCodeDue_ && keys_.size() >= 2 && keys_[0] == kExtendedKeyPrefix &&
         keys_[1] == scan::kPasted) {
    keys_.erase(keys_.begin(), keys_.begin() + 2);
    pastes_.pop_front();
  }
}

}  // namespace scrivo
