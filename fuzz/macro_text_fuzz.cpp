//===- macro_text_fuzz.cpp - Every macro on arbitrary token text ----------===//
//
// Whatever tokens a macro is given, it returns a stream; the only way out
// besides that is a broken invariant of the host's literal text (which the
// text host, unlike rustc, does not fully validate), reported as an
// `InternalError`. Anything else — a crash, a sanitizer report, another
// exception — is a fault.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/internal_error.hpp"
#include "lib.hpp"
#include "text_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto lexed = kairon_text_host::lex(text);
  if (!lexed) return 0;
  for (std::uint32_t id = 0;
       id <= static_cast<std::uint32_t>(kairon_macros::Macro::FormatDescription); ++id) {
    try {
      (void)kairon_macros::expand(static_cast<kairon_macros::Macro>(id), lexed->stream);
    } catch (const kairon_macros::InternalError&) {
    }
  }
  return 0;
}
