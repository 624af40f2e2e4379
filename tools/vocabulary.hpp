//===- vocabulary.hpp - The words of the format-description language -*- C++ -*-===//
//
// The one place where kairon-expand reads the description compiler's
// vocabulary: component names, the keys of a component, the accepted values
// of a key. Everything else in the tool asks these functions, so the words
// always are the compiler's own, and a change to how the compiler keeps its
// tables is a change here alone. A failure names its component and key by
// their rows (`Failure::component_row`, `key_index`), which the tool does
// not look up again.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kairon_expand::vocabulary {

// Every component name, in the compiler's order.
[[nodiscard]] std::vector<std::string_view> component_names();
// The keys of the component of row `row`.
[[nodiscard]] std::vector<std::string_view> keys_of(std::uint8_t row);
// The accepted values of its key `key`; none for one that takes a number
// (`count`).
[[nodiscard]] std::vector<std::string_view> values_of(std::uint8_t row, std::uint8_t key);

// The keywords of the language, matched exactly: `optional`, `first`.
[[nodiscard]] std::vector<std::string_view> keywords();
// Whether `written` is `word` in another case: different bytes, equal
// once ASCII letters are folded as the compiler folds them.
[[nodiscard]] bool same_but_for_case(std::string_view written, std::string_view word);

}  // namespace kairon_expand::vocabulary
