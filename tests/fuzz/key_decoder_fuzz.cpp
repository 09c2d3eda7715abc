// The key decoder and its read loop: any bytes from the terminal. Every decoding that is not
// a wait takes at least one byte and no more than there are; a stalled decoding never waits;
// an extended key has a scan code; and the keys read do not depend on how the bytes were cut
// into reads, as long as each read follows the last within the Esc wait.

#include <deque>
#include <vector>

#include "fuzz_support.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_input.h"

namespace scrivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

void CheckDecoding(std::span<const std::uint8_t> input, bool stalled, const KeyDecoding& d) {
  if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
    FUZZ_CHECK(!stalled);
    return;
  }
  FUZZ_CHECK(d.consumed >= 1 && d.consumed <= input.size());
  if (d.outcome == KeyDecoding::Outcome::kKey) {
    FUZZ_CHECK(!d.key.extended() || d.key.scan != 0);
    FUZZ_CHECK(!d.unfinished && !d.beep);
  }
}

// Decodes the bytes as they stand, as after a stall at their end.
void DecodeDirectly(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  bool swallowing = false;
  while (at < bytes.size()) {
    const auto rest = bytes.subspan(at);
    if (swallowing) {
      const SequenceTail tail = MeasureSequenceTail(rest);
      FUZZ_CHECK(tail.length <= rest.size());
      FUZZ_CHECK(tail.length > 0 || tail.ended);  // else the read loop would spin
      at += tail.length;
      swallowing = !tail.ended;
      continue;
    }
    KeyDecoding d = DecodeKey(rest, false);
    CheckDecoding(rest, false, d);
    if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
      d = DecodeKey(rest, true);
      CheckDecoding(rest, true, d);
    }
    at += d.consumed;
    swallowing = d.unfinished;
  }
}

// Gives the bytes in the reads it was told, then nothing.
class ScriptedSource final : public ByteSource {
 public:
  explicit ScriptedSource(std::deque<Bytes> reads) : reads_(std::move(reads)) {}
  bool Read(std::vector<std::uint8_t>& bytes, int) override {
    if (reads_.empty()) return false;
    bytes.insert(bytes.end(), reads_.front().begin(), reads_.front().end());
    reads_.pop_front();
    return true;
  }
  bool exhausted() const { return reads_.empty(); }

 private:
  std::deque<Bytes> reads_;
};

Bytes ReadKeys(std::deque<Bytes> reads, std::size_t byteCount) {
  ScriptedSource source(std::move(reads));
  TerminalInput input(source, 25, [] {});
  Bytes keys;
  // Each round takes a read or a key; more rounds than that is a loop that never ends.
  for (std::size_t round = 0; round < 4 * byteCount + 16; ++round) {
    if (input.Ready()) {
      const std::uint8_t key = input.Next();
      keys.push_back(key);
      if (key == 0) {
        FUZZ_CHECK(input.Ready());  // the scan code of an extended key waits already
        keys.push_back(input.Next());
      }
    } else if (source.exhausted()) {
      return keys;
    }
  }
  FUZZ_CHECK(false);
  return keys;
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  if (size == 0) return 0;
  // The first byte cuts the rest into reads of 1 to 8 bytes (0: one read of everything).
  const unsigned cut = data[0] % 9;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  DecodeDirectly(bytes);

  std::deque<Bytes> whole, pieces;
  if (!bytes.empty()) whole.emplace_back(bytes.begin(), bytes.end());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = cut == 0 ? bytes.size() : 1 + (bytes[at] + at) % cut;
    const std::size_t end = std::min(bytes.size(), at + length);
    pieces.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
    at = end;
  }
  const Bytes keysWhole = ReadKeys(whole, bytes.size());
  const Bytes keysInPieces = ReadKeys(pieces, bytes.size());
  FUZZ_CHECK(keysWhole == keysInPieces);
  return 0;
}
