//===- adt/slice.hpp - A view of an array -----------------------*- C++ -*-===//
//
// `Slice<T>` is a pointer and a count of elements: the part of `std::span`
// the core uses, with its member names, for the rows of its fixed tables.
// It is made from a C array or from a pointer and a count.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>

#include "adt/annotations.hpp"

namespace kairon_macros {

template <class T>
class KAIRON_MACROS_POINTER(T) Slice {
 public:
  constexpr Slice() noexcept = default;
  constexpr Slice(T* data, std::size_t size) noexcept : data_(data), size_(size) {}
  template <std::size_t N>
  constexpr Slice(T (&array)[N]) noexcept : data_(array), size_(N) {}  // NOLINT: implicit

  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr T* begin() const noexcept { return data_; }
  [[nodiscard]] constexpr T* end() const noexcept { return data_ + size_; }
  [[nodiscard]] constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

template <class T, std::size_t N>
Slice(T (&)[N]) -> Slice<T>;

}  // namespace kairon_macros
