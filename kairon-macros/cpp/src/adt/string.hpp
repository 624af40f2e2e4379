//===- adt/string.hpp - An owned, growable text -----------------*- C++ -*-===//
//
// `String` owns its characters: the part of `std::string` the core uses
// (messages, unescaped literal values, numbers as text), with its member
// names; like it, its `data()` is never null. It is a `Vec<char>` with the
// text's operations; it is a `StringView` of itself where one is wanted
// (`view()`, or implicitly), and like `StringView` it converts to and from
// the strings of another library that has a `StringAdapter`. Its
// characters are not NUL-terminated.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "adt/annotations.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"

namespace kairon_macros {

class KAIRON_MACROS_OWNER(char) String {
 public:
  String() noexcept = default;
  String(const String&) = default;
  String(String&&) noexcept = default;
  String& operator=(const String&) = default;
  String& operator=(String&&) noexcept = default;
  ~String();
  String(const char* text) { append(StringView(text)); }  // NOLINT: implicit by design
  explicit String(StringView text) { append(text); }
  String(const char* data, std::size_t size) { append(StringView(data, size)); }
  // `count` copies of `ch`.
  String(std::size_t count, char ch) : chars_(count, ch) {}
  // `value` in decimal, as `std::to_string` writes it.
  [[nodiscard]] static String from_integer(long long value);
  // A string of another library, through its adapter.
  template <AdaptedString S>
  String(const S& text) {  // NOLINT: implicit by design
    append(StringAdapter<S>::view(text));
  }
  // To a string of another library, through its adapter.
  template <StringMadeFromView S>
  operator S() const {  // NOLINT: implicit by design
    return StringAdapter<S>::make(view());
  }

  [[nodiscard]] StringView view() const noexcept { return {data(), chars_.size()}; }
  operator StringView() const noexcept { return view(); }  // NOLINT: implicit by design
  // Never null, as the standard string's is not, even when empty.
  [[nodiscard]] const char* data() const noexcept {
    return chars_.data() != nullptr ? chars_.data() : "";
  }
  [[nodiscard]] std::size_t size() const noexcept { return chars_.size(); }
  [[nodiscard]] bool empty() const noexcept { return chars_.empty(); }
  [[nodiscard]] char& operator[](std::size_t i) noexcept { return chars_[i]; }

  // The characters from `pos` on, at most `count` of them, as
  // `StringView::substr`.
  [[nodiscard]] StringView substr(std::size_t pos,
                                  std::size_t count = StringView::npos) const noexcept {
    return view().substr(pos, count);
  }

  void push_back(char ch) { chars_.push_back(ch); }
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

  friend String operator+(String text, StringView more) {
    text.append(more);
    return text;
  }

 private:
  Vec<char> chars_;
};

}  // namespace kairon_macros
