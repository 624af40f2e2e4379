//===- value_constant.hpp - The constant a value macro emits ----*- C++ -*-===//
//
// `date!`, `time!` and `offset!` each emit one brace block that defines a
// constant through the runtime's unchecked constructor and yields it:
//
//   { const NAME: ::kairon::Type =
//         unsafe { ::kairon::Type::constructor(a, b, ...,) }; NAME }
//
// with every argument followed by a comma.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string_view>
#include <utility>

#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

// Written front to back into one stream: no part is built apart and
// copied into its enclosing group.
template <ToTokenStream... Arguments>
[[nodiscard]] TokenTree unsafe_constant(std::string_view name, std::string_view type,
                                        std::string_view constructor, Arguments... arguments) {
  Tokens constant;
  constant.ident("const")
      .ident(name)
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .ident("unsafe")
      .open(Delimiter::Brace)
      .path({"kairon", type, constructor})
      .open(Delimiter::Parenthesis);
  (constant.append(std::move(arguments)).punct(','), ...);
  return constant.close().close().punct(';').ident(name).into_brace_group();
}

}  // namespace kairon_macros
