//===- format_description/ast.hpp - Format description syntax tree -*- C++ -*-===//
//
// The syntax tree of a format description and its parser. The tree keeps
// the shape of the text only: literal text, bracketed components with their
// `key:value` modifiers, and the compound forms `[optional [...]]` and
// `[first [...] [...]]`, whose bracketed parts are nested descriptions.
// Which names, keys and values exist is decided by `format_item`, against
// the table of `vocabulary.hpp`.
//
// The parser reads one token of look-ahead and never backtracks. The top
// level is lazy, one item per request; nested descriptions are read eagerly.
// At most 255 brackets are open at once, so the recursion is bounded
// whatever the input.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "format_description/base.hpp"
#include "format_description/lexer.hpp"
#include "host/result.hpp"

namespace kairon_macros::format_description::ast {

using Bytes = Spanned<std::string_view>;

// The keywords, `optional` and `first`, matched exactly.
inline constexpr std::string_view kKeywords[] = {"optional", "first"};

// The index in `kKeywords` of the keyword that `name` is written in another
// case (`Optional`, `FIRST`), or `kNoIndex`.
[[nodiscard]] constexpr std::uint8_t keyword_in_other_case(std::string_view name) noexcept {
  for (std::uint8_t i = 0; i < 2; ++i) {
    if (name != kKeywords[i] && eq_ignore_ascii_case(name, kKeywords[i])) return i;
  }
  return kNoIndex;
}

struct Item;

// `[` items `]` whitespace?
struct NestedFormatDescription {
  [[no_unique_address]] Unused<Location> opening_bracket;
  std::vector<Item> items;
  [[no_unique_address]] Unused<Location> closing_bracket;
};

// whitespace key `:` value
struct Modifier {
  Bytes key;
  [[no_unique_address]] Unused<Location> colon;
  Bytes value;
};

struct Item {
  struct Literal {
    Bytes value;
  };
  // Version 1: `[[`, the text `[`.
  struct EscapedBracket {
    [[no_unique_address]] Unused<Location> first;
    [[no_unique_address]] Unused<Location> second;
  };
  struct Component {
    [[no_unique_address]] Unused<Location> opening_bracket;
    Bytes name;
    std::vector<Modifier> modifiers;
    [[no_unique_address]] Unused<Location> closing_bracket;
  };
  struct Optional {
    Location opening_bracket;
    [[no_unique_address]] Unused<Bytes> keyword;
    NestedFormatDescription nested_format_description;
    Location closing_bracket;
  };
  struct First {
    Location opening_bracket;
    [[no_unique_address]] Unused<Bytes> keyword;
    std::vector<NestedFormatDescription> nested_format_descriptions;
    Location closing_bracket;
  };

  std::variant<Literal, EscapedBracket, Component, Optional, First> node;
};

// One result of the parser: an item or the first error met while reading it.
using ParseResult = Expected<Item, Error>;

// The message of a literal token inside a nested description, which the
// lexer gives when a version-1 escaped pair `[[` opens one.
inline constexpr StaticText kNestedLiteral = "unexpected literal in a nested format description";

// Where the item reader stands.
enum class Level : std::uint8_t { TopLevel, Nested };

// The parser over a borrowed token stream, of the stream's version.
class Parser {
 public:
  explicit Parser(lexer::Lexed& lexed) noexcept : lexed_(lexed) {}

  // `parse_inner`: the next item of the top level or of the nested
  // description being read; nothing at its end.
  [[nodiscard]] std::optional<ParseResult> parse_inner(Level level);

  // The rest of a bracketed item whose opening bracket was just taken.
  [[nodiscard]] ParseResult parse_component(Location opening_bracket);

  // One nested description; `last_location` is the byte before the place
  // where it must begin, used only for its error.
  [[nodiscard]] Expected<NestedFormatDescription, Error> parse_nested(Location last_location);

 private:
  [[nodiscard]] ParseResult parse_optional(Location opening_bracket, Bytes name);
  [[nodiscard]] ParseResult parse_first(Location opening_bracket, Bytes name);
  [[nodiscard]] ParseResult parse_plain_component(Location opening_bracket, Bytes name);

  lexer::Lexed& lexed_;
  // Brackets taken by the calls of `parse_component` and `parse_nested`
  // that are running: the depth of the recursion.
  std::uint32_t open_brackets_ = 0;
};

// The lazy top level: each `next` reads one whole item.
class TopLevelItems {
 public:
  explicit TopLevelItems(lexer::Lexed& lexed) noexcept : lexed_(lexed), parser_(lexed) {}

  // The next item or error, or nothing at the end; nothing after an error.
  [[nodiscard]] std::optional<ParseResult> next();

 private:
  lexer::Lexed& lexed_;
  Parser parser_;
  bool done_ = false;
};

// The items of the description `lexed` holds, read lazily.
[[nodiscard]] TopLevelItems parse(lexer::Lexed& lexed);

}  // namespace kairon_macros::format_description::ast
