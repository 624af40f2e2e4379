//===- adt/internal_error.cpp - Broken invariants -------------------------===//
#include "adt/internal_error.hpp"

namespace kairon_macros {

// Both functions copy the message into an owned String, so the thrown InternalError never refers
// to the caller's buffer.
void panic(StringView message) { throw InternalError(String(message)); }

void unreachable(StringView message) {
  String text = "internal error: entered unreachable code: ";
  text += message;
  throw InternalError(std::move(text));
}

}  // namespace kairon_macros
