//===- adt/optional.hpp - A value or nothing --------------------*- C++ -*-===//
//
// `Optional<T>` holds a T or nothing: the part of `std::optional` the core
// uses, with its member names. `None` (the value `none`) is nothing, as
// `std::nullopt` is; `return {};` gives nothing too. Reading the value of
// an empty optional with `value()` is a broken invariant and ends the
// expansion (adt/internal_error.hpp); `*` and `->` do not check.
//
// For tests and tools it converts implicitly from `std::nullopt` and from
// and to `std::optional<T>`: templates, which the core never instantiates.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <new>
#include <type_traits>
#include <utility>

namespace kairon_macros {

struct None {
  constexpr explicit None(int) noexcept {}
};
inline constexpr None none{0};

// Ends the expansion: `value()` of an empty optional.
[[noreturn]] void optional_bad_access();

namespace detail {

// `std::nullopt_t` and its kind: an empty class that cannot be
// default-constructed. Only its name would tell it apart, and the core
// does not include the header that declares it.
template <class N, class T>
inline constexpr bool kIsNullOpt =
    std::is_class_v<N>&& std::is_empty_v<N> && !std::is_default_constructible_v<N> &&
    !std::is_same_v<N, None> && !std::is_constructible_v<T, const N&>;

// `std::optional<T>` and its kind: `has_value()`, `*`, a `value_type` T.
template <class O, class T, class = void>
struct IsOptionalOf : std::false_type {};
template <class O, class T>
struct IsOptionalOf<O, T,
                    std::void_t<decltype(std::declval<const O&>().has_value()),
                                decltype(*std::declval<const O&>()), typename O::value_type>>
    : std::is_same<typename O::value_type, T> {};

struct InPlace {};

// The storage: trivially destructible and copyable when T is, so an
// optional of a plain value is one too (and may be a constant).
template <class T, bool = std::is_trivially_destructible_v<T>&& std::is_trivially_copyable_v<T>>
struct OptionalStorage {
  constexpr OptionalStorage() noexcept : empty_(), has_value_(false) {}
  template <class... Args>
  constexpr explicit OptionalStorage(InPlace, Args&&... args)
      : value_(std::forward<Args>(args)...), has_value_(true) {}
  union {
    char empty_;
    T value_;
  };
  bool has_value_;
  constexpr void destroy() noexcept { has_value_ = false; }
};
template <class T>
struct OptionalStorage<T, false> {
  constexpr OptionalStorage() noexcept : empty_(), has_value_(false) {}
  template <class... Args>
  explicit OptionalStorage(InPlace, Args&&... args)
      : value_(std::forward<Args>(args)...), has_value_(true) {}
  OptionalStorage(const OptionalStorage& other) : empty_(), has_value_(false) {
    if (other.has_value_) construct(other.value_);
  }
  OptionalStorage(OptionalStorage&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
      : empty_(), has_value_(false) {
    if (other.has_value_) construct(std::move(other.value_));
  }
  OptionalStorage& operator=(const OptionalStorage& other) {
    if (this != &other) assign(other);
    return *this;
  }
  OptionalStorage& operator=(OptionalStorage&& other) noexcept(
      std::is_nothrow_move_constructible_v<T>) {
    if (this != &other) assign(std::move(other));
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
  void destroy() noexcept {
    if (has_value_) value_.~T();
    has_value_ = false;
  }
  void assign(const OptionalStorage& other) {
    destroy();
    if (other.has_value_) construct(other.value_);
  }
  void assign(OptionalStorage&& other) {
    destroy();
    if (other.has_value_) construct(std::move(other.value_));
  }
  template <class... Args>
  void construct(Args&&... args) {
    ::new (static_cast<void*>(&value_)) T(std::forward<Args>(args)...);
    has_value_ = true;
  }
};

}  // namespace detail

template <class T>
class Optional : private detail::OptionalStorage<T> {
  using Storage = detail::OptionalStorage<T>;
  static_assert(!std::is_reference_v<T>, "an optional holds a value, not a reference");

 public:
  using value_type = T;

  constexpr Optional() noexcept = default;
  constexpr Optional(None) noexcept {}  // NOLINT: implicit by design
  constexpr Optional(const T& value) : Storage(detail::InPlace{}, value) {}  // NOLINT: implicit
  constexpr Optional(T&& value) : Storage(detail::InPlace{}, std::move(value)) {}  // NOLINT

  // From `std::nullopt`, and from and to `std::optional<T>`.
  template <class N, std::enable_if_t<detail::kIsNullOpt<N, T>, int> = 0>
  constexpr Optional(N) noexcept {}  // NOLINT: implicit by design
  template <class O, std::enable_if_t<detail::IsOptionalOf<O, T>::value, int> = 0>
  constexpr Optional(const O& other) {  // NOLINT: implicit by design
    if (other.has_value()) emplace(*other);
  }
  template <class O, std::enable_if_t<detail::IsOptionalOf<O, T>::value, int> = 0>
  constexpr operator O() const {  // NOLINT: implicit by design
    return this->has_value_ ? O(this->value_) : O();
  }

  [[nodiscard]] constexpr bool has_value() const noexcept { return this->has_value_; }
  constexpr explicit operator bool() const noexcept { return this->has_value_; }

  [[nodiscard]] constexpr T& operator*() & noexcept { return this->value_; }
  [[nodiscard]] constexpr const T& operator*() const& noexcept { return this->value_; }
  [[nodiscard]] constexpr T&& operator*() && noexcept { return std::move(this->value_); }
  [[nodiscard]] constexpr T* operator->() noexcept { return &this->value_; }
  [[nodiscard]] constexpr const T* operator->() const noexcept { return &this->value_; }

  [[nodiscard]] constexpr T& value() & { return checked(); }
  [[nodiscard]] constexpr const T& value() const& { return checked(); }
  [[nodiscard]] constexpr T&& value() && { return std::move(checked()); }
  template <class U>
  [[nodiscard]] constexpr T value_or(U&& fallback) const& {
    return this->has_value_ ? this->value_ : static_cast<T>(std::forward<U>(fallback));
  }

  constexpr void reset() noexcept { this->destroy(); }
  template <class... Args>
  T& emplace(Args&&... args) {
    reset();
    ::new (static_cast<void*>(&this->value_)) T(std::forward<Args>(args)...);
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
  friend constexpr bool operator==(const Optional& a, None) noexcept { return !a.has_value_; }

  // Printing on a standard stream, for tests: the value, or `none`.
  template <class Stream, class = decltype(std::declval<Stream&>() << std::declval<const T&>())>
  friend Stream& operator<<(Stream& stream, const Optional& optional) {
    if (optional.has_value_) {
      stream << optional.value_;
    } else {
      stream << "none";
    }
    return stream;
  }

 private:
  constexpr T& checked() const {
    if (!this->has_value_) optional_bad_access();
    return const_cast<T&>(this->value_);
  }
};

}  // namespace kairon_macros
