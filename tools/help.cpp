//===- help.cpp - The tool's notes and help below a macro's error ---------===//
//
// The choice of what goes below a failure: for a format description the
// bytes it concerns and help on the words (description_error.cpp), for a
// value macro help on its pitfalls (value_error.cpp).
//
//===----------------------------------------------------------------------===//
#include "help.hpp"

namespace kairon_expand {

std::vector<SubDiagnostic> failure_notes(kairon_macros::Macro which,
                                         const kairon_text_host::Failure& failure,
                                         const kairon_text_host::SourceMap& map,
                                         std::string_view source, TextRange input,
                                         std::optional<TextRange>* inside) {
  if (failure.description) {
    const auto place = description_error_range(failure, map, source);
    if (!place) return {};
    if (inside != nullptr) *inside = place->source;
    return description_notes(failure, *place);
  }
  return value_help(which, failure, map, source, input);
}

}  // namespace kairon_expand
