//===- format_description/driver.hpp - format_description! -----*- C++ -*-===//
//
// The driver of `format_description!`: the optional version argument, the
// string literal, the compiled description written as a constant slice.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "error.hpp"
#include "format_description/base.hpp"
#include "host/peekable_tokens.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description {

// The optional `version = 1,` or `version = 2,` before a format
// description; nothing is consumed when the first token is not `version`.
[[nodiscard]] kairon_macros::Expected<Optional<FormatDescriptionVersion>>
parse_format_description_version(PeekableTokens& tokens);

// What the driver writes for a description that compiles.
enum class Written : std::uint8_t {
  // The constant slice of its items.
  Constant,
  // Nothing, no item kept: for a checker that only asks for the first
  // error, whose memory is then the input and the decoded string.
  Nothing,
};

// The whole macro: input tokens in, the constant's tokens out.
[[nodiscard]] kairon_macros::Expected<TokenStream> driver(TokenStream input,
                                                          Written written = Written::Constant);

}  // namespace kairon_macros::format_description
