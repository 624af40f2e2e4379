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

namespace kairon_macros {

class Error;

// Reading the side a result does not hold is a broken invariant: it ends the
// expansion (see adt/internal_error.hpp) rather than reading dead storage.
[[noreturn]] void expected_bad_access(bool wanted_value);

// A hand-written tagged union rather than `std::variant<T, E>`: the results
// of the core are instantiated for dozens of value types, and the variant's
// machinery (visitation tables, converting constructors, `std::get`) was a
// large part of the whole build's compile time. A result is as large as
// its value or its error, whichever is larger, and a tag: the macros'
// `Error` is one pointer wide, so a result is sized by its value.
template <class T, class E = Error>
class [[nodiscard]] Expected {
  static_assert(!std::is_same_v<T, E>, "value and error types must differ");
  static_assert(!std::is_reference_v<T> && !std::is_reference_v<E>,
                "a result holds values, not references");
  static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_constructible_v<E>,
                "what a result holds moves without throwing, so no assignment leaves it half made");

 public:
  Expected(T value) noexcept : has_value_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&value_)) T(std::move(value));
  }
  Expected(E error) noexcept : has_value_(false) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(std::move(error));
  }

  Expected(const Expected& other) : has_value_(other.has_value_) {
    if (has_value_) {
      ::new (static_cast<void*>(&value_)) T(other.value_);
    } else {
      ::new (static_cast<void*>(&error_)) E(other.error_);
    }
  }
  Expected(Expected&& other) noexcept : has_value_(other.has_value_) { take(other); }
  // A copy is made first, so a throwing copy leaves this result as it was;
  // the rest moves, which cannot throw.
  Expected& operator=(const Expected& other) {
    if (this != &other) *this = Expected(other);
    return *this;
  }
  Expected& operator=(Expected&& other) noexcept {
    if (this == &other) return *this;
    destroy();
    has_value_ = other.has_value_;
    take(other);
    return *this;
  }

  ~Expected() { destroy(); }

  [[nodiscard]] bool has_value() const noexcept { return has_value_; }
  explicit operator bool() const noexcept { return has_value_; }

  [[nodiscard]] T& value() & { return checked_value(); }
  [[nodiscard]] const T& value() const& { return checked_value(); }
  [[nodiscard]] T&& value() && { return std::move(checked_value()); }

  [[nodiscard]] E& error() & { return checked_error(); }
  [[nodiscard]] const E& error() const& { return checked_error(); }
  [[nodiscard]] E&& error() && { return std::move(checked_error()); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  T& checked_value() const {
    if (!has_value_) expected_bad_access(true);
    return const_cast<T&>(value_);
  }
  E& checked_error() const {
    if (has_value_) expected_bad_access(false);
    return const_cast<E&>(error_);
  }
  // Moves the side `other` holds into this result's storage, which holds
  // none, `has_value_` already set.
  void take(Expected& other) noexcept {
    if (has_value_) {
      ::new (static_cast<void*>(&value_)) T(std::move(other.value_));
    } else {
      ::new (static_cast<void*>(&error_)) E(std::move(other.error_));
    }
  }
  void destroy() noexcept {
    if (has_value_) {
      value_.~T();
    } else {
      error_.~E();
    }
  }

  union {
    T value_;
    E error_;
  };
  bool has_value_;
};

template <class E>
class [[nodiscard]] Expected<void, E> {
  static_assert(!std::is_reference_v<E>, "a result holds values, not references");
  static_assert(std::is_nothrow_move_constructible_v<E>,
                "what a result holds moves without throwing, so no assignment leaves it half made");

 public:
  // Success.
  Expected() noexcept : has_error_(false) {}
  Expected(E error) noexcept : has_error_(true) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&error_)) E(std::move(error));
  }

  Expected(const Expected& other) : has_error_(other.has_error_) {
    if (has_error_) ::new (static_cast<void*>(&error_)) E(other.error_);
  }
  Expected(Expected&& other) noexcept : has_error_(other.has_error_) {
    if (has_error_) ::new (static_cast<void*>(&error_)) E(std::move(other.error_));
  }
  // The copy a copy-assignment makes comes first; the rest moves.
  Expected& operator=(Expected other) noexcept {
    if (has_error_) error_.~E();
    has_error_ = other.has_error_;
    if (has_error_) ::new (static_cast<void*>(&error_)) E(std::move(other.error_));
    return *this;
  }
  ~Expected() {
    if (has_error_) error_.~E();
  }

  [[nodiscard]] bool has_value() const noexcept { return !has_error_; }
  explicit operator bool() const noexcept { return !has_error_; }

  [[nodiscard]] E& error() & { return checked_error(); }
  [[nodiscard]] const E& error() const& { return checked_error(); }
  [[nodiscard]] E&& error() && { return std::move(checked_error()); }

 private:
  E& checked_error() const {
    if (!has_error_) expected_bad_access(false);
    return const_cast<E&>(error_);
  }

  union {
    E error_;
  };
  bool has_error_;
};

}  // namespace kairon_macros
