//===- format_description/base.cpp - Positions, errors, version -----------===//
#include "format_description/base.hpp"

#include "error.hpp"
#include "string_literal/literal_map.hpp"

namespace kairon_macros::format_description {

namespace {

// The `length` bytes of `decoded` from `begin`; none past its end.
StringView bytes_at(StringView decoded, std::uint32_t begin, std::uint32_t length) {
  if (begin > decoded.size() || decoded.size() - begin < length) return {};
  return decoded.substr(begin, length);
}

}  // namespace

// The range is clamped to the value as `literal_map::source_range` clamps
// it, so that the bytes and their text are the same ones.
Error DescriptionError::into_macro_error(StringView literal_text, StringView decoded) const {
  Error::DescriptionPlace place;
  place.literal = proc_span_;
  place.component = String(bytes_at(decoded, component_begin_, component_length_));
  place.key = String(bytes_at(decoded, key_begin_, key_length_));
  if (!decoded.empty()) {
    const auto final_byte = static_cast<std::uint32_t>(decoded.size() - 1);
    const std::uint32_t first = first_byte_ < final_byte ? first_byte_ : final_byte;
    std::uint32_t last = last_byte_ < first ? first : last_byte_;
    if (last > final_byte) last = final_byte;
    place.begin = first;
    place.end = last + 1;
    // The whole characters and escapes the bytes come from, as their text
    // in the literal is whole.
    if (const auto whole = literal_map::place(literal_text, first, last)) {
      if (whole->first <= first && whole->last >= last && whole->last < decoded.size()) {
        place.begin = whole->first;
        place.end = whole->last + 1;
      }
    }
    place.bytes = String(decoded.substr(place.begin, place.end - place.begin));
  }
  if (const auto inside = literal_map::source_range(literal_text, first_byte_, last_byte_)) {
    place.source_begin = inside->begin;
    place.source_end = inside->end;
  }
  if (!place.component.empty()) {
    const std::uint32_t name_last = component_begin_ + component_length_ - 1;
    if (const auto name = literal_map::source_range(literal_text, component_begin_, name_last)) {
      place.component_source_begin = name->begin;
      place.component_source_end = name->end;
    }
  }
  return Error::in_description(message_, problem_, std::move(place));
}

}  // namespace kairon_macros::format_description
