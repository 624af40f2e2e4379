//===- host/result.hpp - Value-or-error results -----------------*- C++ -*-===//
//
// `Expected<T, E>` holds either a value or an error, in the shape of
// `std::expected`. Every fallible operation of the macros returns one;
// errors are plain values and never exceptions. A result converts implicitly
// from either side, so `return value;` and `return error;` both read
// naturally, and `if (!r) return r.error();` passes an error up unchanged.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace kairon_macros {

class Error;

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

}  // namespace kairon_macros
