//===- literal_text.hpp - A fix in its literal's spelling -------*- C++ -*-===//
//
// Text written as a string literal of the source writes it (literal_text.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kairon_expand {

// `text` as it is written inside the string literal `literal` (`"..."`,
// `r#"..."#`, `b"..."`, `c"..."`): escaped where a cooked literal needs it;
// nothing where the literal cannot hold it (a raw string's closing quote,
// a byte string's non-ASCII).
[[nodiscard]] std::optional<std::string> literal_source_text(std::string_view literal,
                                                             std::string_view text);

}  // namespace kairon_expand
