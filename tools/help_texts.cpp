//===- help_texts.cpp - The hints' rows, their texts filled in ------------===//
//
// The table of help_texts.hpp read by hint: its row, its text with the
// fields the code gives, and the note or help it makes.
//
//===----------------------------------------------------------------------===//
#include "help_texts.hpp"

#include <iterator>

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

}  // namespace kairon_expand
