//===- error_tokens.hpp - Errors and strings as tools read them -*- C++ -*-===//
//
// A failure's `compile_error!` without the DIAGNOSTIC record the host reads
// (the macros write `to_reported_compile_error`), and a macro input read as
// one string literal, as the tools read a description's.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/expected.hpp"
#include "adt/string.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"
#include "host/token.hpp"

namespace kairon_macros {

// The `::core::compile_error!` invocation of `error`: eight trees (led, for
// a problem inside a description whose text can be told, by a SUBSPAN
// record placing them on it).
[[nodiscard]] TokenStream to_compile_error(const Error& error);

}  // namespace kairon_macros

namespace kairon_macros::reading {

// The rest of the input, which must be exactly one string literal: its span
// and decoded bytes. The description macro reads its literal itself.
[[nodiscard]] Expected<std::pair<Span, String>> get_string_literal(PeekableTokens tokens);

}  // namespace kairon_macros::reading
