//===- host/byte_buffer.cpp - A growable byte buffer on the C heap --------===//
#include "host/byte_buffer.hpp"

#include <new>

namespace kairon_macros {

namespace {

// Blocks of exactly kBlock bytes that buffers of this thread dropped.
constexpr std::size_t kBlock = 512;
constexpr int kKept = 16;

// The list is plain data, so it lives as long as the thread: a buffer
// destroyed after the thread's objects (one in a thread-local object made
// before the first block was kept, or in a static object) still finds it.
// `Release` frees the blocks kept when the thread's objects are destroyed
// and closes the list, and from then on a dropped block is freed at once.
struct Recycled {
  std::uint8_t* blocks[kKept];
  int count;
  bool closed;
};

constinit thread_local Recycled recycled{};

struct Release {
  Release() = default;
  Release(const Release&) = delete;
  Release& operator=(const Release&) = delete;
  ~Release() {
    for (int i = 0; i < recycled.count; ++i) std::free(recycled.blocks[i]);
    recycled.count = 0;
    recycled.closed = true;
  }
};

// Made in each thread when it keeps its first block, so that it is
// destroyed with the thread's objects.
thread_local Release releaser;

}  // namespace

void ByteBuffer::recycle(std::uint8_t* data, std::size_t capacity) noexcept {
  if (capacity == kBlock && !recycled.closed && recycled.count < kKept) {
    if (recycled.count == 0) static_cast<void>(&releaser);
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
