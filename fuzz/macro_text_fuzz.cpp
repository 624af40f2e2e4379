//===- macro_text_fuzz.cpp - Every macro on arbitrary token text ----------===//
//
// The input is Rust token text; what the text host cannot lex (what rustc
// would reject) is skipped. Each of the five macros runs on the tokens, and
// its output must be one brace group or one compile error on the input's
// tokens (fuzz_support.hpp), with no internal error, and the same output,
// spans included, when the macro runs again.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "host/wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kairon_fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto lexed = kairon_text_host::lex(text);
  if (!lexed) return 0;
  for (std::uint32_t id = 0; id <= static_cast<std::uint32_t>(Macro::FormatDescription); ++id) {
    const auto which = static_cast<Macro>(id);
    const TokenStream output = expand_checked(which, lexed->stream);
    (void)check_output(output, lexed->map);
    require(kairon_macros::wire::encode(expand_checked(which, lexed->stream)) ==
                kairon_macros::wire::encode(output),
            "the expansion is deterministic", [&] { return kairon_text_host::print(output); });
  }
  return 0;
}
