//===- string_literal/literal_sources.cpp - Every byte's text -------------===//
//
// From the units of the one walk of the literal grammar: each byte of an
// escape or a CR LF from the whole piece, each byte of a character written
// as itself from the whole character (each byte, in a byte string).
//
//===----------------------------------------------------------------------===//
#include "core_extra/string_literal/literal_sources.hpp"

#include <cstddef>
#include <cstdint>

#include "string_literal/units.hpp"

namespace kairon_macros::literal_map {

namespace {

struct Sources {
  StringView text;
  bool bytes;
  Vec<TextRange>& map;

  void add(std::size_t begin, std::size_t end, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      map.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
    }
  }
  void text_run(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
      const std::size_t length =
          bytes ? 1 : string_literal::utf8_length(static_cast<unsigned char>(text[at]));
      const std::size_t to = length < end - at ? at + length : end;
      add(at, to, to - at);
      at = to;
    }
  }
};

}  // namespace

Optional<Vec<TextRange>> byte_sources(StringView literal_text) {
  Vec<TextRange> map;
  string_literal::Form form;
  if (literal_text.size() > UINT32_MAX || !string_literal::form_of(literal_text, form)) return none;
  struct Units {
    Sources sources;
    void text(std::size_t begin, std::size_t end) { sources.text_run(begin, end); }
    void escaped(std::size_t begin, std::size_t end, const string_literal::Written& written) {
      sources.add(begin, end, written.size);
    }
  } units{{literal_text, form.kind == string_literal::Quoted::ByteStr && !form.raw, map}};
  if (!string_literal::walk(literal_text, form, string_literal::walker_of(units))) {
    return none;
  }
  return map;
}

}  // namespace kairon_macros::literal_map
