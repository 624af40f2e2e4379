//===- value_constant.hpp - The constant a value macro emits ----*- C++ -*-===//
//
// `date!`, `time!` and `offset!` each emit one brace block that defines a
// constant through the runtime's unchecked constructor and yields it:
//
//   { const NAME: ::kairon::Type =
//         unsafe { ::kairon::Type::constructor(a, b, ...,) }; NAME }
//
// with every argument followed by a comma. The records around the
// arguments are fixed for each macro and encoded at compile time, so a
// block costs a few copies of bytes and its numbers.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/string_view.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

// The records of the block around its arguments, fixed for each macro and
// encoded at compile time.
struct ConstantBlock {
  wire::FixedRecords<160> start;  // `{ const NAME: ::kairon::Type = unsafe { ::kairon::Type::ctor(`
  wire::FixedRecords<16> end;     // `) }; NAME }`
};

[[nodiscard]] consteval ConstantBlock constant_block(StringView name, StringView type,
                                                     StringView constructor) {
  ConstantBlock block;
  block.start.open(Delimiter::Brace)
      .ident("const")
      .ident(name)
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .ident("unsafe")
      .open(Delimiter::Brace)
      .path({"kairon", type, constructor})
      .open(Delimiter::Parenthesis);
  block.end.close().close().punct(';').ident(name).close();
  return block;
}

// The block appended to `stream`, each argument followed by a comma.
template <ToTokenStream... Arguments>
void append_constant(TokenStream& stream, const ConstantBlock& block, Arguments... arguments) {
  stream.append_fixed(block.start);
  ((append_to(std::move(arguments), stream), stream.push_punct(',', Spacing::Alone)), ...);
  stream.append_fixed(block.end);
}

}  // namespace kairon_macros
