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
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "error.hpp"
#include "format_description/base.hpp"
#include "format_description/pipeline.hpp"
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

// `format_description!`'s input read and its description compiled: the
// driver's steps up to the items, for the macro and for the tools that keep
// the item model (`kairon-expand format_description --items`).
struct CompiledInput {
  FormatDescriptionVersion version = FormatDescriptionVersion::V1;
  // The string literal as written, and its span: views into the input.
  StringView literal_text;
  Span span;
  // The decoded string, which the byte ranges index: the literal's own
  // text where it has no escape, else `storage`.
  StringView bytes;
  String storage;
  // The items, or the description's own error.
  Expected<Vec<OwnedFormatItem>, DescriptionError> items = Vec<OwnedFormatItem>();
};

// Reads `tokens` into `out`, as the macro reads its input, and compiles the
// description, keeping its items as `kept` says; the error of the version
// argument or of the literal otherwise. `tokens` must outlive `out`.
[[nodiscard]] kairon_macros::Expected<void> compile_input(PeekableTokens& tokens, KeptItems kept,
                                                          CompiledInput& out);

// The whole macro: input tokens in, the constant's tokens out.
[[nodiscard]] kairon_macros::Expected<TokenStream> driver(TokenStream input,
                                                          Written written = Written::Constant);

}  // namespace kairon_macros::format_description
