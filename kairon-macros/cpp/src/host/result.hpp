//===- host/result.hpp - Value-or-error results -----------------*- C++ -*-===//
//
// `Expected<T, E>` holds either a value or an error, in the shape of
// `std::expected`. Every fallible operation of the macros returns one;
// errors are plain values and never exceptions. A result converts implicitly
// from either side, so `return value;` and `return error;` both read
// naturally, and `if (!r) return std::move(r).error();` passes an error up
// unchanged. `Expected<void, E>` is the result of an operation that gives
// nothing but may fail: `return {};` is success.
//
// `StaticText` is a message or name fixed in the program: it can only be
// made from a string literal (its constructor runs at compile time), so it
// never refers to a buffer that goes away.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace kairon_macros {

class Error;

class StaticText {
 public:
  // A string literal; an array of other characters does not compile.
  template <std::size_t N>
  consteval StaticText(const char (&text)[N])  // NOLINT: implicit by design
      : text_(text, N - 1) {
    if (text[N - 1] != '\0') throw "a fixed text is a string literal";
  }

  [[nodiscard]] constexpr std::string_view view() const noexcept { return text_; }
  constexpr operator std::string_view() const noexcept { return text_; }  // NOLINT

  friend constexpr bool operator==(StaticText a, StaticText b) noexcept {
    return a.text_ == b.text_;
  }

 private:
  std::string_view text_;
};

template <class T, class E = Error>
class [[nodiscard]] Expected {
  static_assert(!std::is_same_v<T, E>, "value and error types must differ");

 public:
  using value_type = T;
  using error_type = E;

  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  [[nodiscard]] bool has_value() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return has_value(); }

  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }

  [[nodiscard]] E& error() & { return std::get<1>(state_); }
  [[nodiscard]] const E& error() const& { return std::get<1>(state_); }
  [[nodiscard]] E&& error() && { return std::get<1>(std::move(state_)); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  // Success.
  Expected() noexcept = default;
  Expected(E error) : error_(std::move(error)) {}

  [[nodiscard]] bool has_value() const noexcept { return !error_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }

  [[nodiscard]] E& error() & { return error_.value(); }
  [[nodiscard]] const E& error() const& { return error_.value(); }
  [[nodiscard]] E&& error() && { return std::move(error_).value(); }

 private:
  std::optional<E> error_;
};

}  // namespace kairon_macros
