//===- adt/string_view.hpp - A view of characters ---------------*- C++ -*-===//
//
// `StringView` is a pointer and a length: the part of `std::string_view` the
// core uses, with the same member names, without the standard header (which
// costs every unit of the core its parse time and instantiations). It
// converts implicitly from a string literal or a `const char*`.
//
// A string type of another library converts to and from a view where
// `StringAdapter` is specialized for it: beside the core, for the standard
// library's strings (core_extra/adt/standard_types.hpp), which tests and
// tools include. The core specializes it for none, so it instantiates none
// of those conversions.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "adt/annotations.hpp"

namespace kairon_macros {

class StringView;

// How a string type `S` the core does not know is viewed
// (`static StringView view(const S&)`) and, where it can be, made from a
// view (`static S make(StringView)`). Empty for every type here.
template <class S>
struct StringAdapter {};

// A string type with an adapter that views it, and one whose adapter also
// makes it from a view.
template <class S>
concept AdaptedString = requires(const S& text) {
  StringAdapter<S>::view(text);
};
template <class S>
concept StringMadeFromView = requires(const StringView& view) {
  StringAdapter<S>::make(view);
};

class KAIRON_MACROS_POINTER(char) StringView {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  constexpr StringView() noexcept = default;
  constexpr StringView(const char* data, std::size_t size) noexcept : data_(data), size_(size) {}
  // A NUL-terminated text (a string literal).
  constexpr StringView(const char* text) noexcept  // NOLINT: implicit by design
      : data_(text), size_(text == nullptr ? 0 : length_of(text)) {}
  // A string of another library, through its adapter.
  template <AdaptedString S>
  constexpr StringView(const S& text) noexcept  // NOLINT: implicit by design
      : StringView(StringAdapter<S>::view(text)) {}
  // To a string of another library, through its adapter.
  template <StringMadeFromView S>
  constexpr operator S() const {  // NOLINT: implicit by design
    return StringAdapter<S>::make(*this);
  }

  [[nodiscard]] constexpr const char* data() const noexcept { return data_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] constexpr const char* begin() const noexcept { return data_; }
  [[nodiscard]] constexpr const char* end() const noexcept { return data_ + size_; }
  [[nodiscard]] constexpr char operator[](std::size_t i) const noexcept { return data_[i]; }
  [[nodiscard]] constexpr char front() const noexcept { return data_[0]; }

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

  // The first position at or after `pos` of `ch`; npos if none.
  [[nodiscard]] constexpr std::size_t find(char ch, std::size_t pos = 0) const noexcept {
    for (std::size_t i = pos; i < size_; ++i) {
      if (data_[i] == ch) return i;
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

  friend constexpr bool operator==(StringView a, StringView b) noexcept {
    if (a.size_ != b.size_) return false;
    if (!std::is_constant_evaluated())
      return a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (a.data_[i] != b.data_[i]) return false;
    }
    return true;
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
