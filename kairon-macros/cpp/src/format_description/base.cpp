//===- format_description/base.cpp - Positions, errors, version -----------===//
#include "format_description/base.hpp"

#include "error.hpp"
#include "helpers/literal_map.hpp"

namespace kairon_macros::format_description {

namespace {

// The DIAGNOSTIC record's code of a problem.
std::uint8_t error_code(Problem problem) {
  switch (problem) {
    case Problem::UnknownComponent: return KAIRON_MACROS_ERROR_UNKNOWN_COMPONENT;
    case Problem::UnknownModifierKey: return KAIRON_MACROS_ERROR_UNKNOWN_MODIFIER_KEY;
    case Problem::UnknownModifierValue: return KAIRON_MACROS_ERROR_UNKNOWN_MODIFIER_VALUE;
    case Problem::KeywordCase: return KAIRON_MACROS_ERROR_KEYWORD_CASE;
    case Problem::Other: break;
  }
  return KAIRON_MACROS_ERROR_DESCRIPTION;
}

}  // namespace

kairon_macros::Error Error::into_macro_error() const {
  return kairon_macros::Error::message(message_, proc_span_, proc_span_);
}

// The range is clamped to the value as `literal_map::source_range` clamps
// it, so that the bytes and their text are the same ones.
kairon_macros::Error Error::into_macro_error(std::string_view literal_text,
                                             std::string_view decoded) const {
  kairon_macros::Error::DescriptionPlace place;
  place.literal = proc_span_;
  place.error = error_code(problem_);
  place.component = component_;
  place.key = key_;
  if (!decoded.empty()) {
    const auto final_byte = static_cast<std::uint32_t>(decoded.size() - 1);
    const std::uint32_t first = first_byte_ < final_byte ? first_byte_ : final_byte;
    std::uint32_t last = last_byte_ < first ? first : last_byte_;
    if (last > final_byte) last = final_byte;
    place.begin = first;
    place.end = last + 1;
    place.bytes = decoded.substr(first, last + 1 - first);
  }
  if (const auto inside = literal_map::source_range(literal_text, first_byte_, last_byte_)) {
    place.source_begin = inside->begin;
    place.source_end = inside->end;
  }
  return kairon_macros::Error::in_description(message_, proc_span_, std::move(place));
}

}  // namespace kairon_macros::format_description
