//===- expansion.cpp - A macro run for the tool ---------------------------===//
//
// Every command runs a macro the same way: the core's output, then what
// its failure record says. A record the tool cannot read leaves the
// outcome unknown, so it is an internal error of the tool on that
// invocation, an error like any other for the exit status.
//
//===----------------------------------------------------------------------===//
#include "expansion.hpp"

#include "diagnostic.hpp"
#include "source_file.hpp"
#include "test_hooks.hpp"

namespace kairon_expand {

kairon_macros::Expected<kairon_text_host::Expansion, kairon_text_host::UnreadableRecord> run_macro(
    kairon_macros::Macro which, kairon_text_host::TokenStream input,
    const kairon_text_host::SourceMap& map, kairon_text_host::OutputText text) {
  kairon_text_host::TokenStream output = kairon_text_host::run(which, std::move(input), text);
  if (std::string damaged; test_hooks::damage_record(output.bytes(), damaged)) {
    // A copy owns the bytes it is given: no tree of them is ever read.
    const auto lent = kairon_text_host::TokenStream::lent(damaged, 0);
    output = lent;
  }
  return kairon_text_host::resolve(std::move(output), map, text);
}

Diagnostic unreadable_record_error(const kairon_text_host::UnreadableRecord& record,
                                   TextRange invocation) {
  return Diagnostic{Level::Error,
                    "internal error: kairon-expand cannot read the macro's failure record (" +
                        record.reason + ")",
                    invocation,
                    {}};
}

}  // namespace kairon_expand
