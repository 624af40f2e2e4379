//===- host/byte_buffer.hpp - A growable byte buffer on the C heap -*- C++ -*-===//
//
// The storage of token streams in their byte form. It lives on the C heap
// (`std::malloc`), so the finished output of a macro can be handed across
// the C ABI as it is, without a copy, and freed there with `std::free`.
// It grows by half its size, so the unused tail stays below a third of it.
// Small blocks that buffers drop are kept for the next buffers of the same
// thread (a few KiB at most), so building output from many small pieces
// costs few calls of the allocator.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "adt/annotations.hpp"
#include "adt/string_view.hpp"

namespace kairon_macros {

class KAIRON_MACROS_OWNER(std::uint8_t) ByteBuffer {
 public:
  ByteBuffer() noexcept = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer(ByteBuffer&& other) noexcept
      : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  ByteBuffer& operator=(ByteBuffer other) noexcept {
    swap(other);
    return *this;
  }
  ~ByteBuffer() {
    if (data_ != nullptr) recycle(data_, capacity_);
  }

  void swap(ByteBuffer& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] StringView view() const noexcept {
    return {reinterpret_cast<const char*>(data_), size_};
  }

  void push(std::uint8_t byte) {
    if (size_ == capacity_) grow(1);
    data_[size_++] = byte;
  }
  void append(const void* bytes, std::size_t count) {
    if (count == 0) return;
    if (capacity_ - size_ < count) grow(count);
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
  }
  void append(StringView bytes) { append(bytes.data(), bytes.size()); }
  // Makes `count` more bytes part of the content and returns where they
  // start, for the caller to write them all.
  [[nodiscard]] std::uint8_t* extend(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    std::uint8_t* end = data_ + size_;
    size_ += count;
    return end;
  }
  // Inserts `bytes` before the content, which moves up in place; `bytes`
  // may be part of the content.
  void prepend(StringView bytes) {
    const std::size_t count = bytes.size();
    if (count == 0) return;
    // Where in the content `bytes` start, if they lie in it: the content
    // moves when the buffer grows, and again when it moves up.
    const auto from = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto start = reinterpret_cast<std::uintptr_t>(data_);
    const bool inside = data_ != nullptr && from >= start && from - start < size_;
    const std::size_t offset = inside ? static_cast<std::size_t>(from - start) : 0;
    const std::size_t length = size_;
    if (capacity_ - size_ < count) grow(count);
    std::memmove(data_ + count, data_, length);
    const void* source = inside ? static_cast<const void*>(data_ + count + offset) : bytes.data();
    std::memcpy(data_, source, count);
    size_ += count;
  }
  // `value` in `width` little-endian bytes.
  void append_le(std::uint64_t value, int width) {
    std::uint8_t bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    append(bytes, static_cast<std::size_t>(width));
  }

  // The bytes, to be freed with `std::free`; the buffer is left empty.
  [[nodiscard]] std::uint8_t* release(std::size_t& size) noexcept {
    std::uint8_t* data = data_;
    size = size_;
    data_ = nullptr;
    size_ = capacity_ = 0;
    return data;
  }

 private:
  // Makes room for `count` more bytes; throws `std::bad_alloc` when memory
  // runs out.
  void grow(std::size_t count);
  // Frees a block, or keeps it for the next buffer of this thread: an
  // expansion makes and drops many small buffers.
  static void recycle(std::uint8_t* data, std::size_t capacity) noexcept;

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace kairon_macros
