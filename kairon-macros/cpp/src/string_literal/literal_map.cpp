//===- string_literal/literal_map.cpp - Decoded string bytes to source text ---===//
#include "string_literal/literal_map.hpp"

#include <cstddef>
#include <cstdint>

#include "string_literal/units.hpp"

namespace kairon_macros::literal_map {

// One walk over the literal, keeping nothing per byte: the units that hold
// the first and the last byte, the last unit for a range past the value.
Optional<Placement> place(StringView literal_text, std::uint32_t first, std::uint32_t last) {
  std::uint64_t written = 0;
  Placement found;
  Placement final_unit;
  bool has_first = false;
  bool has_last = false;
  const bool ok = for_each_piece(literal_text, [&](std::size_t from, std::size_t to,
                                                    std::size_t bytes) {
    const std::uint64_t next = written + bytes;
    const auto begin_byte = static_cast<std::uint32_t>(written);
    const auto end_byte = static_cast<std::uint32_t>(next - 1);
    if (!has_first && first < next) {
      has_first = true;
      found.first = begin_byte;
      found.text.begin = static_cast<std::uint32_t>(from);
    }
    // `last` clamps to at least `first`.
    if (!has_last && (last > first ? last : first) < next) {
      has_last = true;
      found.last = end_byte;
      found.text.end = static_cast<std::uint32_t>(to);
    }
    final_unit = {
        begin_byte, end_byte, {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)}};
    written = next;
  });
  if (!ok || written == 0) return none;
  // Past the value: the last character's bytes.
  if (!has_first) return final_unit;
  if (!has_last) {
    found.last = final_unit.last;
    found.text.end = final_unit.text.end;
  }
  return found;
}

Optional<TextRange> source_range(StringView literal_text, std::uint32_t first, std::uint32_t last) {
  const Optional<Placement> found = place(literal_text, first, last);
  if (!found) return none;
  return found->text;
}

}  // namespace kairon_macros::literal_map
