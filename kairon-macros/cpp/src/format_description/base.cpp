//===- format_description/base.cpp - Positions, errors, version -----------===//
#include "format_description/base.hpp"

#include "error.hpp"
#include "helpers/literal_map.hpp"

namespace kairon_macros::format_description {

kairon_macros::Error Error::into_macro_error() const {
  return kairon_macros::Error::message(message_, proc_span_, proc_span_);
}

TokenStream Error::to_compile_error(StringView literal_text) const {
  TokenStream out;
  if (const auto inside = literal_map::source_range(literal_text, first_byte_, last_byte_)) {
    out.place_inside_literal(proc_span_, inside->begin, inside->end);
  }
  out.extend(into_macro_error().to_compile_error());
  return out;
}

}  // namespace kairon_macros::format_description
