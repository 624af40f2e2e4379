//===- to_tokens.hpp - Values written as output tokens ----------*- C++ -*-===//
//
// How a plain value becomes generated code: a type is `ToTokenStream` when
// `append_to(T, TokenStream&)` appends its tokens to a stream, in place,
// under the conventions of all generated code: identifiers carry the
// mixed-site span; `::` is a joint `:` then an alone `:`; every other mark
// stands alone; groups, marks and literals keep the host's default span;
// integers are unsuffixed literals.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "host/token.hpp"

namespace kairon_macros {

// A value known to be 1 to 65535 (`NonZero<u16>`).
class NonZeroU16 {
 public:
  // `value` must not be 0.
  static constexpr NonZeroU16 new_unchecked(std::uint16_t value) noexcept {
    return NonZeroU16(value);
  }
  [[nodiscard]] constexpr std::uint16_t get() const noexcept { return value_; }
  friend constexpr bool operator==(NonZeroU16, NonZeroU16) noexcept = default;

 private:
  constexpr explicit NonZeroU16(std::uint16_t value) noexcept : value_(value) {}
  std::uint16_t value_;
};

// The integers' single literal, written without making the tree first.
inline void append_to(std::int8_t value, TokenStream& stream) {
  stream.push_literal(Literal::i8_unsuffixed(value));
}
inline void append_to(std::uint8_t value, TokenStream& stream) {
  stream.push_literal(Literal::u8_unsuffixed(value));
}
inline void append_to(std::uint16_t value, TokenStream& stream) {
  stream.push_literal(Literal::u16_unsuffixed(value));
}
inline void append_to(std::int32_t value, TokenStream& stream) {
  stream.push_literal(Literal::i32_unsuffixed(value));
}
inline void append_to(std::uint32_t value, TokenStream& stream) {
  stream.push_literal(Literal::u32_unsuffixed(value));
}
// `{ unsafe { ::core::num::NonZeroU16::new_unchecked(N) } }`
void append_to(NonZeroU16 value, TokenStream& stream);

template <class T>
concept ToTokenStream = requires(T value, TokenStream& stream) {
  append_to(std::move(value), stream);
};

}  // namespace kairon_macros
