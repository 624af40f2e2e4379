//===- format_description/ast.cpp - Format description syntax tree --------===//
//
// A recursive-descent parser over `Lexed`: the item reader hands each token
// to the rule it starts; a bracketed item reads the rest of itself, and the
// compound forms read their nested descriptions with the item reader again.
//
//===----------------------------------------------------------------------===//
#include "format_description/ast.hpp"

#include <utility>

#include "adt/ascii.hpp"
#include "adt/internal_error.hpp"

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
Optional<ParseResult> Parser::parse_inner(Level level) {
  const bool nested = level == Level::Nested;
  if (nested && lexed_.peek_closing_bracket()) return none;
  lexer::LexResult result = lexed_.next();
  if (!result) return ParseResult(std::move(result).error());
  const Token& token = result.value();

  switch (token.kind()) {
    case Token::Kind::End: return none;
    case Token::Kind::Literal:
      // Nested, the lexer's depth no longer matches the brackets: a
      // version-1 pair `[[` opened this description.
      if (nested) return ParseResult(token.as_literal()->value.span.error(kNestedLiteral));
      return ParseResult(Item::LiteralText{token.as_literal()->value});
    case Token::Kind::Bracket: {
      const Token::Bracket& bracket = *token.as_bracket();
      if (bracket.kind == BracketKind::Closing) {
        if (nested) {
          unreachable("internal error: closing bracket should be caught by the `if` statement");
        }
        unreachable(
            "internal error: closing bracket should have been consumed by `parse_component`");
      }
      if (lexed_.version() == FormatDescriptionVersion::V1) {
        if (const Optional<Location> second = lexed_.next_if_opening_bracket()) {
          return ParseResult(Item::EscapedBracket{unused(bracket.location), unused(*second)});
        }
      }
      return parse_component(bracket.location);
    }
    case Token::Kind::ComponentPart:
      // Inside a nested description every part is literal text,
      // whitespace included.
      if (nested) return ParseResult(Item::LiteralText{token.as_component_part()->value});
      unreachable("internal error: component part should have been consumed by `parse_component`");
  }
  unreachable("internal error: a token of no kind");
}

// component-rest := whitespace? name (optional-rest | first-rest | modifiers) ']'
ParseResult Parser::parse_component(Location opening_bracket) {
  const OpenBracket open(open_brackets_);
  if (open.too_deep()) return opening_bracket.error(lexer::kTooDeeplyNested);

  const Optional<Bytes> leading_whitespace = lexed_.next_if_whitespace();
  const Optional<Bytes> name = lexed_.next_if_not_whitespace();
  if (!name) {
    if (leading_whitespace) return leading_whitespace->span.error("expected component name");
    return opening_bracket.error("expected component name");
  }
  if (name->value == kOptional) return parse_optional(opening_bracket, *name);
  if (name->value == kFirst) return parse_first(opening_bracket, *name);
  return parse_plain_component(opening_bracket, *name);
}

// optional-rest := whitespace nested ']'
ParseResult Parser::parse_optional(Location opening_bracket, Bytes name) {
  const Optional<Bytes> whitespace = lexed_.next_if_whitespace();
  if (!whitespace) return name.span.error("expected whitespace after `optional`");

  Expected<NestedFormatDescription, DescriptionError> nested = parse_nested(whitespace->span.end);
  if (!nested) return std::move(nested).error();

  const Optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{
      Item::OptionalForm{opening_bracket, unused(name), std::move(*nested), *closing_bracket}};
}

// first-rest := whitespace nested* ']'
ParseResult Parser::parse_first(Location opening_bracket, Bytes name) {
  const Optional<Bytes> whitespace = lexed_.next_if_whitespace();
  if (!whitespace) return name.span.error("expected whitespace after `first`");

  Vec<NestedFormatDescription> nested_format_descriptions;
  while (lexed_.peek_opening_bracket()) {
    Expected<NestedFormatDescription, DescriptionError> nested = parse_nested(whitespace->span.end);
    if (!nested) return std::move(nested).error();
    nested_format_descriptions.push_back(std::move(*nested));
  }

  const Optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{Item::FirstForm{opening_bracket, unused(name), std::move(nested_format_descriptions),
                              *closing_bracket}};
}

