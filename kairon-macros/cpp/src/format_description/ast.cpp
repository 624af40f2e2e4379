//===- format_description/ast.cpp - Format description syntax tree --------===//
//
// A recursive-descent parser over `Lexed`: the item reader hands each token
// to the rule it starts; a bracketed item reads the rest of itself, and the
// compound forms read their nested descriptions with the item reader again.
//
//===----------------------------------------------------------------------===//
#include "format_description/ast.hpp"

#include "host/internal_error.hpp"
#include "overloaded.hpp"

namespace kairon_macros::format_description::ast {

namespace {

using lexer::BracketKind;
using lexer::Token;

constexpr StaticText kUnclosedBracket = "unclosed bracket";
constexpr StaticText kModifierForm = "modifier must be of the form `key:value`";

// Counts one open bracket for as long as the call that took it runs.
class OpenBracket {
 public:
  explicit OpenBracket(std::uint32_t& count) noexcept : count_(count) { ++count_; }
  ~OpenBracket() { --count_; }
  OpenBracket(const OpenBracket&) = delete;
  OpenBracket& operator=(const OpenBracket&) = delete;
  [[nodiscard]] bool too_deep() const noexcept { return count_ > lexer::kMaxDepth; }

 private:
  std::uint32_t& count_;
};

}  // namespace

// item := literal | '[[' (version 1) | '[' component-rest
//       | part (nested: literal text)
std::optional<ParseResult> Parser::parse_inner(Level level) {
  const bool nested = level == Level::Nested;
  if (nested && lexed_.peek_closing_bracket()) return std::nullopt;
  std::optional<lexer::LexResult> result = lexed_.next();
  if (!result) return std::nullopt;
  if (!*result) return ParseResult(std::move(*result).error());

  return std::visit(
      Overloaded{
          [&](const Token::Literal& literal) -> ParseResult {
            // Nested, the lexer's depth no longer matches the brackets: a
            // version-1 pair `[[` opened this description.
            if (nested) return literal.value.span.error(kNestedLiteral);
            return Item{Item::Literal{literal.value}};
          },
          [&](const Token::Bracket& bracket) -> ParseResult {
            if (bracket.kind == BracketKind::Closing) {
              if (nested) {
                unreachable(
                    "internal error: closing bracket should be caught by the `if` statement");
              }
              unreachable(
                  "internal error: closing bracket should have been consumed by "
                  "`parse_component`");
            }
            if (lexed_.version() == FormatDescriptionVersion::V1) {
              if (const std::optional<Location> second = lexed_.next_if_opening_bracket()) {
                return Item{Item::EscapedBracket{unused(bracket.location), unused(*second)}};
              }
            }
            return parse_component(bracket.location);
          },
          [&](const Token::ComponentPart& part) -> ParseResult {
            // Inside a nested description every part is literal text,
            // whitespace included.
            if (nested) return Item{Item::Literal{part.value}};
            unreachable(
                "internal error: component part should have been consumed by "
                "`parse_component`");
          },
      },
      result->value().node);
}

// component-rest := whitespace? name (optional-rest | first-rest | modifiers) ']'
ParseResult Parser::parse_component(Location opening_bracket) {
  const OpenBracket open(open_brackets_);
  if (open.too_deep()) return opening_bracket.error(lexer::kTooDeeplyNested);

  const std::optional<Bytes> leading_whitespace = lexed_.next_if_whitespace();
  const std::optional<Bytes> name = lexed_.next_if_not_whitespace();
  if (!name) {
    if (leading_whitespace) return leading_whitespace->span.error("expected component name");
    return opening_bracket.error("expected component name");
  }
  if (name->value == kKeywords[0]) return parse_optional(opening_bracket, *name);
  if (name->value == kKeywords[1]) return parse_first(opening_bracket, *name);
  return parse_plain_component(opening_bracket, *name);
}

// optional-rest := whitespace nested ']'
ParseResult Parser::parse_optional(Location opening_bracket, Bytes name) {
  const std::optional<Bytes> whitespace = lexed_.next_if_whitespace();
  if (!whitespace) return name.span.error("expected whitespace after `optional`");

  Expected<NestedFormatDescription, Error> nested = parse_nested(whitespace->span.end);
  if (!nested) return std::move(nested).error();

  const std::optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{Item::Optional{opening_bracket, unused(name), std::move(*nested), *closing_bracket}};
}

// first-rest := whitespace nested* ']'
ParseResult Parser::parse_first(Location opening_bracket, Bytes name) {
  const std::optional<Bytes> whitespace = lexed_.next_if_whitespace();
  if (!whitespace) return name.span.error("expected whitespace after `first`");

  std::vector<NestedFormatDescription> nested_format_descriptions;
  while (lexed_.peek_opening_bracket()) {
    Expected<NestedFormatDescription, Error> nested = parse_nested(whitespace->span.end);
    if (!nested) return std::move(nested).error();
    nested_format_descriptions.push_back(std::move(*nested));
  }

  const std::optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{Item::First{opening_bracket, unused(name), std::move(nested_format_descriptions),
                          *closing_bracket}};
}

namespace {

// A modifier that is not `key:value` in the component `name`; when the name
// is a keyword in another case, what was meant is that keyword's form.
Error modifier_form_error(Span at, std::string_view name) {
  const Error error = at.error(kModifierForm);
  const std::uint8_t keyword = keyword_in_other_case(name);
  return keyword == kNoIndex ? error : error.with_problem(Problem::KeywordCase, keyword);
}

}  // namespace

// modifiers := (whitespace key ':' value)* whitespace?
ParseResult Parser::parse_plain_component(Location opening_bracket, Bytes name) {
  std::vector<Modifier> modifiers;
  while (const std::optional<Bytes> whitespace = lexed_.next_if_whitespace()) {
    if (const std::optional<Location> bracket = lexed_.next_if_opening_bracket()) {
      return modifier_form_error(Span{*bracket, *bracket}, name.value);
    }
    // No part: the whitespace was trailing.
    const std::optional<Bytes> part = lexed_.next_if_not_whitespace();
    if (!part) break;

    const std::string_view text = part->value;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return modifier_form_error(part->span, name.value);
    if (colon == 0) return part->span.start.error("expected modifier key");
    if (colon == text.size() - 1) return part->span.end.error("expected modifier value");

    const auto index = static_cast<std::uint32_t>(colon);
    modifiers.push_back(Modifier{
        spanned(text.substr(0, colon), part->span.shrink_to_before(index)),
        unused(part->span.start.offset(index)),
        spanned(text.substr(colon + 1), part->span.shrink_to_after(index)),
    });
  }

  const std::optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{Item::Component{unused(opening_bracket), name, std::move(modifiers),
                              unused(*closing_bracket)}};
}

// nested := '[' item* ']' whitespace?
Expected<NestedFormatDescription, Error> Parser::parse_nested(Location last_location) {
  const std::optional<Location> opening_bracket = lexed_.next_if_opening_bracket();
  if (!opening_bracket) return last_location.error("expected opening bracket");
  const OpenBracket open(open_brackets_);
  if (open.too_deep()) return opening_bracket->error(lexer::kTooDeeplyNested);

  std::vector<Item> items;
  while (std::optional<ParseResult> item = parse_inner(Level::Nested)) {
    if (!*item) return std::move(*item).error();
    items.push_back(std::move(**item));
  }

  const std::optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket->error(kUnclosedBracket);
  (void)lexed_.next_if_whitespace();

  return NestedFormatDescription{unused(*opening_bracket), std::move(items),
                                 unused(*closing_bracket)};
}

std::optional<ParseResult> TopLevelItems::next() {
  if (done_) return std::nullopt;
  std::optional<ParseResult> result = parser_.parse_inner(Level::TopLevel);
  if (!result) {
    done_ = true;
    return std::nullopt;
  }
  if (!*result) {
    done_ = true;
    // The parser fails with its own message on the token the lexer refused
    // for its depth; that token is what went wrong.
    if (const std::optional<Error>& depth_error = lexed_.depth_error()) return *depth_error;
  }
  return result;
}

TopLevelItems parse(lexer::Lexed& lexed) {
  assert_version(lexed.version());
  return TopLevelItems(lexed);
}

}  // namespace kairon_macros::format_description::ast
