//===- host/internal_error.cpp - Broken invariants ------------------------===//
#include "host/internal_error.hpp"

namespace kairon_macros {

// The view is copied into an owned string, so the exception stays readable after the caller's text
// is gone.
void panic(std::string_view message) { throw InternalError(std::string(message)); }

void unreachable(std::string_view message) {
  std::string text = "internal error: entered unreachable code: ";
  text += message;
  throw InternalError(std::move(text));
}

}  // namespace kairon_macros
