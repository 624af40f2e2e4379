//===- adt/string.hpp - An owned, growable text -----------------*- C++ -*-===//
//
// `String` owns its characters: the part of `std::string` the core uses
// (messages, unescaped literal values, numbers as text), with its member
// names; like it, its `data()` is never null. It is a `Vec<char>` with the
// text's operations; `view()` gives a `StringView` of it (which is also made
// from it implicitly), and like `StringView` it converts to and from the
// standard string classes for tests and tools. Its characters are not
// NUL-terminated.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "adt/string_view.hpp"
#include "adt/vec.hpp"

namespace kairon_macros {

class String {
 public:
  using value_type = char;
  using size_type = std::size_t;
  using iterator = char*;
  using const_iterator = const char*;
  static constexpr std::size_t npos = StringView::npos;

  String() noexcept = default;
  String(const char* text) { append(StringView(text)); }  // NOLINT: implicit by design
  explicit String(StringView text) { append(text); }
  String(const char* data, std::size_t size) { append(StringView(data, size)); }
  // `count` copies of `ch`.
  String(std::size_t count, char ch) : chars_(count, ch) {}
  // `value` in decimal, as `std::to_string` writes it.
  [[nodiscard]] static String from_integer(long long value);
  // From a standard string: `std::string`, `std::string_view`.
  template <class S, std::enable_if_t<detail::IsStringClass<S>::value, int> = 0>
  String(const S& text) {  // NOLINT: implicit by design
    append(StringView(text.data(), text.size()));
  }
  // To a standard string class: `std::string`, `std::string_view`.
  template <class S, std::enable_if_t<detail::IsStringClass<S>::value &&
                                          std::is_constructible_v<S, const char*, std::size_t>,
                                      int> = 0>
  operator S() const {  // NOLINT: implicit by design
    return S(data(), size());
  }

  [[nodiscard]] StringView view() const noexcept { return {data(), chars_.size()}; }
  // Never null, as the standard string's is not, even when empty.
  [[nodiscard]] const char* data() const noexcept {
    return chars_.data() != nullptr ? chars_.data() : "";
  }
  [[nodiscard]] char* data() noexcept { return chars_.data() != nullptr ? chars_.data() : empty_; }
  [[nodiscard]] std::size_t size() const noexcept { return chars_.size(); }
  [[nodiscard]] std::size_t length() const noexcept { return chars_.size(); }
  [[nodiscard]] bool empty() const noexcept { return chars_.empty(); }
  [[nodiscard]] char* begin() noexcept { return chars_.begin(); }
  [[nodiscard]] char* end() noexcept { return chars_.end(); }
  [[nodiscard]] const char* begin() const noexcept { return chars_.begin(); }
  [[nodiscard]] const char* end() const noexcept { return chars_.end(); }
  [[nodiscard]] char& operator[](std::size_t i) noexcept { return chars_[i]; }
  [[nodiscard]] char operator[](std::size_t i) const noexcept { return chars_[i]; }
  [[nodiscard]] char& back() noexcept { return chars_.back(); }
  [[nodiscard]] char back() const noexcept { return chars_.back(); }

  // The text's own queries, as `StringView` has them.
  [[nodiscard]] StringView substr(std::size_t pos, std::size_t count = npos) const noexcept {
    return view().substr(pos, count);
  }
  [[nodiscard]] bool starts_with(StringView prefix) const noexcept {
    return view().starts_with(prefix);
  }
  [[nodiscard]] bool ends_with(StringView suffix) const noexcept {
    return view().ends_with(suffix);
  }
  [[nodiscard]] std::size_t find(char ch, std::size_t pos = 0) const noexcept {
    return view().find(ch, pos);
  }
  [[nodiscard]] std::size_t find(StringView text, std::size_t pos = 0) const noexcept {
    return view().find(text, pos);
  }

  void push_back(char ch) { chars_.push_back(ch); }
  void pop_back() noexcept { chars_.pop_back(); }
  String& append(StringView text) {
    if (text.empty()) return *this;
    const std::size_t size = chars_.size();
    if (chars_.capacity() - size >= text.size()) {
      chars_.append(text.data(), text.size());
      return *this;
    }
    // Into new storage, while the old one still holds `text` if it is part
    // of this string.
    Vec<char> grown;
    const std::size_t half_again = chars_.capacity() + chars_.capacity() / 2;
    grown.reserve(size + text.size() > half_again ? size + text.size() : half_again);
    grown.append(chars_.data(), size);
    grown.append(text.data(), text.size());
    chars_.swap(grown);
    return *this;
  }
  // `count` copies of `ch`.
  String& append(std::size_t count, char ch) {
    chars_.reserve(chars_.size() + count);
    for (std::size_t i = 0; i < count; ++i) chars_.push_back(ch);
    return *this;
  }
  String& operator+=(StringView text) { return append(text); }
  String& operator+=(char ch) {
    push_back(ch);
    return *this;
  }
  void reserve(std::size_t count) { chars_.reserve(count); }
  void resize(std::size_t count) { chars_.resize(count); }
  void clear() noexcept { chars_.clear(); }

  friend String operator+(String text, StringView more) {
    text.append(more);
    return text;
  }
  friend String operator+(String text, char more) {
    text.push_back(more);
    return text;
  }

  // Against another `String`, a view, a literal, or a standard string (each
  // matched exactly, so none is ambiguous).
  friend bool operator==(const String& a, const String& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const String& a, StringView b) noexcept { return a.view() == b; }
  friend bool operator==(const String& a, const char* b) noexcept { return a.view() == b; }
  // Against a standard string class, which converts both ways: this one
  // matches exactly, so the comparison is not ambiguous.
  template <class S, std::enable_if_t<detail::IsStringClass<S>::value, int> = 0>
  friend bool operator==(const String& a, const S& b) noexcept {
    return a.view() == StringView(b.data(), b.size());
  }
  friend bool operator<(const String& a, StringView b) noexcept { return a.view() < b; }

  // Printing on a standard stream, for tests and tools.
  template <class Stream, class = decltype(static_cast<Stream*>(nullptr)->write(
                              static_cast<const char*>(nullptr), 0))>
  friend Stream& operator<<(Stream& stream, const String& text) {
    stream.write(text.data(), static_cast<long>(text.size()));
    return stream;
  }

 private:
  Vec<char> chars_;
  // What `data()` points to before there is any storage.
  static inline char empty_[1] = {};
};

}  // namespace kairon_macros
