//===- adt/string_view.hpp - A view of characters ---------------*- C++ -*-===//
//
// `StringView` is a pointer and a length: the part of `std::string_view` the
// core uses, with the same member names, without the standard header (which
// costs every unit of the core its parse time and instantiations).
//
// It converts implicitly from a string literal or a `const char*`, and from
// any object with `data()` and `size()` of chars (`std::string`,
// `std::string_view`, `String`); and to any string class of the standard
// library (a type with a `traits_type`), so tests and tools pass views and
// standard strings back and forth as before. The conversions are templates:
// the core, which uses neither, instantiates nothing of them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kairon_macros {

namespace detail {

// Whether `S` has `data()` giving `const char*`-compatible pointers and a
// `size()`: the shape of a contiguous run of chars.
template <class S, class = void>
struct IsCharRange : std::false_type {};
template <class S>
struct IsCharRange<S,
                   std::void_t<decltype(static_cast<const char*>(std::declval<const S&>().data())),
                               decltype(static_cast<std::size_t>(std::declval<const S&>().size()))>>
    : std::true_type {};

// A string class of the standard library (or one shaped like it).
template <class S, class = void>
struct IsStringClass : std::false_type {};
template <class S>
struct IsStringClass<S, std::void_t<typename S::traits_type>> : std::true_type {};

}  // namespace detail

class StringView {
 public:
  using value_type = char;
  using size_type = std::size_t;
  using const_iterator = const char*;
  using iterator = const char*;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  constexpr StringView() noexcept = default;
  constexpr StringView(const char* data, std::size_t size) noexcept : data_(data), size_(size) {}
  // A NUL-terminated text (a string literal).
  constexpr StringView(const char* text) noexcept  // NOLINT: implicit by design
      : data_(text), size_(text == nullptr ? 0 : length_of(text)) {}
  // Anything with `data()` and `size()` of chars.
  template <class S, std::enable_if_t<detail::IsCharRange<S>::value &&
                                          !std::is_same_v<std::remove_cv_t<S>, StringView>,
                                      int> = 0>
  constexpr StringView(const S& text) noexcept  // NOLINT: implicit by design
      : data_(text.data()), size_(static_cast<std::size_t>(text.size())) {}

  // To a standard string class: `std::string`, `std::string_view`.
  template <class S, std::enable_if_t<detail::IsStringClass<S>::value &&
                                          std::is_constructible_v<S, const char*, std::size_t>,
                                      int> = 0>
  constexpr operator S() const {  // NOLINT: implicit by design
    return S(data_, size_);
  }

  [[nodiscard]] constexpr const char* data() const noexcept { return data_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr std::size_t length() const noexcept { return size_; }
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] constexpr const char* begin() const noexcept { return data_; }
  [[nodiscard]] constexpr const char* end() const noexcept { return data_ + size_; }
  [[nodiscard]] constexpr char operator[](std::size_t i) const noexcept { return data_[i]; }
  [[nodiscard]] constexpr char front() const noexcept { return data_[0]; }
  [[nodiscard]] constexpr char back() const noexcept { return data_[size_ - 1]; }

  // The characters from `pos` on, at most `count` of them; `pos` past the
  // end gives the empty view at the end.
  [[nodiscard]] constexpr StringView substr(std::size_t pos,
                                            std::size_t count = npos) const noexcept {
    if (pos > size_) pos = size_;
    const std::size_t rest = size_ - pos;
    return {data_ + pos, count < rest ? count : rest};
  }
  constexpr void remove_prefix(std::size_t count) noexcept {
    data_ += count;
    size_ -= count;
  }
  constexpr void remove_suffix(std::size_t count) noexcept { size_ -= count; }

  [[nodiscard]] constexpr bool starts_with(StringView prefix) const noexcept {
    return prefix.size_ <= size_ && substr(0, prefix.size_) == prefix;
  }
  [[nodiscard]] constexpr bool starts_with(char ch) const noexcept {
    return size_ != 0 && data_[0] == ch;
  }
  [[nodiscard]] constexpr bool ends_with(StringView suffix) const noexcept {
    return suffix.size_ <= size_ && substr(size_ - suffix.size_) == suffix;
  }
  [[nodiscard]] constexpr bool ends_with(char ch) const noexcept {
    return size_ != 0 && data_[size_ - 1] == ch;
  }
  [[nodiscard]] constexpr bool contains(char ch) const noexcept { return find(ch) != npos; }
  [[nodiscard]] constexpr bool contains(StringView text) const noexcept {
    return find(text) != npos;
  }

