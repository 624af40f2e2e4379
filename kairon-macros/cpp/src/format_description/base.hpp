//===- format_description/base.hpp - Positions, errors, version -*- C++ -*-===//
//
// The small types every stage of the format description compiler shares:
// byte positions and ranges inside the decoded string (`Location`, `Span`),
// values paired with their range (`Spanned`), the compiler's own error, the
// `unused` marker and the language version. The lexer and the parser stand
// on this header alone; nothing here knows of validation, the public item
// model or the pipeline.
//
// `Span` in this namespace is always a byte range of the decoded string; the
// host span of the string literal is `kairon_macros::Span`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "adt/expected.hpp"
#include "adt/internal_error.hpp"
#include "adt/static_text.hpp"
#include "adt/string_view.hpp"
#include "host/token.hpp"

namespace kairon_macros {
class Error;
}  // namespace kairon_macros

namespace kairon_macros::format_description {

// The language version of a description.
enum class FormatDescriptionVersion : std::uint8_t { V1 = 1, V2 = 2 };

// Ends the expansion unless `version` is one of the two versions, which
// only a cast can break.
inline void assert_version(FormatDescriptionVersion version) {
  if (version != FormatDescriptionVersion::V1 && version != FormatDescriptionVersion::V2) {
    panic("assertion failed: version!(1..=2)");
  }
}

// A marker naming a piece that was parsed but is not used further; it holds
// none of the piece's data and costs nothing.
template <class T>
struct Unused {};

template <class T>
[[nodiscard]] constexpr Unused<T> unused(const T&) noexcept {
  return {};
}

class Error;
struct Span;

// The position of one byte of the decoded string.
struct Location {
  // Index of the byte, from 0 at the first byte of the decoded string.
  std::uint32_t byte = 0;
  // The host span of the whole string literal.
  kairon_macros::Span proc_span;

  // The range from this byte to `end`, both included.
  [[nodiscard]] Span to(Location end) const noexcept;
  // This position moved `n` bytes on.
  [[nodiscard]] Location offset(std::uint32_t n) const noexcept {
    return Location{byte + n, proc_span};
  }
  // An error about this one byte.
  [[nodiscard]] Error error(StaticText message) const noexcept;

  friend constexpr bool operator==(const Location&, const Location&) noexcept = default;
};

// An inclusive byte range: `end` is the last byte, not one past it.
struct Span {
  Location start;
  Location end;

  [[nodiscard]] Span shrink_to_start() const noexcept { return Span{start, start}; }
  [[nodiscard]] Span shrink_to_end() const noexcept { return Span{end, end}; }
  // From `start` to the byte before index `pos` of the range; `pos` > 0.
  [[nodiscard]] Span shrink_to_before(std::uint32_t pos) const noexcept {
    return Span{start, Location{start.byte + pos - 1, start.proc_span}};
  }
  // From the byte after index `pos` of the range to `end`.
  [[nodiscard]] Span shrink_to_after(std::uint32_t pos) const noexcept {
    return Span{Location{start.byte + pos + 1, start.proc_span}, end};
  }
  // An error about this range.
  [[nodiscard]] Error error(StaticText message) const noexcept;

  friend constexpr bool operator==(const Span&, const Span&) noexcept = default;
};

inline Span Location::to(Location end) const noexcept { return Span{*this, end}; }

// A value with the byte range it was read from.
template <class T>
struct Spanned {
  T value;
  Span span;

  [[nodiscard]] const T& operator*() const noexcept { return value; }
  [[nodiscard]] const T* operator->() const noexcept { return &value; }

