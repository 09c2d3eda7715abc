/*
 * Packs a list of line changes into one heap block and restores it from there. The block holds a
 * two-byte count, then all fixed-size records, then all texts end to end without terminators. Pack
 * and UnpackInto must agree on this layout, since only the recorded lengths tell where one text
 * stops and the next starts.
 */
#include "editor/packed_changes.h"

#include <cassert>
#include <cstring>

namespace scrivo {

namespace {

// The fixed part of a change: its kind, its lines and the length of its text, which follows
// after all of them.
struct Record {
  LineChange::Kind kind;
  std::uint8_t length;
  std::int16_t first;
  std::int16_t last;
};

constexpr std::size_t kCountBytes = sizeof(std::uint16_t);
// What the allocator adds to a block of its own.
constexpr std::size_t kAllocationOverhead = 16;

// Record::length is a single byte, so a longer line would lose the upper part of its length in
// Pack's cast.
static_assert(kLineLength <= 255, "a text's length is kept in one byte");

}  // namespace

PackedChanges PackedChanges::Pack(const std::vector<LineChange>& changes) {
  PackedChanges packed;
  // No changes means no block at all; size_ stays 0, which makes UnpackInto return before it
  // touches data_.
  if (changes.empty()) return packed;
  assert(changes.size() <= 0xFFFF);
  // With six-byte records, two changes holding "abc" and an empty text take 2 + 12 + 3 = 17 bytes.
  std::size_t size = kCountBytes + changes.size() * sizeof(Record);
  for (const LineChange& change : changes) size += change.text.size();
  packed.data_ = std::make_unique<unsigned char[]>(size);
  packed.size_ = static_cast<std::uint32_t>(size);
  unsigned char* out = packed.data_.get();
  const auto count = static_cast<std::uint16_t>(changes.size());
  std::memcpy(out, &count, kCountBytes);
  unsigned char* records = out + kCountBytes;
  unsigned char* texts = records + changes.size() * sizeof(Record);
  for (const LineChange& change : changes) {
    const Record record{change.kind, static_cast<std::uint8_t>(change.text.size()), change.first,
                        change.last};
    std::memcpy(records, &record, sizeof record);
    records += sizeof record;
    if (!change.text.empty()) std::memcpy(texts, change.text.view().data(), change.text.size());
    texts += change.text.size();
  }
  return packed;
}

void PackedChanges::UnpackInto(std::vector<LineChange>& changes) const {
  if (empty()) return;
  const unsigned char* in = data_.get();
  std::uint16_t count = 0;
  std::memcpy(&count, in, kCountBytes);
  const unsigned char* records = in + kCountBytes;
  // The texts begin right behind the last record, so the count must be read first.
  const auto* texts = reinterpret_cast<const char*>(records + count * sizeof(Record));
  for (std::uint16_t i = 0; i < count; ++i) {
    Record record{};
    std::memcpy(&record, records + i * sizeof(Record), sizeof record);
    changes.push_back(LineChange{record.kind, record.first, record.last,
                                 LineText(std::string_view(texts, record.length))});
    texts += record.length;
  }
}

std::size_t PackedChanges::heapBytes() const { return empty() ? 0 : size_ + kAllocationOverhead; }

}  // namespace scrivo
