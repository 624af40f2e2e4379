//===- adt/vec.hpp - A growable array ---------------------------*- C++ -*-===//
//
// `Vec<T>` owns a growable array of T on the heap: the part of `std::vector`
// the core uses, with its member names. Running out of memory throws
// `std::bad_alloc`, as `new` does, which the C ABI boundary turns into the
// expansion's panic (see abi.cpp). The element type may be incomplete where
// a `Vec` is declared (a tree holding a `Vec` of trees), as long as it is
// complete where the `Vec` is used.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace kairon_macros {

template <class T>
class Vec {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  constexpr Vec() noexcept = default;
  Vec(std::initializer_list<T> list) {
    reserve(list.size());
    for (const T& each : list) ::new (static_cast<void*>(data_ + size_++)) T(each);
  }
  // `count` copies of `value`.
  Vec(std::size_t count, const T& value) {
    reserve(count);
    while (size_ < count) ::new (static_cast<void*>(data_ + size_++)) T(value);
  }
  Vec(const Vec& other) {
    reserve(other.size_);
    for (const T& each : other) ::new (static_cast<void*>(data_ + size_++)) T(each);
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
    ::operator delete(static_cast<void*>(data_));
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
  [[nodiscard]] const T& front() const noexcept { return data_[0]; }
  [[nodiscard]] T& back() noexcept { return data_[size_ - 1]; }
  [[nodiscard]] const T& back() const noexcept { return data_[size_ - 1]; }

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
    return *::new (static_cast<void*>(data_ + size_++)) T(std::forward<Args>(args)...);
  }
  void pop_back() noexcept { data_[--size_].~T(); }
  // Copies of the `count` elements from `items` appended; `items` may be
  // this array's own only when there is room for them already.
  void append(const T* items, std::size_t count) {
    if (capacity_ - size_ < count) grow(size_ + count);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (count != 0) std::memcpy(static_cast<void*>(data_ + size_), items, count * sizeof(T));
      size_ += count;
    } else {
      for (std::size_t i = 0; i < count; ++i)
        ::new (static_cast<void*>(data_ + size_++)) T(items[i]);
    }
  }

  // Room for `count` elements in all, so that growing to them moves nothing.
  void reserve(std::size_t count) {
    if (count > capacity_) reallocate(count);
  }
  // Drops elements past `count`, or appends value-initialised ones up to it.
  void resize(std::size_t count) {
    while (size_ > count) pop_back();
    reserve(count);
    while (size_ < count) ::new (static_cast<void*>(data_ + size_++)) T();
  }
  void clear() noexcept {
    while (size_ > 0) data_[--size_].~T();
  }
  // Removes the element at `position`; the ones after it move down.
  T* erase(const T* position) {
    const std::size_t i = static_cast<std::size_t>(position - data_);
    for (std::size_t j = i; j + 1 < size_; ++j) data_[j] = std::move(data_[j + 1]);
    pop_back();
    return data_ + i;
  }
  // Inserts `value` before `position`; the ones from there move up.
  T* insert(const T* position, T value) {
    const std::size_t i = static_cast<std::size_t>(position - data_);
    emplace_back(std::move(value));
    for (std::size_t j = size_ - 1; j > i; --j) {
      T moved(std::move(data_[j]));
      data_[j] = std::move(data_[j - 1]);
      data_[j - 1] = std::move(moved);
    }
    return data_ + i;
  }

  friend bool operator==(const Vec& a, const Vec& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (!(a.data_[i] == b.data_[i])) return false;
    }
    return true;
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
    if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    T* data = static_cast<T*>(::operator new(capacity * sizeof(T)));
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (size_ != 0) std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(T));
    } else {
      for (std::size_t i = 0; i < size_; ++i) {
        ::new (static_cast<void*>(data + i)) T(std::move(data_[i]));
        data_[i].~T();
      }
    }
    ::operator delete(static_cast<void*>(data_));
    data_ = data;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace kairon_macros
