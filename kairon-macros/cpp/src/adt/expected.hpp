//===- adt/expected.hpp - Value-or-error results ----------------*- C++ -*-===//
//
// `Expected<T, E>` holds either a value or an error, in the shape of
// `std::expected`. Every fallible operation of the macros returns one;
// errors are plain values and never exceptions. A result converts implicitly
// from either side, so `return value;` and `return error;` both read
// naturally, and `if (!r) return std::move(r).error();` passes an error up
// unchanged. `Expected<void, E>` is the result of an operation that gives
// nothing but may fail: `return {};` is success. What a result holds moves
// without throwing (a compile-time check), so assigning one side over the
// other destroys the old side and moves the new one in, with nothing that
// can fail in between.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "adt/type_properties.hpp"

namespace kairon_macros {

class Error;

// Reading the side a result does not hold is a broken invariant: it ends the
// expansion (see adt/internal_error.hpp) rather than reading dead storage.
// Out of line, the one failure path of every result.
[[noreturn]] void expected_value_missing();
[[noreturn]] void expected_error_missing();

// A hand-written tagged union rather than `std::variant<T, E>`: the results
// of the core are instantiated for dozens of value types, and the variant's
// machinery (visitation tables, converting constructors, `std::get`) was a
// large part of the whole build's compile time. For the same reason each
// member does its work itself rather than call another (at -O0 every call
// is a function of each value type), and what is moved is cast, not passed
// through `std::move`. A result is as large as its value or its error,
// whichever is larger, and a tag: the macros' `Error` is one pointer wide,
// so a result is sized by its value.
template <class T, class E = Error>
class [[nodiscard]] Expected {
  static_assert(!std::is_same_v<T, E>, "value and error types must differ");
  static_assert(!std::is_reference_v<T> && !std::is_reference_v<E>,
                "a result holds values, not references");
  static_assert(kMovesWithoutThrowing<T> && kMovesWithoutThrowing<E>,
                "what a result holds moves without throwing, so no assignment leaves it half made");

 public:
  Expected(T&& value) noexcept : has_value_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&value_)) T(static_cast<T&&>(value));
  }
  Expected(const T& value) : has_value_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&value_)) T(value);
  }
  Expected(E&& error) noexcept : has_value_(false) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(error));
  }
  Expected(const E& error) : has_value_(false) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(error);
  }

  Expected(const Expected& other) : has_value_(other.has_value_) {
    if (has_value_) {
      ::new (static_cast<void*>(&value_)) T(other.value_);
    } else {
      ::new (static_cast<void*>(&error_)) E(other.error_);
    }
  }
  Expected(Expected&& other) noexcept : has_value_(other.has_value_) {
    if (has_value_) {
      ::new (static_cast<void*>(&value_)) T(static_cast<T&&>(other.value_));
    } else {
      ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(other.error_));
    }
  }
  // A copy is made first, so a throwing copy leaves this result as it was;
  // the rest moves, which cannot throw.
  Expected& operator=(const Expected& other) {
    if (this != &other) *this = Expected(other);
    return *this;
  }
  Expected& operator=(Expected&& other) noexcept {
    if (this == &other) return *this;
    if (has_value_) {
      value_.~T();
    } else {
      error_.~E();
    }
    has_value_ = other.has_value_;
    if (has_value_) {
      ::new (static_cast<void*>(&value_)) T(static_cast<T&&>(other.value_));
    } else {
      ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(other.error_));
    }
    return *this;
  }

  ~Expected() {
    if (has_value_) {
      value_.~T();
    } else {
      error_.~E();
    }
  }

  [[nodiscard]] bool has_value() const noexcept { return has_value_; }
  explicit operator bool() const noexcept { return has_value_; }

  [[nodiscard]] T& value() & {
    if (!has_value_) expected_value_missing();
    return value_;
  }
  [[nodiscard]] const T& value() const& {
    if (!has_value_) expected_value_missing();
    return value_;
  }
  [[nodiscard]] T&& value() && {
    if (!has_value_) expected_value_missing();
    return static_cast<T&&>(value_);
  }

  [[nodiscard]] E& error() & {
    if (has_value_) expected_error_missing();
    return error_;
  }
  [[nodiscard]] const E& error() const& {
    if (has_value_) expected_error_missing();
    return error_;
  }
  [[nodiscard]] E&& error() && {
    if (has_value_) expected_error_missing();
    return static_cast<E&&>(error_);
  }

  T& operator*() & {
    if (!has_value_) expected_value_missing();
    return value_;
  }
  const T& operator*() const& {
    if (!has_value_) expected_value_missing();
    return value_;
  }
  T&& operator*() && {
    if (!has_value_) expected_value_missing();
    return static_cast<T&&>(value_);
  }
  T* operator->() {
    if (!has_value_) expected_value_missing();
    return &value_;
  }
  const T* operator->() const {
    if (!has_value_) expected_value_missing();
    return &value_;
  }

 private:
  union {
    T value_;
    E error_;
  };
  bool has_value_;
};

template <class E>
class [[nodiscard]] Expected<void, E> {
  static_assert(!std::is_reference_v<E>, "a result holds values, not references");
  static_assert(kMovesWithoutThrowing<E>,
                "what a result holds moves without throwing, so no assignment leaves it half made");

 public:
  // Success.
  Expected() noexcept : has_error_(false) {}
  Expected(E&& error) noexcept : has_error_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(error));
  }
  Expected(const E& error) : has_error_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(error);
  }

  Expected(const Expected& other) : has_error_(other.has_error_) {
    if (has_error_) ::new (static_cast<void*>(&error_)) E(other.error_);
  }
  Expected(Expected&& other) noexcept : has_error_(other.has_error_) {
    if (has_error_) ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(other.error_));
  }
  // The copy a copy-assignment makes comes first; the rest moves.
  Expected& operator=(Expected other) noexcept {
    if (has_error_) error_.~E();
    has_error_ = other.has_error_;
    if (has_error_) ::new (static_cast<void*>(&error_)) E(static_cast<E&&>(other.error_));
    return *this;
  }
  ~Expected() {
    if (has_error_) error_.~E();
  }

  [[nodiscard]] bool has_value() const noexcept { return !has_error_; }
  explicit operator bool() const noexcept { return !has_error_; }

  [[nodiscard]] E& error() & {
    if (!has_error_) expected_error_missing();
    return error_;
  }
  [[nodiscard]] const E& error() const& {
    if (!has_error_) expected_error_missing();
    return error_;
  }
  [[nodiscard]] E&& error() && {
    if (!has_error_) expected_error_missing();
    return static_cast<E&&>(error_);
  }

 private:
  union {
    E error_;
  };
  bool has_error_;
};

}  // namespace kairon_macros
