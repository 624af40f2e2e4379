//===- adt/vec.cpp - A growable array -------------------------------------===//
#include "adt/vec.hpp"

namespace kairon_macros::detail {

// Manages array storage as untyped bytes and counts, running no element's constructor or
// destructor; growing picks a capacity, then replaces the block.
void VecBase::swap(VecBase& other) noexcept {
  void* const data = data_;
  const std::size_t size = size_;
  const std::size_t capacity = capacity_;
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.data_ = data;
  other.size_ = size;
  other.capacity_ = capacity;
}

std::size_t VecBase::grown_capacity(std::size_t needed) const noexcept {
  // Capacity 10 grows to 15, or to 40 if 40 are needed; an empty array starts at 4 or more.
  std::size_t capacity = capacity_ + capacity_ / 2;
  if (capacity < 4) capacity = 4;
  return capacity < needed ? needed : capacity;
}

void* VecBase::allocate(std::size_t capacity, std::size_t size, std::size_t alignment) {
  // Dividing keeps the check itself from overflowing, as the product could; `size` must not be
  // zero.
  if (capacity > static_cast<std::size_t>(-1) / size) throw std::bad_alloc();
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    return ::operator new (capacity* size, std::align_val_t{alignment});
  }
  return ::operator new(capacity* size);
}

void VecBase::reallocate_bytes(std::size_t capacity, std::size_t size, std::size_t alignment) {
  // Allocated before any member changes, so a throw leaves the array as it was.
  void* const fresh = allocate(capacity, size, alignment);
  if (size_ != 0) std::memcpy(fresh, data_, size_ * size);
  if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete (data_, std::align_val_t{alignment});
  } else {
    ::operator delete(data_);
  }
  data_ = fresh;
  capacity_ = capacity;
}

}  // namespace kairon_macros::detail
