//===- lib.hpp - The five macros --------------------------------*- C++ -*-===//
//
// The macros' whole boundary: one entry function, mapping the tokens between
// an invocation's delimiters to the tokens that replace it.
// A failure the user caused comes back as a `::core::compile_error!`
// invocation (led, for the host, by the failure as data: a DIAGNOSTIC
// record); only a broken internal invariant throws (`InternalError`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "error.hpp"
#include "format_description/driver.hpp"
#include "host/peekable_tokens.hpp"
#include "host/token.hpp"
#include "macro_ids.h"

namespace kairon_macros {

// The macros in the order the Rust package registers them, numbered as
// across the C ABI (macro_ids.h).
enum class Macro : std::uint32_t {
#define KAIRON_MACROS_CPP_ENUMERATOR(c_name, cpp_name, rust_name, number) cpp_name = number,
  KAIRON_MACROS_EACH_MACRO(KAIRON_MACROS_CPP_ENUMERATOR)
#undef KAIRON_MACROS_CPP_ENUMERATOR
};

// The output of `which`, or the failure that stops it; a description's
// items are written as `written` says.
[[nodiscard]] Expected<TokenStream> run(
    Macro which, TokenStream&& input,
    format_description::Written written = format_description::Written::Constant);

// The output as it goes to the host: `run`'s output, a failure as its
// `compile_error!` led by its DIAGNOSTIC record (host/wire_format.h), which
// readers of the trees skip.
[[nodiscard]] TokenStream expand_with_diagnostic(Macro which, TokenStream input);

}  // namespace kairon_macros
