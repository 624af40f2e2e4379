//===- format_description/pipeline.hpp - Compiling a description -*- C++ -*-===//
//
// The pipeline that compiles a whole description: lex, parse, validate into
// the item model, one top-level item at a time. The shared
// positions, the error and the version are in `base.hpp`, on which the
// lexer and the parser stand alone.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "format_description/base.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description {

using item_model::OwnedFormatItem;

// What `compile` returns of the items it validates: all of them, or none
// (for a checker that only asks for the first error).
enum class KeptItems : std::uint8_t { All, None };

// The pipeline of `version`: lex, parse, validate, one top-level item at a
// time, stopping at the first error, which is kept as it is. `bytes` is the
// decoded string, `proc_span` the span of its literal.
[[nodiscard]] Expected<Vec<OwnedFormatItem>, DescriptionError> compile(
    FormatDescriptionVersion version, StringView bytes, Span proc_span,
    KeptItems kept = KeptItems::All);

}  // namespace kairon_macros::format_description
