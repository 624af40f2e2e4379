//===- string_literal/literal_sources.cpp - Every byte's text -------------===//
#include "core_extra/string_literal/literal_sources.hpp"

#include <cstddef>
#include <cstdint>

#include "string_literal/units.hpp"

namespace kairon_macros::literal_map {

Optional<Vec<TextRange>> byte_sources(StringView literal_text) {
  Vec<TextRange> map;
  const bool ok = units::for_each_unit(
      literal_text, [&](std::size_t begin, std::size_t end, std::size_t bytes) {
        for (std::size_t k = 0; k < bytes; ++k) {
          map.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
        }
      });
  if (!ok) return none;
  return map;
}

}  // namespace kairon_macros::literal_map
