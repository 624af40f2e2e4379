//===- wire_fuzz.cpp - The byte form of token streams and the C ABI -------===//
//
// The first byte picks a macro number (one past the last too); the rest is
// taken as a token stream in its byte form, as the Rust bridge sends it.
// The properties:
//
//  - decoding either ends with an internal error (malformed bytes) or gives
//    a stream that encodes to exactly the same bytes;
//  - the C ABI never lets anything escape: it returns the output stream,
//    which decodes and re-encodes to itself, or an internal error's
//    non-empty message; it agrees with decoding and expanding directly.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "abi.h"
#include "core_extra/host/token_trees.hpp"
#include "fuzz_support.hpp"
#include "host/wire.hpp"

namespace {

using namespace kairon_fuzz;

// The stream of `bytes`, or nothing when they are malformed.
std::optional<TokenStream> decode(std::string_view bytes) {
  try {
    return kairon_macros::wire::decode(bytes);
  } catch (const kairon_macros::InternalError&) {
    return std::nullopt;
  }
}

std::string hex(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[static_cast<unsigned char>(byte) >> 4];
    out += kDigits[static_cast<unsigned char>(byte) & 0xF];
  }
  return out;
}

// The output of the macro `id` on `input` computed without the C ABI, or
// nothing for an internal error.
std::optional<std::string> direct(std::uint32_t id, const TokenStream& input) {
  if (id >= KAIRON_MACROS_MACRO_COUNT) return std::nullopt;
  try {
    return kairon_macros::wire::encode(
        kairon_macros::expand_with_diagnostic(static_cast<Macro>(id), input));
  } catch (const kairon_macros::InternalError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t id = data[0] % 6;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<TokenStream> input = decode(bytes);
  if (input) {
    require(
        kairon_macros::wire::encode(*input) == bytes, "a decoded stream encodes to its bytes",
        [&] { return hex(bytes) + "\nencodes as\n" + hex(kairon_macros::wire::encode(*input)); });
  }

  KaironMacrosBuffer out{nullptr, 0};
  const std::uint32_t status = kairon_macros_expand(id, data + 1, size - 1, &out);
  const std::string_view result(reinterpret_cast<const char*>(out.data), out.len);
  const std::optional<std::string> expected = input ? direct(id, *input) : std::nullopt;
  if (status == KAIRON_MACROS_OK) {
    const std::optional<TokenStream> output = decode(result);
    require(output.has_value() && kairon_macros::wire::encode(*output) == result,
            "the ABI's output is a stream that encodes to itself", [&] { return hex(result); });
    require(expected == result, "the ABI's output is the macro's", [&] { return hex(bytes); });
  } else {
    require(status == KAIRON_MACROS_INTERNAL_ERROR, "the ABI reports an internal error",
            [&] { return "status " + std::to_string(status); });
    require(!result.empty(), "an internal error has a message", [&] { return hex(bytes); });
    require(!expected.has_value(), "the ABI fails only where the macro does",
            [&] { return std::string(result); });
  }
  kairon_macros_free(out);
  return 0;
}
