//===- adt/standard_types.hpp - The small types and the standard's -*- C++ -*-===//
//
// What tests and tools do with the core's small types that the core never
// does: convert them to and from the standard library's strings and
// optionals (the adapters the core's `StringAdapter` and `OptionalAdapter`
// leave open), print them on standard streams, and compare them. Include it
// before anything that converts: an adapter that a conversion looked for
// and did not find cannot be added after it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"

namespace kairon_macros {

template <class Traits, class Allocator>
struct StringAdapter<std::basic_string<char, Traits, Allocator>> {
  using Standard = std::basic_string<char, Traits, Allocator>;
  static constexpr StringView view(const Standard& text) noexcept {
    return {text.data(), text.size()};
  }
  static Standard make(StringView text) { return Standard(text.data(), text.size()); }
};

template <class Traits>
struct StringAdapter<std::basic_string_view<char, Traits>> {
  using Standard = std::basic_string_view<char, Traits>;
  static constexpr StringView view(Standard text) noexcept { return {text.data(), text.size()}; }
  static constexpr Standard make(StringView text) noexcept {
    return Standard(text.data(), text.size());
  }
};

template <>
struct OptionalAdapter<std::nullopt_t> {
  static constexpr bool is_none = true;
};

template <class T>
struct OptionalAdapter<std::optional<T>> {
  using value_type = T;
  static constexpr bool has_value(const std::optional<T>& optional) noexcept {
    return optional.has_value();
  }
  static constexpr const T& value(const std::optional<T>& optional) noexcept { return *optional; }
  static constexpr std::optional<T> make(const T* value) {
    return value != nullptr ? std::optional<T>(*value) : std::nullopt;
  }
};

// Comparisons: of texts, whatever holds them (against an adapted string,
// which converts both ways, these match exactly, so none is ambiguous), and
// of optionals (`none` equals only an empty one) and arrays element by
// element.
template <AdaptedString S>
constexpr bool operator==(StringView a, const S& b) noexcept {
  return a == StringAdapter<S>::view(b);
}
inline bool operator==(const String& a, StringView b) noexcept { return a.view() == b; }
inline bool operator==(const String& a, const String& b) noexcept { return a.view() == b.view(); }
inline bool operator==(const String& a, const char* b) noexcept { return a.view() == b; }
template <AdaptedString S>
bool operator==(const String& a, const S& b) noexcept {
  return a.view() == StringAdapter<S>::view(b);
}
template <class T>
bool operator==(const Optional<T>& a, None) noexcept {
  return !a.has_value();
}
template <class T>
bool operator==(const Vec<T>& a, const Vec<T>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a.begin()[i] == b.begin()[i])) return false;
  }
  return true;
}

// Printing on a standard stream: the text, or an optional's value or
// `none`.
inline std::ostream& operator<<(std::ostream& out, StringView text) {
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
inline std::ostream& operator<<(std::ostream& out, const String& text) {
  return out << text.view();
}
template <class T>
concept Printable = requires(std::ostream& out, const T& value) {
  out << value;
};
template <Printable T>
std::ostream& operator<<(std::ostream& out, const Optional<T>& optional) {
  if (optional.has_value()) return out << *optional;
  return out << "none";
}

}  // namespace kairon_macros
