//===- host/span.hpp - Spans and the small kinds of tokens ------*- C++ -*-===//
//
// The plain values a token is made of besides its text: its `Span`, a
// group's `Delimiter`, a mark's `Spacing` and a literal's `LiteralKind`,
// each numbered as in the byte form (host/wire_format.h).
//
// Spans are opaque handles. Two are fixed: the host's default span for new
// tokens and the mixed-site span. Every other handle names the span of one
// input token and means something only to the host that handed it out.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "host/wire_format.h"

namespace kairon_macros {

class Span {
 public:
  static constexpr std::uint32_t kDefaultHandle = KAIRON_MACROS_SPAN_DEFAULT;
  static constexpr std::uint32_t kMixedSiteHandle = KAIRON_MACROS_SPAN_MIXED_SITE;
  // The first handle that names an input token's span.
  static constexpr std::uint32_t kFirstInputHandle = KAIRON_MACROS_SPAN_FIRST_INPUT;
  // Set on an input handle: that token's location, resolved at the mixed site.
  static constexpr std::uint32_t kResolvedAtMixedSiteBit =
      KAIRON_MACROS_SPAN_RESOLVED_AT_MIXED_SITE;

  // The span the host gives tokens made without one.
  static constexpr Span host_default() noexcept { return Span(kDefaultHandle); }
  // `Span::mixed_site()`: the only span the macros create.
  static constexpr Span mixed_site() noexcept { return Span(kMixedSiteHandle); }
  static constexpr Span from_handle(std::uint32_t handle) noexcept { return Span(handle); }

  constexpr Span() noexcept = default;
  [[nodiscard]] constexpr std::uint32_t handle() const noexcept { return handle_; }
  friend constexpr bool operator==(Span, Span) noexcept = default;

  // `span.resolved_at(Span::mixed_site())`: this span's location with the
  // macro's own hygiene, so that names resolve the same in every edition.
  // The fixed spans are returned unchanged.
  [[nodiscard]] constexpr Span resolved_at_mixed_site() const noexcept {
    return handle_ < kFirstInputHandle ? *this : Span(handle_ | kResolvedAtMixedSiteBit);
  }
  // The span whose location this one has (itself unless resolved elsewhere).
  [[nodiscard]] constexpr Span location() const noexcept {
    return Span(handle_ & ~kResolvedAtMixedSiteBit);
  }

 private:
  constexpr explicit Span(std::uint32_t handle) noexcept : handle_(handle) {}
  std::uint32_t handle_ = kDefaultHandle;
};

enum class Delimiter : std::uint8_t {
  Parenthesis = KAIRON_MACROS_PARENTHESIS,
  Brace = KAIRON_MACROS_BRACE,
  Bracket = KAIRON_MACROS_BRACKET,
  None = KAIRON_MACROS_NONE,
};
enum class Spacing : std::uint8_t { Alone = KAIRON_MACROS_ALONE, Joint = KAIRON_MACROS_JOINT };

// How a literal came to be: written in the input (`Source`, with the text
// as written), or made by one of the host's constructors.
enum class LiteralKind : std::uint8_t {
  Source = KAIRON_MACROS_LITERAL_SOURCE,
  I8Unsuffixed = KAIRON_MACROS_LITERAL_I8,
  U8Unsuffixed = KAIRON_MACROS_LITERAL_U8,
  U16Unsuffixed = KAIRON_MACROS_LITERAL_U16,
  I32Unsuffixed = KAIRON_MACROS_LITERAL_I32,
  U32Unsuffixed = KAIRON_MACROS_LITERAL_U32,
  UsizeUnsuffixed = KAIRON_MACROS_LITERAL_USIZE,
  String = KAIRON_MACROS_LITERAL_STRING,
  ByteString = KAIRON_MACROS_LITERAL_BYTE_STRING,
};

// The width in bytes of an integer literal's value in the byte form; 0 for
// the kinds that carry text.
[[nodiscard]] constexpr int integer_width(LiteralKind kind) noexcept {
  switch (static_cast<int>(kind)) {
#define KAIRON_MACROS_LITERAL_WIDTH(name, number, width) \
  case number: return width;
    KAIRON_MACROS_EACH_LITERAL_KIND(KAIRON_MACROS_LITERAL_WIDTH)
#undef KAIRON_MACROS_LITERAL_WIDTH
    default: return 0;
  }
}

}  // namespace kairon_macros
