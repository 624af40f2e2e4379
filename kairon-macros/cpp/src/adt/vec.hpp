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
// What does not depend on T is compiled once, in `VecBase` (adt/vec.cpp),
// as LLVM's `SmallVectorBase` does: allocating, freeing, choosing the new
// capacity, and growing an array of trivially copyable elements, which
// moves bytes. `Vec<T>` adds what builds, moves and destroys its elements.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "adt/annotations.hpp"
#include "adt/type_properties.hpp"

namespace kairon_macros {

namespace detail {

// The untyped part of every array: where its storage is, how many elements
// it holds and has room for.
class VecBase {
 public:
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

 protected:
  constexpr VecBase() noexcept = default;
  VecBase(VecBase&& other) noexcept
      : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  VecBase(const VecBase&) = delete;
  VecBase& operator=(const VecBase&) = delete;
  ~VecBase() = default;

  void swap(VecBase& other) noexcept;
  // The capacity to grow to for room for `needed` elements: by half again
  // at least, so pushing one at a time moves each element a few times.
  [[nodiscard]] std::size_t grown_capacity(std::size_t needed) const noexcept;
  // Storage for `capacity` elements of `size` bytes aligned to `alignment`;
  // throws `std::bad_alloc` when memory runs out (or the bytes do not fit
  // in a `std::size_t`).
  [[nodiscard]] static void* allocate(std::size_t capacity, std::size_t size,
                                      std::size_t alignment);
  // Frees what `allocate` gave for that alignment.
  template <std::size_t Alignment>
  static void deallocate(void* data) noexcept {
    if constexpr (Alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete (data, std::align_val_t{Alignment});
    } else {
      ::operator delete(data);
    }
  }
  // New storage of `capacity` trivially copyable elements of `size` bytes,
  // the elements copied over and the old storage freed.
  void reallocate_bytes(std::size_t capacity, std::size_t size, std::size_t alignment);

  void* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace detail

template <class T>
class KAIRON_MACROS_OWNER(T) Vec : public detail::VecBase {
 public:
  constexpr Vec() noexcept = default;
  // `count` copies of `value`. Each constructor that copies first makes the
  // empty array, so that its destructor runs if a copy throws, and counts an
  // element only once it is built.
  Vec(std::size_t count, const T& value) : Vec() {
    reserve(count);
    while (size_ < count) {
      ::new (static_cast<void*>(data() + size_)) T(value);
      ++size_;
    }
  }
  Vec(const Vec& other) : Vec() {
    reserve(other.size_);
    append(other.data(), other.size_);
  }
  Vec(Vec&& other) noexcept = default;
  Vec& operator=(Vec other) noexcept {
    swap(other);
    return *this;
  }
  ~Vec() {
    clear();
    deallocate<alignof(T)>(data_);
  }

  void swap(Vec& other) noexcept { VecBase::swap(other); }

  [[nodiscard]] T* data() noexcept { return static_cast<T*>(data_); }
  [[nodiscard]] const T* data() const noexcept { return static_cast<const T*>(data_); }
  [[nodiscard]] T* begin() noexcept { return data(); }
  [[nodiscard]] T* end() noexcept { return data() + size_; }
  [[nodiscard]] const T* begin() const noexcept { return data(); }
  [[nodiscard]] const T* end() const noexcept { return data() + size_; }
  [[nodiscard]] T& operator[](std::size_t i) noexcept { return data()[i]; }
  [[nodiscard]] const T& operator[](std::size_t i) const noexcept { return data()[i]; }
  [[nodiscard]] T& front() noexcept { return data()[0]; }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(static_cast<T&&>(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // Built before the move, as `args` may refer into this array.
      T value(static_cast<Args&&>(args)...);
      reallocate(grown_capacity(size_ + 1));
      return *::new (static_cast<void*>(data() + size_++)) T(static_cast<T&&>(value));
    }
    T* slot = ::new (static_cast<void*>(data() + size_)) T(static_cast<Args&&>(args)...);
    ++size_;
    return *slot;
  }
  // Copies of the `count` elements from `items` appended; `items` may be
  // this array's own only when there is room for them already.
  void append(const T* items, std::size_t count) {
    if (capacity_ - size_ < count) reallocate(grown_capacity(size_ + count));
    if constexpr (kTriviallyCopyable<T>) {
      if (count != 0) std::memcpy(static_cast<void*>(data() + size_), items, count * sizeof(T));
      size_ += count;
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(data() + size_)) T(items[i]);
        ++size_;
      }
    }
  }

  // Room for `count` elements in all, so that growing to them moves nothing.
  void reserve(std::size_t count) {
    if (count > capacity_) reallocate(count);
  }
  void clear() noexcept {
    if constexpr (!kTriviallyCopyable<T>) {
      while (size_ > 0) data()[--size_].~T();
    }
    size_ = 0;
  }

 private:
  void reallocate(std::size_t capacity) {
    static_assert(kMovesWithoutThrowing<T>,
                  "what an array holds moves without throwing, so growing loses nothing");
    if constexpr (kTriviallyCopyable<T>) {
      reallocate_bytes(capacity, sizeof(T), alignof(T));
    } else {
      T* const fresh = static_cast<T*>(allocate(capacity, sizeof(T), alignof(T)));
      T* const old = data();
      for (std::size_t i = 0; i < size_; ++i) {
        ::new (static_cast<void*>(fresh + i)) T(static_cast<T&&>(old[i]));
        old[i].~T();
      }
      deallocate<alignof(T)>(data_);
      data_ = fresh;
      capacity_ = capacity;
    }
  }
};

}  // namespace kairon_macros
