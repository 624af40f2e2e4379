//===- host/byte_buffer.cpp - A growable byte buffer on the C heap --------===//
#include "host/byte_buffer.hpp"

#include <new>

namespace kairon_macros {

namespace {

// Blocks of exactly kBlock bytes that buffers of this thread dropped.
constexpr std::size_t kBlock = 512;
constexpr int kKept = 16;

// A stack of free blocks: the first `count` entries are owned here, and copying is deleted because
// two owners would free them twice.
struct Recycled {
  std::uint8_t* blocks[kKept] = {};
  int count = 0;

  Recycled() = default;
  Recycled(const Recycled&) = delete;
  Recycled& operator=(const Recycled&) = delete;
  ~Recycled() {
    for (int i = 0; i < count; ++i) std::free(blocks[i]);
  }
};

thread_local Recycled recycled;

}  // namespace

void ByteBuffer::recycle(std::uint8_t* data, std::size_t capacity) noexcept {
  // Only an exact kBlock capacity qualifies, because `grow` hands a kept block out again as kBlock
  // bytes without asking its size.
  if (capacity == kBlock && recycled.count < kKept) {
    recycled.blocks[recycled.count++] = data;
    return;
  }
  std::free(data);
}

void ByteBuffer::grow(std::size_t count) {
  // Keeps `size_ + count` below from wrapping around.
  if (count > SIZE_MAX - size_) throw std::bad_alloc();
  if (data_ == nullptr && count <= kBlock) {
    if (recycled.count > 0) {
      data_ = recycled.blocks[--recycled.count];
    } else {
      data_ = static_cast<std::uint8_t*>(std::malloc(kBlock));
      if (data_ == nullptr) throw std::bad_alloc();
    }
    capacity_ = kBlock;
    return;
  }
  // Half as much again, or the exact need if larger: 512 grows to 768 for one more byte, but to
  // 1512 for 1000 more when full.
  std::size_t capacity = capacity_ + capacity_ / 2;
  if (capacity < size_ + count) capacity = size_ + count;
  void* data = std::realloc(data_, capacity);
  // A failed `realloc` leaves the old block valid, so the buffer is unchanged when this throws.
  if (data == nullptr) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(data);
  capacity_ = capacity;
}

}  // namespace kairon_macros