  friend constexpr bool operator==(const Spanned&, const Spanned&) = default;
};

// `SpannedValue::spanned`: the value paired with `span`.
template <class T>
[[nodiscard]] constexpr Spanned<T> spanned(T value, Span span) {
  return Spanned<T>{std::move(value), span};
}

// What kind of problem an error is, beyond its message: what a host that
// reports errors itself needs to say what would be right. The macros show
// only the message.
enum class Problem : std::uint8_t {
  Other,
  // A component name that is none of the vocabulary's.
  UnknownComponent,
  // A key that the component does not take.
  UnknownModifierKey,
  // A value that the key does not accept.
  UnknownModifierValue,
  // A keyword in another case (`Optional`), read as a component name.
  KeywordCase,
};

// The error of every stage of the compiler: a fixed message, the byte
// range of the decoded string it concerns, the host span of the string
// literal, and what kind of problem it is with where the names of the
// component and the key it lies in are written; five words in all. The
// macros report it on the whole string literal, and on the range's source
// text where the host can point inside a literal; tools such as
// `kairon-expand check` show both, and help by the kind of problem.
class Error {
 public:
  constexpr Error(StaticText message, Span span) noexcept
      : message_(message),
        first_byte_(span.start.byte),
        last_byte_(span.end.byte),
        proc_span_(span.start.proc_span) {}

  // The same error, of kind `problem`, in the component whose name is
  // written at `component` and at the key written at `key`, where they
  // apply (for `KeywordCase`, the name written for the keyword).
  [[nodiscard]] constexpr Error with_problem(Problem problem) const noexcept {
    Error error = *this;
    error.problem_ = problem;
    return error;
  }
  [[nodiscard]] constexpr Error with_problem(Problem problem, Span component) const noexcept {
    Error error = with_problem(problem);
    error.component_begin_ = component.start.byte;
    error.component_length_ = name_length(component);
    return error;
  }
  [[nodiscard]] constexpr Error with_problem(Problem problem, Span component,
                                             Span key) const noexcept {
    Error error = with_problem(problem, component);
    error.key_begin_ = key.start.byte;
    error.key_length_ = name_length(key);
    return error;
  }

  [[nodiscard]] constexpr StringView message() const noexcept { return message_.view(); }
  [[nodiscard]] constexpr Problem problem() const noexcept { return problem_; }
  // The inclusive byte range of the decoded string the error concerns.
  [[nodiscard]] constexpr Span span() const noexcept {
    return Span{Location{first_byte_, proc_span_}, Location{last_byte_, proc_span_}};
  }
  // The host span of the string literal.
  [[nodiscard]] constexpr kairon_macros::Span proc_span() const noexcept { return proc_span_; }

  // The macros' own `Error` (`kairon_macros::Error`): a `Message` with this
  // message, on the string literal. For tests and tools, defined beside the
  // core (core_extra/format_description/pipeline_results.cpp).
  [[nodiscard]] kairon_macros::Error into_macro_error() const;
  // The same, knowing the string literal (its text as written, and
  // `decoded`, its value): the error also says where in the description it
  // lies, so that its `compile_error!` is placed on the text of the bytes it
  // concerns for a host that can point inside a literal, and a host that
  // reports errors itself is told those bytes, the kind of problem and the
  // names of its component and key as written.
  [[nodiscard]] kairon_macros::Error into_macro_error(StringView literal_text,
                                                      StringView decoded) const;

  friend constexpr bool operator==(const Error&, const Error&) noexcept = default;

 private:
  // The length of a name written over `name`, 0 for none: a name of more
  // than 255 bytes is none of the vocabulary's, and is not kept.
  static constexpr std::uint8_t name_length(Span name) noexcept {
    if (name.end.byte < name.start.byte || name.end.byte - name.start.byte >= 0xFF) return 0;
    return static_cast<std::uint8_t>(name.end.byte - name.start.byte + 1);
  }

  StaticText message_;
  std::uint32_t first_byte_;
  std::uint32_t last_byte_;
  kairon_macros::Span proc_span_;
  Problem problem_ = Problem::Other;
  // Where the component's name and the key are written: the first byte
  // and the length (0: none).
  std::uint8_t component_length_ = 0;
  std::uint8_t key_length_ = 0;
  std::uint32_t component_begin_ = 0;
  std::uint32_t key_begin_ = 0;
};
static_assert(sizeof(Error) <= 5 * sizeof(void*), "an error is a few words");

inline Error Location::error(StaticText message) const noexcept {
  return Error(message, Span{*this, *this});
}
inline Error Span::error(StaticText message) const noexcept { return Error(message, *this); }

}  // namespace kairon_macros::format_description
