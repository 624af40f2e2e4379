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

// The block's content, written front to back at the end of `out`: no part
// is built apart and copied into its enclosing group.
template <ToTokenStream... Arguments>
void append_constant_body(Tokens& out, std::string_view name, std::string_view type,
                          std::string_view constructor, Arguments... arguments) {
  out.ident("const")
      .ident(name)
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .ident("unsafe")
      .open(Delimiter::Brace)
      .path({"kairon", type, constructor})
      .open(Delimiter::Parenthesis);
  (out.append(std::move(arguments)).punct(','), ...);
  out.close().close().punct(';').ident(name);
}

// The block as one tree.
template <ToTokenStream... Arguments>
[[nodiscard]] TokenTree unsafe_constant(std::string_view name, std::string_view type,
                                        std::string_view constructor, Arguments... arguments) {
  Tokens constant;
  append_constant_body(constant, name, type, constructor, std::move(arguments)...);
  return constant.into_brace_group();
}

// The block appended to `stream` in place, braces and all.
template <ToTokenStream... Arguments>
void append_unsafe_constant(TokenStream& stream, std::string_view name, std::string_view type,
                            std::string_view constructor, Arguments... arguments) {
  Tokens out = Tokens::appending_to(stream);
  out.open(Delimiter::Brace);
  append_constant_body(out, name, type, constructor, std::move(arguments)...);
  out.close();
}

}  // namespace kairon_macros
