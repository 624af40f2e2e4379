//===- lib.hpp - The five macros --------------------------------*- C++ -*-===//
//
// The macros' whole boundary: one entry function per macro, each mapping the
// tokens between the invocation's delimiters to the tokens that replace it.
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

// The entry functions, one per macro, and `expand`: for tests and tools,
// defined beside the core (core_extra/lib_entry.cpp). The host calls
// `expand_with_diagnostic`.
namespace entry {
[[nodiscard]] TokenStream date(TokenStream input);
[[nodiscard]] TokenStream datetime(TokenStream input);
[[nodiscard]] TokenStream offset(TokenStream input);
[[nodiscard]] TokenStream time(TokenStream input);
[[nodiscard]] TokenStream format_description(TokenStream input);
}  // namespace entry

// The output of `which`, or the failure that stops it; a description's
// items are written as `written` says.
[[nodiscard]] Expected<TokenStream> run(
    Macro which, TokenStream&& input,
    format_description::Written written = format_description::Written::Constant);

// The entry function of `which`: `run`'s output, a failure as its
// `compile_error!`.
[[nodiscard]] TokenStream expand(Macro which, TokenStream input);

// The same, the output as it goes to the host: a failure's
// `compile_error!` led by its DIAGNOSTIC record (host/wire_format.h), which
// readers of the trees skip. A success is the same output as `expand`'s.
[[nodiscard]] TokenStream expand_with_diagnostic(Macro which, TokenStream input);

// What a checker asks: a failure as `expand_with_diagnostic` writes it, and
// for a success an empty stream, its output never built (a format
// description's items are validated and dropped one by one). Defined
// beside the core (core_extra/lib_entry.cpp): the tool's.
[[nodiscard]] TokenStream check_with_diagnostic(Macro which, TokenStream input);

}  // namespace kairon_macros
