//===- call_driver.cpp - One macro call, repeated, for instruction counts -===//
//
// `kairon_call MACRO INPUT COUNT` expands INPUT (the text between the
// macro's parentheses) COUNT times through the C ABI, as the Rust bridge
// does. Run under `valgrind --tool=callgrind` once with COUNT = 0 and once
// with a larger COUNT: the difference over COUNT is the core's instructions
// per call, a figure that stays put on a busy machine
// (bench/core_instructions.sh).
//
//===----------------------------------------------------------------------===//
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "abi.h"
#include "core_extra/host/token_trees.hpp"
#include "host/wire.hpp"
#include "macro_ids.h"
#include "text_host.hpp"

namespace {

// The macro's number across the C ABI; KAIRON_MACROS_MACRO_COUNT when unknown.
std::uint32_t macro_id(std::string_view name) {
#define KAIRON_CALL_NAMED(c_name, cpp_name, rust_name, number) \
  if (name == #rust_name) return number;
  KAIRON_MACROS_EACH_MACRO(KAIRON_CALL_NAMED)
#undef KAIRON_CALL_NAMED
  return KAIRON_MACROS_MACRO_COUNT;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kairon_call MACRO INPUT COUNT\n");
    return 2;
  }
  const std::uint32_t which = macro_id(argv[1]);
  auto lexed = kairon_text_host::lex(argv[2]);
  if (which == KAIRON_MACROS_MACRO_COUNT || !lexed) {
    std::fprintf(stderr, "kairon_call: unknown macro or input that does not lex\n");
    return 2;
  }
  const std::string bytes = kairon_macros::wire::encode(lexed->stream);
  const long count = std::strtol(argv[3], nullptr, 10);
  std::uint32_t status = KAIRON_MACROS_OK;
  for (long i = 0; i < count; ++i) {
    KaironMacrosBuffer out{};
    status = kairon_macros_expand(which, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size(), &out);
    kairon_macros_free(out);
  }
  return status == KAIRON_MACROS_OK ? 0 : 1;
}
