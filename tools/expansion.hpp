//===- expansion.hpp - A macro run by the tool ------------------*- C++ -*-===//
//
// Every command runs a macro the same way (expansion.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "diagnostic.hpp"
#include "text_host.hpp"

namespace kairon_expand {

// `which` run on `input` and its output read, as every command runs a
// macro: a failure record that cannot be read is the tool's internal error
// on that invocation, shown by `unreadable_record_error`.
[[nodiscard]] kairon_macros::Expected<kairon_text_host::Expansion,
                                      kairon_text_host::UnreadableRecord>
run_macro(kairon_macros::Macro which, kairon_text_host::TokenStream input,
          const kairon_text_host::SourceMap& map, kairon_text_host::OutputText text);
[[nodiscard]] Diagnostic unreadable_record_error(const kairon_text_host::UnreadableRecord& record,
                                                 TextRange invocation);

}  // namespace kairon_expand
