//===- adt/optional.hpp - A value or nothing --------------------*- C++ -*-===//
//
// `Optional<T>` holds a T or nothing: the part of `std::optional` the core
// uses, with its member names. `None` (the value `none`) is nothing, as
// `std::nullopt` is; `return {};` gives nothing too. `*` and `->` read the
// value without a check: test first. What it holds moves without throwing
// (a compile-time check), so an assignment never leaves it half made.
//
// The optional types of another library convert to and from it, and their
// empty value to an empty one, where `OptionalAdapter` is specialized for
// them: beside the core, for the standard library's
// (core_extra/adt/standard_types.hpp). The core specializes it for none.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "adt/annotations.hpp"
#include "adt/type_properties.hpp"

namespace kairon_macros {

struct None {
  constexpr explicit None(int) noexcept {}
};
inline constexpr None none{0};

// How a type `O` of another library stands for an optional: an empty value
// (`static constexpr bool is_none = true`), or an optional of `value_type`
// with `has_value(o)`, `value(o)` and `make(const T*)` (null for nothing).
// Empty for every type here.
template <class O>
struct OptionalAdapter {};

// Another library's empty value, and its optional of T.
template <class N>
concept AdaptedNone = OptionalAdapter<N>::is_none;
template <class O, class T>
concept AdaptedOptionalOf = std::is_same_v<typename OptionalAdapter<O>::value_type, T>;

namespace detail {

// The storage: trivially destructible and copyable when T is, so an
// optional of a plain value is one too (passed in registers, copied as
// bytes). Each member does its work itself, as in adt/expected.hpp: at -O0
// every call is a function of each value type.
template <class T, bool = kTriviallyCopyable<T>>
struct OptionalStorage {
  constexpr OptionalStorage() noexcept : empty_(), has_value_(false) {}
  constexpr explicit OptionalStorage(const T& value) : value_(value), has_value_(true) {}
  constexpr explicit OptionalStorage(T&& value) noexcept
      : value_(static_cast<T&&>(value)), has_value_(true) {}
  union {
    char empty_;
    T value_;
  };
  bool has_value_;
};
template <class T>
struct OptionalStorage<T, false> {
  OptionalStorage() noexcept : empty_(), has_value_(false) {}
  explicit OptionalStorage(const T& value) : value_(value), has_value_(true) {}
  explicit OptionalStorage(T&& value) noexcept
      : value_(static_cast<T&&>(value)), has_value_(true) {}
  OptionalStorage(const OptionalStorage& other) : empty_(), has_value_(false) {
    if (other.has_value_) {
      ::new (static_cast<void*>(&value_)) T(other.value_);
      has_value_ = true;
    }
  }
  OptionalStorage(OptionalStorage&& other) noexcept : empty_(), has_value_(other.has_value_) {
    if (has_value_) ::new (static_cast<void*>(&value_)) T(static_cast<T&&>(other.value_));
  }
  // Emptied first: a copy that throws leaves nothing, never a dead value.
  OptionalStorage& operator=(const OptionalStorage& other) {
    if (this != &other) {
      if (has_value_) value_.~T();
      has_value_ = false;
      if (other.has_value_) {
        ::new (static_cast<void*>(&value_)) T(other.value_);
        has_value_ = true;
      }
    }
    return *this;
  }
  OptionalStorage& operator=(OptionalStorage&& other) noexcept {
    if (this != &other) {
      if (has_value_) value_.~T();
      has_value_ = other.has_value_;
      if (has_value_) ::new (static_cast<void*>(&value_)) T(static_cast<T&&>(other.value_));
    }
    return *this;
  }
  ~OptionalStorage() {
    if (has_value_) value_.~T();
  }
  union {
    char empty_;
    T value_;
  };
  bool has_value_;
};

}  // namespace detail

template <class T>
class KAIRON_MACROS_OWNER(T) Optional : private detail::OptionalStorage<T> {
  using Storage = detail::OptionalStorage<T>;
  static_assert(!std::is_reference_v<T>, "an optional holds a value, not a reference");
  static_assert(kMovesWithoutThrowing<T>, "what an optional holds moves without throwing");

 public:
  constexpr Optional() noexcept = default;
  constexpr Optional(None) noexcept {}                    // NOLINT: implicit by design
  constexpr Optional(const T& value) : Storage(value) {}  // NOLINT: implicit by design
  constexpr Optional(T&& value) noexcept : Storage(static_cast<T&&>(value)) {}  // NOLINT: implicit

  // Another library's empty value, and its optionals, through the adapter.
  template <AdaptedNone N>
  constexpr Optional(N) noexcept {}  // NOLINT: implicit by design
  template <AdaptedOptionalOf<T> O>
  constexpr Optional(const O& other) {  // NOLINT: implicit by design
    if (OptionalAdapter<O>::has_value(other)) emplace(OptionalAdapter<O>::value(other));
  }
  template <AdaptedOptionalOf<T> O>
  constexpr operator O() const {  // NOLINT: implicit by design
    return OptionalAdapter<O>::make(this->has_value_ ? &this->value_ : nullptr);
  }

  [[nodiscard]] constexpr bool has_value() const noexcept { return this->has_value_; }
  constexpr explicit operator bool() const noexcept { return this->has_value_; }

  [[nodiscard]] constexpr T& operator*() & noexcept { return this->value_; }
  [[nodiscard]] constexpr const T& operator*() const& noexcept { return this->value_; }
  [[nodiscard]] constexpr const T* operator->() const noexcept { return &this->value_; }

  [[nodiscard]] constexpr T value_or(const T& fallback) const& {
    return this->has_value_ ? this->value_ : fallback;
  }

  constexpr void reset() noexcept {
    if constexpr (!kTriviallyCopyable<T>) {
      if (this->has_value_) this->value_.~T();
    }
    this->has_value_ = false;
  }
  // A value made of `value` in place of what the optional held.
  template <class U>
  T& emplace(U&& value) {
    reset();
    ::new (static_cast<void*>(&this->value_)) T(static_cast<U&&>(value));
    this->has_value_ = true;
    return this->value_;
  }

  friend constexpr bool operator==(const Optional& a, const Optional& b) {
    if (a.has_value_ != b.has_value_) return false;
    return !a.has_value_ || a.value_ == b.value_;
  }
  friend constexpr bool operator==(const Optional& a, const T& b) {
    return a.has_value_ && a.value_ == b;
  }
};

}  // namespace kairon_macros
