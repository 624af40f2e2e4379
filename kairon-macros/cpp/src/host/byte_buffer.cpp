//===- host/byte_buffer.cpp - A growable byte buffer on the C heap --------===//
#include "host/byte_buffer.hpp"

#include <new>

namespace kairon_macros {

void ByteBuffer::grow(std::size_t count) {
  constexpr std::size_t kMinimum = 64;
  if (count > SIZE_MAX - size_) throw std::bad_alloc();
  std::size_t capacity = capacity_ + capacity_ / 2;
  if (capacity < size_ + count) capacity = size_ + count;
  if (capacity < kMinimum) capacity = kMinimum;
  void* data = std::realloc(data_, capacity);
  if (data == nullptr) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(data);
  capacity_ = capacity;
}

}  // namespace kairon_macros
