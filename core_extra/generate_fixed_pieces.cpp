//===- core_extra/generate_fixed_pieces.cpp - Writes fixed_pieces.inc -----===//
//
//   build/gcc/core_extra/generate_fixed_pieces > kairon-macros/cpp/src/fixed_pieces.inc
//
//===----------------------------------------------------------------------===//
#include <cstdio>
#include <string>

#include "core_extra/fixed_pieces_builders.hpp"

// Writes the generated source text to standard output and returns 0 only if fwrite accepted every
// byte, so a short write returns 1.
int main() {
  const std::string text = kairon_macros::fixed_pieces::source_text();
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
