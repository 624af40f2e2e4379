//===- lib_entry.cpp - The macros as tests and tools run them ------------===//
//
// Each macro's output, a failure shown as the `compile_error!` that
// replaces the invocation, without the DIAGNOSTIC record that the host
// reads (`expand_with_diagnostic` writes that one for the macros).
//
//===----------------------------------------------------------------------===//
#include <utility>

#include "lib.hpp"

namespace kairon_macros {

namespace {

// The output, or the failure as the `compile_error!` that replaces the
// invocation.
TokenStream shown(Expected<TokenStream>&& output) {
  if (!output) return output.error().to_compile_error();
  return std::move(*output);
}

}  // namespace

namespace entry {

TokenStream date(TokenStream input) { return shown(run(Macro::Date, std::move(input))); }
TokenStream datetime(TokenStream input) { return shown(run(Macro::Datetime, std::move(input))); }
TokenStream offset(TokenStream input) { return shown(run(Macro::Offset, std::move(input))); }
TokenStream time(TokenStream input) { return shown(run(Macro::Time, std::move(input))); }
TokenStream format_description(TokenStream input) {
  return shown(run(Macro::FormatDescription, std::move(input)));
}

}  // namespace entry

TokenStream expand(Macro which, TokenStream input) { return shown(run(which, std::move(input))); }

TokenStream check_with_diagnostic(Macro which, TokenStream input) {
  Expected<TokenStream> output = run(which, std::move(input), format_description::Written::Nothing);
  if (!output) return output.error().to_reported_compile_error();
  return TokenStream();
}

}  // namespace kairon_macros
