//===- value_constant.hpp - The constant a value macro emits ----*- C++ -*-===//
//
// `date!`, `time!` and `offset!` each emit one brace block that defines a
// constant through the runtime's unchecked constructor and yields it:
//
//   { const NAME: ::kairon::Type =
//         unsafe { ::kairon::Type::constructor(a, b, ...,) }; NAME }
//
// with every argument followed by a comma. The records around the
// arguments are fixed for each macro (fixed_pieces.hpp), so a block costs a
// few copies of bytes and its numbers.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/string_view.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

// The block appended to `stream`, between the macro's `start` and `end`
// (fixed_pieces.hpp), each argument followed by a comma: the last one's is
// the first record of `end`.
template <ToTokenStream First, ToTokenStream... Rest>
void append_constant(TokenStream& stream, const wire::FixedRecords& start,
                     const wire::FixedRecords& end, First first, Rest... rest) {
  stream.append_fixed(start);
  append_to(first, stream);
  ((stream.push_punct(',', Spacing::Alone), append_to(rest, stream)), ...);
  stream.append_fixed(end);
}

}  // namespace kairon_macros
