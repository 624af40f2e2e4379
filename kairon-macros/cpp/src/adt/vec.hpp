//===- adt/vec.hpp - A growable array ---------------------------*- C++ -*-===//
//
// `Vec<T>` owns a growable array of T on the heap: the part of `std::vector`
// the core uses, with its member names. Running out of memory throws
// `std::bad_alloc`, as `new` does, which the C ABI boundary turns into the
// expansion's panic (see abi.cpp). The element type may be incomplete where
// a `Vec` is declared (a tree holding a `Vec` of trees), as long as it is
// complete where the `Vec` is used.
//
// An element's copy may throw: a constructor that copies destroys what it
// built and frees its storage before the exception leaves it. An element's
// move may not (a compile-time check where the array moves its elements),
// so growing never loses an element. The storage is aligned for T, also
// beyond what `new` gives by default.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "adt/annotations.hpp"

namespace kairon_macros {

template <class T>
class KAIRON_MACROS_OWNER(T) Vec {
 public:
  constexpr Vec() noexcept = default;
  // `count` copies of `value`. Each constructor that copies first makes the
  // empty array, so that its destructor runs if a copy throws, and counts an
  // element only once it is built.
  Vec(std::size_t count, const T& value) : Vec() {
    reserve(count);
    while (size_ < count) emplace_back(value);
  }
  Vec(const Vec& other) : Vec() {
    reserve(other.size_);
    append(other.data_, other.size_);
  }
  Vec(Vec&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Vec& operator=(Vec other) noexcept {
    swap(other);
    return *this;
  }
  ~Vec() {
    clear();
    deallocate(data_);
  }

  void swap(Vec& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] T* data() noexcept { return data_; }
  [[nodiscard]] const T* data() const noexcept { return data_; }
  [[nodiscard]] T* begin() noexcept { return data_; }
  [[nodiscard]] T* end() noexcept { return data_ + size_; }
  [[nodiscard]] const T* begin() const noexcept { return data_; }
  [[nodiscard]] const T* end() const noexcept { return data_ + size_; }
  [[nodiscard]] T& operator[](std::size_t i) noexcept { return data_[i]; }
  [[nodiscard]] const T& operator[](std::size_t i) const noexcept { return data_[i]; }
  [[nodiscard]] T& front() noexcept { return data_[0]; }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // Built before the move, as `args` may refer into this array.
      T value(std::forward<Args>(args)...);
      grow(size_ + 1);
      return *::new (static_cast<void*>(data_ + size_++)) T(std::move(value));
    }
    T* slot = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
    ++size_;
    return *slot;
  }
  // Copies of the `count` elements from `items` appended; `items` may be
  // this array's own only when there is room for them already.
  void append(const T* items, std::size_t count) {
    if (capacity_ - size_ < count) grow(size_ + count);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (count != 0) std::memcpy(static_cast<void*>(data_ + size_), items, count * sizeof(T));
      size_ += count;
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(data_ + size_)) T(items[i]);
        ++size_;
      }
    }
  }

  // Room for `count` elements in all, so that growing to them moves nothing.
  void reserve(std::size_t count) {
    if (count > capacity_) reallocate(count);
  }
  void clear() noexcept {
    while (size_ > 0) data_[--size_].~T();
  }

 private:
  // Room for at least `needed` elements, by half again the capacity at
  // least, so pushing one at a time moves each element a few times.
  void grow(std::size_t needed) {
    std::size_t capacity = capacity_ + capacity_ / 2;
    if (capacity < 4) capacity = 4;
    if (capacity < needed) capacity = needed;
    reallocate(capacity);
  }
  void reallocate(std::size_t capacity) {
    static_assert(std::is_nothrow_move_constructible_v<T>,
                  "what an array holds moves without throwing, so growing loses nothing");
    if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    T* data = allocate(capacity);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (size_ != 0) std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(T));
    } else {
      for (std::size_t i = 0; i < size_; ++i) {
        ::new (static_cast<void*>(data + i)) T(std::move(data_[i]));
        data_[i].~T();
      }
    }
    deallocate(data_);
    data_ = data;
    capacity_ = capacity;
  }
  static T* allocate(std::size_t capacity) {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      return static_cast<T*>(::operator new (capacity * sizeof(T), std::align_val_t{alignof(T)}));
    } else {
      return static_cast<T*>(::operator new(capacity * sizeof(T)));
    }
  }
  static void deallocate(T* data) noexcept {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete (static_cast<void*>(data), std::align_val_t{alignof(T)});
    } else {
      ::operator delete(static_cast<void*>(data));
    }
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace kairon_macros
