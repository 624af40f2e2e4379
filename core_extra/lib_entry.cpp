//===- lib_entry.cpp - The macros as tests and tools run them -------------===//
#include "core_extra/lib_entry.hpp"

#include <utility>

#include "core_extra/error_tokens.hpp"

namespace kairon_macros {

namespace {

// The output, or the failure as the `compile_error!` that replaces the
// invocation.
TokenStream shown(Expected<TokenStream>&& output) {
  if (!output) return to_compile_error(output.error());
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
