//===- format_description/base.hpp - Positions, errors, version -*- C++ -*-===//
//
// The small types every stage of the format description compiler shares:
// byte positions and ranges inside the decoded string (`Location`, `ByteRange`),
// values paired with their range (`Spanned`), the compiler's own error, the
// `unused` marker and the language version. The lexer and the parser stand
// on this header alone; nothing here knows of validation, the item model
// or the pipeline.
//
// A `ByteRange` is a range of the decoded string; the host span of the
// string literal is a `Span`.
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
#include "host/wire_schema.hpp"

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

class DescriptionError;
struct ByteRange;

// The position of one byte of the decoded string.
struct Location {
  // Index of the byte, from 0 at the first byte of the decoded string.
  std::uint32_t byte = 0;
  // The host span of the whole string literal.
  Span proc_span;

  // The range from this byte to `end`, both included.
  [[nodiscard]] ByteRange to(Location end) const noexcept;
  // This position moved `n` bytes on.
  [[nodiscard]] Location offset(std::uint32_t n) const noexcept {
    return Location{byte + n, proc_span};
  }
  // An error about this one byte.
  [[nodiscard]] DescriptionError error(StaticText message) const noexcept;

  friend constexpr bool operator==(const Location&, const Location&) noexcept = default;
};

// An inclusive byte range: `end` is the last byte, not one past it.
struct ByteRange {
  Location start;
  Location end;

  [[nodiscard]] ByteRange shrink_to_start() const noexcept { return ByteRange{start, start}; }
  [[nodiscard]] ByteRange shrink_to_end() const noexcept { return ByteRange{end, end}; }
  // From `start` to the byte before index `pos` of the range; `pos` > 0.
  [[nodiscard]] ByteRange shrink_to_before(std::uint32_t pos) const noexcept {
    return ByteRange{start, Location{start.byte + pos - 1, start.proc_span}};
  }
  // From the byte after index `pos` of the range to `end`.
  [[nodiscard]] ByteRange shrink_to_after(std::uint32_t pos) const noexcept {
    return ByteRange{Location{start.byte + pos + 1, start.proc_span}, end};
  }
  // An error about this range.
  [[nodiscard]] DescriptionError error(StaticText message) const noexcept;

  friend constexpr bool operator==(const ByteRange&, const ByteRange&) noexcept = default;
};

inline ByteRange Location::to(Location end) const noexcept { return ByteRange{*this, end}; }

// A value with the byte range it was read from.
template <class T>
struct Spanned {
  T value;
  ByteRange span;

  [[nodiscard]] const T& operator*() const noexcept { return value; }
  [[nodiscard]] const T* operator->() const noexcept { return &value; }

  friend constexpr bool operator==(const Spanned&, const Spanned&) = default;
};

// `SpannedValue::spanned`: the value paired with `span`.
template <class T>
[[nodiscard]] constexpr Spanned<T> spanned(T value, ByteRange span) {
  return Spanned<T>{std::move(value), span};
}

// The error of every stage of the compiler: a fixed message, the byte
// range of the decoded string it concerns, the host span of the string
// literal, and what kind of problem it is (a description's `ErrorKind`,
// which a host that reports errors itself needs to say what would be
// right; the macros show only the message) with where the names of the
// component and the key it lies in are written; five words in all. The
// macros report it on the whole string literal, and on the range's source
// text where the host can point inside a literal; tools such as
// `kairon-expand check` show both, and help by the kind of problem.
class DescriptionError {
 public:
  constexpr DescriptionError(StaticText message, ByteRange span) noexcept
      : message_(message),
        first_byte_(span.start.byte),
        last_byte_(span.end.byte),
        proc_span_(span.start.proc_span) {}

  // The same error, of kind `problem` (one of a description), in the
  // component whose name is written at `component` and at the key written
  // at `key`, where they apply (for `KeywordCase`, the name written for
  // the keyword).
  [[nodiscard]] constexpr DescriptionError with_problem(ErrorKind problem) const noexcept {
    DescriptionError error = *this;
    error.problem_ = problem;
    return error;
  }
  [[nodiscard]] constexpr DescriptionError with_problem(ErrorKind problem,
                                                        ByteRange component) const noexcept {
    DescriptionError error = with_problem(problem);
    error.component_begin_ = component.start.byte;
    error.component_length_ = name_length(component);
    return error;
  }
  [[nodiscard]] constexpr DescriptionError with_problem(ErrorKind problem, ByteRange component,
                                                        ByteRange key) const noexcept {
    DescriptionError error = with_problem(problem, component);
    error.key_begin_ = key.start.byte;
    error.key_length_ = name_length(key);
    return error;
  }

  [[nodiscard]] constexpr StringView message() const noexcept { return message_.view(); }
  [[nodiscard]] constexpr ErrorKind problem() const noexcept { return problem_; }
  // The inclusive byte range of the decoded string the error concerns.
  [[nodiscard]] constexpr ByteRange span() const noexcept {
    return ByteRange{Location{first_byte_, proc_span_}, Location{last_byte_, proc_span_}};
  }
  // The host span of the string literal.
  [[nodiscard]] constexpr Span proc_span() const noexcept { return proc_span_; }

  // The macros' own `Error`, knowing the string literal (its text as
  // written, and `decoded`, its value): this message on the literal, which
  // also says where in the description it lies, so that its
  // `compile_error!` is placed on the text of the bytes it concerns for a
  // host that can point inside a literal, and a host that reports errors
  // itself is told those bytes, the kind of problem and the names of its
  // component and key as written.
  [[nodiscard]] Error into_macro_error(StringView literal_text, StringView decoded) const;

  friend constexpr bool operator==(const DescriptionError&,
                                   const DescriptionError&) noexcept = default;

 private:
  // The length of a name written over `name`, 0 for none: a name of more
  // than 255 bytes is none of the vocabulary's, and is not kept.
  static constexpr std::uint8_t name_length(ByteRange name) noexcept {
    if (name.end.byte < name.start.byte || name.end.byte - name.start.byte >= 0xFF) return 0;
    return static_cast<std::uint8_t>(name.end.byte - name.start.byte + 1);
  }

  StaticText message_;
  std::uint32_t first_byte_;
  std::uint32_t last_byte_;
  Span proc_span_;
  ErrorKind problem_ = ErrorKind::Description;
  // Where the component's name and the key are written: the first byte
  // and the length (0: none).
  std::uint8_t component_length_ = 0;
  std::uint8_t key_length_ = 0;
  std::uint32_t component_begin_ = 0;
  std::uint32_t key_begin_ = 0;
};
static_assert(sizeof(DescriptionError) <= 5 * sizeof(void*), "an error is a few words");

inline DescriptionError Location::error(StaticText message) const noexcept {
  return DescriptionError(message, ByteRange{*this, *this});
}
inline DescriptionError ByteRange::error(StaticText message) const noexcept {
  return DescriptionError(message, *this);
}

}  // namespace kairon_macros::format_description
