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

template <ToTokenStream... Arguments>
[[nodiscard]] TokenTree unsafe_constant(std::string_view name, std::string_view type,
                                        std::string_view constructor, Arguments... arguments) {
  Tokens list;
  (list.append(std::move(arguments)).punct(','), ...);
  Tokens call;
  call.path({"kairon", type, constructor}).parens(std::move(list));
  return Tokens()
      .ident("const")
      .ident(name)
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .ident("unsafe")
      .braces(std::move(call))
      .punct(';')
      .ident(name)
      .into_brace_group();
}

}  // namespace kairon_macros
