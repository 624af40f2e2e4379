//===- string_literal/literal_sources.cpp - Every byte's text -------------===//
//
// The map of every byte of a literal's value to its text, which the tools
// show; the macros place a diagnostic's range in one walk (`place`).
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>

#include "string_literal/literal_map.hpp"
#include "string_literal/units.hpp"

namespace kairon_macros::literal_map {

Optional<Vec<TextRange>> byte_sources(StringView literal_text) {
  Vec<TextRange> map;
  const bool ok = for_each_piece(
      literal_text, [&](std::size_t begin, std::size_t end, std::size_t bytes) {
        for (std::size_t k = 0; k < bytes; ++k) {
          map.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
        }
      });
  if (!ok) return none;
  return map;
}

}  // namespace kairon_macros::literal_map
