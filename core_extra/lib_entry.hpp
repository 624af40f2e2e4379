//===- lib_entry.hpp - The macros as tests and tools run them ---*- C++ -*-===//
//
// Each macro's output, a failure shown as the `compile_error!` that
// replaces the invocation, without the DIAGNOSTIC record that the host
// reads (`expand_with_diagnostic` writes that one for the macros); and what
// a checker asks.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "host/token.hpp"
#include "lib.hpp"

namespace kairon_macros {

// The entry functions, one per macro.
namespace entry {
[[nodiscard]] TokenStream date(TokenStream input);
[[nodiscard]] TokenStream datetime(TokenStream input);
[[nodiscard]] TokenStream offset(TokenStream input);
[[nodiscard]] TokenStream time(TokenStream input);
[[nodiscard]] TokenStream format_description(TokenStream input);
}  // namespace entry

// The entry function of `which`: `run`'s output, a failure as its
// `compile_error!`.
[[nodiscard]] TokenStream expand(Macro which, TokenStream input);

// What a checker asks: a failure as `expand_with_diagnostic` writes it, and
// for a success an empty stream, its output never built (a format
// description's items are validated and dropped one by one).
[[nodiscard]] TokenStream check_with_diagnostic(Macro which, TokenStream input);

}  // namespace kairon_macros
