//===- description.cpp - A format description compiled for tools ---------===//
//
// `format_description!`'s input read and its description compiled by the
// macro's own driver (`compile_input`), keeping what the macro cannot hand
// the compiler: the item model itself (`kairon-expand --items`, and the
// tests). A failed expansion needs none of this: the macro's output says
// what failed.
//
//===----------------------------------------------------------------------===//
#include <optional>
#include <utility>

#include "format_description/compiled_input.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace fd = kairon_macros::format_description;

std::optional<CompiledDescription> compile_description(const TokenStream& input) {
  kairon_macros::PeekableTokens tokens{TokenStream(input)};
  fd::CompiledInput compiled;
  if (!fd::compile_input(tokens, fd::KeptItems::All, compiled)) return std::nullopt;
  return CompiledDescription{compiled.version, std::string(compiled.literal_text), compiled.span,
                             std::string(compiled.bytes), std::move(compiled.items)};
}

}  // namespace kairon_text_host
