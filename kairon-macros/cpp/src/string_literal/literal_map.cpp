//===- string_literal/literal_map.cpp - Decoded string bytes to source text ---===//
#include "string_literal/literal_map.hpp"

#include <cstddef>
#include <cstdint>

#include "string_literal/units.hpp"

namespace kairon_macros::literal_map {

namespace {

// The pieces of the walk's units that hold the first and the last byte of
// a range, and the last piece, for a range past the value: a unit that
// writes other bytes is one piece; in a run written as itself, each
// character is (each byte, in a byte string).
struct Placer {
  Placer(StringView literal, bool bytes, std::uint32_t first, std::uint32_t last)
      : literal(literal), bytes(bytes), first(first), last(last) {}

  StringView literal;
  bool bytes;
  std::uint32_t first;
  std::uint32_t last;
  std::uint64_t written = 0;
  Placement found;
  Placement final_piece;
  bool has_first = false;
  bool has_last = false;

  // The piece of the run from `begin` that holds text position `at`.
  [[nodiscard]] TextRange character_at(std::size_t begin, std::size_t end, std::size_t at) const {
    if (bytes) return {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + 1)};
    std::size_t from = at;
    while (from > begin && (static_cast<unsigned char>(literal[from]) & 0xC0) == 0x80) --from;
    const std::size_t length =
        string_literal::utf8_length(static_cast<unsigned char>(literal[from]));
    const std::size_t to = length < end - from ? from + length : end;
    return {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)};
  }
  // Bytes `written` to `next` - 1 of the value, from text `begin` to `end`:
  // a run written as itself, or one piece.
  void unit(std::size_t begin, std::size_t end, std::uint64_t next, bool run) {
    const TextRange whole{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    // `last` clamps to at least `first`.
    const std::uint32_t wanted_last = last > first ? last : first;
    const auto byte_at = [&](std::size_t at) {
      return static_cast<std::uint32_t>(written + (at - begin));
    };
    if (!has_first && first < next) {
      has_first = true;
      const TextRange holder = run ? character_at(begin, end, begin + (first - written)) : whole;
      found.first = run ? byte_at(holder.begin) : static_cast<std::uint32_t>(written);
      found.text.begin = holder.begin;
    }
    if (!has_last && wanted_last < next) {
      has_last = true;
      const TextRange holder =
          run ? character_at(begin, end, begin + (wanted_last - written)) : whole;
      found.last = run ? byte_at(holder.end) - 1 : static_cast<std::uint32_t>(next - 1);
      found.text.end = holder.end;
    }
    const TextRange final_text = run ? character_at(begin, end, end - 1) : whole;
    final_piece = {run ? byte_at(final_text.begin) : static_cast<std::uint32_t>(written),
                   static_cast<std::uint32_t>(next - 1), final_text};
    written = next;
  }

  void text(std::size_t begin, std::size_t end) { unit(begin, end, written + (end - begin), true); }
  void escaped(std::size_t begin, std::size_t end, const string_literal::Written& bytes_written) {
    unit(begin, end, written + bytes_written.size, false);
  }
};

}  // namespace

// One walk over the literal, keeping nothing per byte.
Optional<Placement> place(StringView literal_text, std::uint32_t first, std::uint32_t last) {
  string_literal::Form form;
  if (literal_text.size() > UINT32_MAX || !string_literal::form_of(literal_text, form)) {
    return none;
  }
  Placer placer(literal_text, form.kind == string_literal::Quoted::ByteStr && !form.raw, first,
                last);
  const string_literal::Stop stop =
      string_literal::walk(literal_text, form, string_literal::walker_of(placer));
  if (!stop || placer.written == 0) return none;
  // Past the value: the last character's bytes.
  if (!placer.has_first) return placer.final_piece;
  if (!placer.has_last) {
    placer.found.last = placer.final_piece.last;
    placer.found.text.end = placer.final_piece.text.end;
  }
  return placer.found;
}

Optional<TextRange> source_range(StringView literal_text, std::uint32_t first, std::uint32_t last) {
  const Optional<Placement> found = place(literal_text, first, last);
  if (!found) return none;
  return found->text;
}

}  // namespace kairon_macros::literal_map
