//===- help.cpp - The tool's notes and help below a macro's error ---------===//
//
// The hints' texts filled in (help_texts.hpp), and the choice of what goes
// below a failure: for a format description the bytes it concerns and
// help on the words (description_error.cpp), for a value macro help on its
// pitfalls (value_error.cpp).
//
//===----------------------------------------------------------------------===//
#include "help.hpp"

#include <iterator>

#include "help_texts.hpp"

namespace kairon_expand {

namespace {

[[nodiscard]] constexpr bool rows_in_order() {
  for (std::size_t i = 0; i < std::size(kHintTexts); ++i) {
    if (static_cast<std::size_t>(kHintTexts[i].hint) != i) return false;
  }
  return true;
}
static_assert(std::size(kHintTexts) == static_cast<std::size_t>(Hint::Count) && rows_in_order(),
              "kHintTexts holds one row per Hint, in the enum's order");

}  // namespace

const HintText& hint_row(Hint hint) { return kHintTexts[static_cast<std::size_t>(hint)]; }

std::string hint_text(Hint hint, HintFields fields) {
  const std::string_view text = hint_row(hint).text;
  std::string filled;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t open = text.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      filled.append(text.substr(i));
      break;
    }
    filled.append(text.substr(i, open - i));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    for (const auto& [field, value] : fields) {
      if (field == name) filled.append(value);
    }
    i = close + 1;
  }
  return filled;
}

SubDiagnostic hint(Hint hint, HintFields fields, std::optional<TextRange> range,
                   std::vector<HintFix> fixes) {
  const HintText& row = hint_row(hint);
  SubDiagnostic sub{row.level, hint_text(hint, fields), range, {}};
  for (HintFix& fix : fixes) {
    sub.suggestions.push_back({fix.range, std::move(fix.replacement), row.fix});
  }
  return sub;
}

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