bool is_keyword_in_other_case(StringView name) noexcept {
  return (name != kOptional && eq_ignore_ascii_case(name, kOptional)) ||
         (name != kFirst && eq_ignore_ascii_case(name, kFirst));
}

namespace {

// A modifier that is not `key:value` in the component `name`; when the name
// is a keyword in another case, that keyword's form was meant.
DescriptionError modifier_form_error(ByteRange at, const Bytes& name) {
  const DescriptionError error = at.error(kModifierForm);
  if (!is_keyword_in_other_case(name.value)) return error;
  return error.with_problem(ErrorKind::KeywordCase, name.span);
}

}  // namespace

// modifiers := (whitespace key ':' value)* whitespace?
ParseResult Parser::parse_plain_component(Location opening_bracket, Bytes name) {
  Vec<Modifier> modifiers;
  while (const Optional<Bytes> whitespace = lexed_.next_if_whitespace()) {
    if (const Optional<Location> bracket = lexed_.next_if_opening_bracket()) {
      return modifier_form_error(ByteRange{*bracket, *bracket}, name);
    }
    // No part: the whitespace was trailing.
    const Optional<Bytes> part = lexed_.next_if_not_whitespace();
    if (!part) break;

    const StringView text = part->value;
    const std::size_t colon = text.find(':');
    if (colon == StringView::npos) return modifier_form_error(part->span, name);
    if (colon == 0) return part->span.start.error("expected modifier key");
    if (colon == text.size() - 1) return part->span.end.error("expected modifier value");

    const auto index = static_cast<std::uint32_t>(colon);
    modifiers.push_back(Modifier{
        spanned(text.substr(0, colon), part->span.shrink_to_before(index)),
        unused(part->span.start.offset(index)),
        spanned(text.substr(colon + 1), part->span.shrink_to_after(index)),
    });
  }

  const Optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket.error(kUnclosedBracket);

  return Item{Item::ComponentForm{unused(opening_bracket), name, std::move(modifiers),
                                  unused(*closing_bracket)}};
}

// nested := '[' item* ']' whitespace?
Expected<NestedFormatDescription, DescriptionError> Parser::parse_nested(Location last_location) {
  const Optional<Location> opening_bracket = lexed_.next_if_opening_bracket();
  if (!opening_bracket) return last_location.error("expected opening bracket");
  const OpenBracket open(open_brackets_);
  if (open.too_deep()) return opening_bracket->error(lexer::kTooDeeplyNested);

  Vec<Item> items;
  while (Optional<ParseResult> item = parse_inner(Level::Nested)) {
    if (!*item) return std::move(*item).error();
    items.push_back(std::move(**item));
  }

  const Optional<Location> closing_bracket = lexed_.next_if_closing_bracket();
  if (!closing_bracket) return opening_bracket->error(kUnclosedBracket);
  (void)lexed_.next_if_whitespace();

  return NestedFormatDescription{unused(*opening_bracket), std::move(items),
                                 unused(*closing_bracket)};
}

Optional<ParseResult> TopLevelItems::next() {
  if (done_) return none;
  Optional<ParseResult> result = parser_.parse_inner(Level::TopLevel);
  if (!result) {
    done_ = true;
    return none;
  }
  if (!*result) {
    done_ = true;
    // The parser fails with its own message on the token the lexer refused
    // for its depth; that token is what went wrong.
    if (const Optional<DescriptionError>& depth_error = lexed_.depth_error())
      return ParseResult(*depth_error);
  }
  return result;
}

TopLevelItems parse(lexer::Lexed& lexed) {
  assert_version(lexed.version());
  return TopLevelItems(lexed);
}

}  // namespace kairon_macros::format_description::ast
