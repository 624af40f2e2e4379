//===- format_description_fuzz.cpp - Arbitrary format descriptions --------===//
//
// The first byte picks the version argument (none, 1 or 2); the rest is the
// content of the string literal, every byte escaped so that the literal is
// one the compiler would accept. No input may end the expansion abnormally.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/token.hpp"
#include "lib.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kairon_macros;
  if (size == 0) return 0;
  constexpr char kHex[] = "0123456789abcdef";
  std::string text = "b\"";
  for (std::size_t i = 1; i < size; ++i) {
    text += "\\x";
    text += kHex[data[i] >> 4];
    text += kHex[data[i] & 0xF];
  }
  text += '"';

  TokenStream input;
  std::uint32_t handle = Span::kFirstInputHandle;
  const int version = data[0] % 3;
  if (version != 0) {
    input.push(Ident("version", Span::from_handle(handle++)));
    input.push(Punct('=', Spacing::Alone, Span::from_handle(handle++)));
    input.push(Literal::from_source(version == 1 ? "1" : "2", Span::from_handle(handle++)));
    input.push(Punct(',', Spacing::Alone, Span::from_handle(handle++)));
  }
  input.push(Literal::from_source(std::move(text), Span::from_handle(handle)));
  (void)expand(Macro::FormatDescription, std::move(input));
  return 0;
}
