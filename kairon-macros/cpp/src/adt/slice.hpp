//===- adt/slice.hpp - A view of an array -----------------------*- C++ -*-===//
//
// `Slice<T>` is a pointer and a count of elements: the part of `std::span`
// the core uses, with its member names. It converts implicitly from a
// C array and from any contiguous container with `data()` and
// `size()` (`Vec<T>`, or `std::vector` and `std::array` in tests and tools):
// a template, so the core pays only for what it uses. A `Slice<const T>`
// is made from a `Slice<T>`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace kairon_macros {

namespace detail {

// Whether `C`'s `data()` gives pointers that convert to `T*` without a
// change of element type (only qualifications added).
template <class C, class T, class = void>
struct IsContiguousOf : std::false_type {};
template <class C, class T>
struct IsContiguousOf<
    C, T, std::void_t<decltype(std::declval<C&>().data()), decltype(std::declval<C&>().size())>>
    : std::bool_constant<std::is_convertible_v<
          std::remove_pointer_t<decltype(std::declval<C&>().data())> (*)[], T (*)[]>> {};

}  // namespace detail

template <class T>
class Slice {
 public:
  using element_type = T;
  using value_type = std::remove_cv_t<T>;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = T*;

  constexpr Slice() noexcept = default;
  constexpr Slice(T* data, std::size_t size) noexcept : data_(data), size_(size) {}
  template <std::size_t N>
  constexpr Slice(T (&array)[N]) noexcept : data_(array), size_(N) {}  // NOLINT: implicit
  // Any contiguous container of T (or of non-const T for a const slice).
  template <class C, std::enable_if_t<detail::IsContiguousOf<C, T>::value &&
                                          !std::is_same_v<std::remove_cv_t<C>, Slice>,
                                      int> = 0>
  constexpr Slice(C& container) noexcept  // NOLINT: implicit by design
      : data_(container.data()), size_(static_cast<std::size_t>(container.size())) {}
  template <class C, std::enable_if_t<detail::IsContiguousOf<const C, T>::value &&
                                          !std::is_same_v<std::remove_cv_t<C>, Slice>,
                                      int> = 0>
  constexpr Slice(const C& container) noexcept  // NOLINT: implicit by design
      : data_(container.data()), size_(static_cast<std::size_t>(container.size())) {}

  [[nodiscard]] constexpr T* data() const noexcept { return data_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] constexpr T* begin() const noexcept { return data_; }
  [[nodiscard]] constexpr T* end() const noexcept { return data_ + size_; }
  [[nodiscard]] constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }
  [[nodiscard]] constexpr T& front() const noexcept { return data_[0]; }
  [[nodiscard]] constexpr T& back() const noexcept { return data_[size_ - 1]; }

  // The elements from `offset` on, `count` of them (all the rest by
  // default); `offset` past the end gives the empty slice at the end.
  [[nodiscard]] constexpr Slice subspan(
      std::size_t offset, std::size_t count = static_cast<std::size_t>(-1)) const noexcept {
    if (offset > size_) offset = size_;
    const std::size_t rest = size_ - offset;
    return {data_ + offset, count < rest ? count : rest};
  }
  [[nodiscard]] constexpr Slice first(std::size_t count) const noexcept {
    return subspan(0, count);
  }
  [[nodiscard]] constexpr Slice last(std::size_t count) const noexcept {
    return count < size_ ? subspan(size_ - count) : *this;
  }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

template <class T, std::size_t N>
Slice(T (&)[N]) -> Slice<T>;

}  // namespace kairon_macros
