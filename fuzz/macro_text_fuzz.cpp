//===- macro_text_fuzz.cpp - Every macro on arbitrary token text ----------===//
//
// The input is Rust token text; what the text host cannot lex (what rustc
// would reject) is skipped. Each of the five macros runs on the tokens, and
// its output must be one brace group or one compile error on the input's
// tokens (fuzz_support.hpp), with no internal error, and the same output,
// spans included, when the macro runs again. The output printed as text
// lexes again, as rustc would read it back, and printing it is stable from
// then on (the first round may split a negative literal into `-` and the
// number, as rustc's lexer does).
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core_extra/host/token_trees.hpp"
#include "fuzz_support.hpp"
#include "host/wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kairon_fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto lexed = kairon_text_host::lex(text);
  if (!lexed) return 0;
  for (std::uint32_t id = 0; id < KAIRON_MACROS_MACRO_COUNT; ++id) {
    const auto which = static_cast<Macro>(id);
    const TokenStream output = expand_checked(which, lexed->stream);
    (void)check_output(output, lexed->map);
    const std::string printed = kairon_text_host::print(output);
    auto again = kairon_text_host::lex(printed);
    require(again.has_value(), "the printed output lexes", [&] { return printed; });
    const std::string reprinted = kairon_text_host::print(again->stream);
    auto third = kairon_text_host::lex(reprinted);
    require(third && kairon_text_host::print(third->stream) == reprinted,
            "printing the output is stable", [&] { return printed; });
    require(kairon_macros::wire::encode(expand_checked(which, lexed->stream)) ==
                kairon_macros::wire::encode(output),
            "the expansion is deterministic", [&] { return kairon_text_host::print(output); });
  }
  return 0;
}