  // The first position at or after `pos` of `ch` (of `text`); npos if none.
  [[nodiscard]] constexpr std::size_t find(char ch, std::size_t pos = 0) const noexcept {
    for (std::size_t i = pos; i < size_; ++i) {
      if (data_[i] == ch) return i;
    }
    return npos;
  }
  [[nodiscard]] constexpr std::size_t find(StringView text, std::size_t pos = 0) const noexcept {
    if (text.size_ > size_) return npos;
    for (std::size_t i = pos; i <= size_ - text.size_; ++i) {
      if (StringView(data_ + i, text.size_) == text) return i;
    }
    return npos;
  }
  // The last position at or before `pos` of `ch`; npos if none.
  [[nodiscard]] constexpr std::size_t rfind(char ch, std::size_t pos = npos) const noexcept {
    if (size_ == 0) return npos;
    std::size_t i = pos < size_ ? pos : size_ - 1;
    for (;; --i) {
      if (data_[i] == ch) return i;
      if (i == 0) return npos;
    }
  }
  // The first position of any character of `set`; npos if none.
  [[nodiscard]] constexpr std::size_t find_first_of(StringView set,
                                                    std::size_t pos = 0) const noexcept {
    for (std::size_t i = pos; i < size_; ++i) {
      if (set.find(data_[i]) != npos) return i;
    }
    return npos;
  }
  // The first position of a character not in `set`; npos if none.
  [[nodiscard]] constexpr std::size_t find_first_not_of(StringView set,
                                                        std::size_t pos = 0) const noexcept {
    for (std::size_t i = pos; i < size_; ++i) {
      if (set.find(data_[i]) == npos) return i;
    }
    return npos;
  }

  // Bytewise order, as `std::string_view::compare`: negative, zero or positive.
  [[nodiscard]] constexpr int compare(StringView other) const noexcept {
    const std::size_t common = size_ < other.size_ ? size_ : other.size_;
    for (std::size_t i = 0; i < common; ++i) {
      const auto a = static_cast<unsigned char>(data_[i]);
      const auto b = static_cast<unsigned char>(other.data_[i]);
      if (a != b) return a < b ? -1 : 1;
    }
    return size_ == other.size_ ? 0 : (size_ < other.size_ ? -1 : 1);
  }

  friend constexpr bool operator==(StringView a, StringView b) noexcept {
    if (a.size_ != b.size_) return false;
    if (!std::is_constant_evaluated())
      return a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (a.data_[i] != b.data_[i]) return false;
    }
    return true;
  }
  // Against a standard string class, which converts both ways: this one
  // matches exactly, so the comparison is not ambiguous.
  template <class S, std::enable_if_t<detail::IsStringClass<S>::value, int> = 0>
  friend constexpr bool operator==(StringView a, const S& b) noexcept {
    return a == StringView(b.data(), b.size());
  }
  friend constexpr bool operator<(StringView a, StringView b) noexcept { return a.compare(b) < 0; }
  friend constexpr bool operator>(StringView a, StringView b) noexcept { return a.compare(b) > 0; }
  friend constexpr bool operator<=(StringView a, StringView b) noexcept {
    return a.compare(b) <= 0;
  }
  friend constexpr bool operator>=(StringView a, StringView b) noexcept {
    return a.compare(b) >= 0;
  }

  // Printing on a standard stream, for tests and tools; a template, so the
  // core needs no stream header.
  template <class Stream,
            class = decltype(std::declval<Stream&>().write(static_cast<const char*>(nullptr), 0))>
  friend Stream& operator<<(Stream& stream, StringView text) {
    stream.write(text.data_, static_cast<long>(text.size_));
    return stream;
  }

 private:
  static constexpr std::size_t length_of(const char* text) noexcept {
    if (!std::is_constant_evaluated()) return std::strlen(text);
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
  }

  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kairon_macros
