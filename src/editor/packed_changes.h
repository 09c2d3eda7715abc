#pragma once
// A step's line changes as the history keeps them: one block of memory holding a small
// record per change and then only the bytes of their texts, instead of a full line each.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/line_change.h"

namespace scrivo {

class PackedChanges {
 public:
  static PackedChanges Pack(const std::vector<LineChange>& changes);
  // Appends the changes, in their order, to `changes`.
  void UnpackInto(std::vector<LineChange>& changes) const;

  bool empty() const { return size_ == 0; }
  // The memory it takes besides itself.
  std::size_t heapBytes() const;

 private:
  std::unique_ptr<unsigned char[]> data_;
  std::uint32_t size_ = 0;
};

}  // namespace scrivo
