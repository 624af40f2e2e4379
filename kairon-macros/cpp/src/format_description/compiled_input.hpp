//===- format_description/compiled_input.hpp - The input compiled -*- C++ -*-===//
//
// The driver's steps up to the items: `format_description!`'s input read
// (the optional version argument, the one string literal) and its
// description compiled, for the macro's driver and for the tools that keep
// the item model (`kairon-expand format_description --items`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/expected.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "format_description/base.hpp"
#include "format_description/pipeline.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::format_description {

// The input read, and its description compiled.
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

}  // namespace kairon_macros::format_description
