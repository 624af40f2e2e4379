//===- test_support.hpp - Helpers shared by the unit tests ------*- C++ -*-===//
//
// What several test files need alike: the token model's names, lexing text
// that must lex, running a parser on lexed text, a token dump that shows
// what printing hides, a group's delimiters, a failing expansion checked
// against carets under its input or on the whole invocation, a source range
// as `line:column-line:column`, printable test names, the two language
// versions, and small builders of format items.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core_extra/adt/standard_types.hpp"
#include "core_extra/format_description/item_model/item_equality.hpp"
#include "core_extra/host/token_trees.hpp"
#include "format_description/base.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "host/peekable_tokens.hpp"
#include "host/token.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace kairon_macros::test_support {

// The token model's names, which the tests use unqualified through
// `using namespace kairon_macros::test_support;`.
using kairon_macros::Delimiter;
using kairon_macros::Error;
using kairon_macros::Group;
using kairon_macros::Ident;
using kairon_macros::Literal;
using kairon_macros::LiteralKind;
using kairon_macros::Macro;
using kairon_macros::PeekableTokens;
using kairon_macros::Punct;
using kairon_macros::Spacing;
using kairon_macros::Span;
using kairon_macros::TokenStream;
using kairon_macros::TokenTree;
using kairon_macros::Vec;

// --- Lexing and parsing ------------------------------------------------------

// The trees of `text`; a text that does not lex is a test failure and gives
// no trees.
inline TokenStream lex_ok(std::string_view text) {
  auto lexed = kairon_text_host::lex(text);
  if (!lexed) {
    ADD_FAILURE() << "lexing `" << text << "` failed: " << lexed.error().message;
    return {};
  }
  return std::move(lexed->stream);
}

// What a parser may leave unread.
enum class Rest { MustBeEmpty, Unchecked };

// `parse` on the lexed `input`; with `Rest::MustBeEmpty` every tree of the
// input must have been read.
template <class Parse>
auto parse_text(std::string_view input, Parse parse, Rest rest = Rest::MustBeEmpty)
    -> decltype(parse(std::declval<PeekableTokens&>())) {
  auto lexed = kairon_text_host::lex(input);
  EXPECT_TRUE(lexed) << input;
  if (!lexed) return Error::message("does not lex");
  PeekableTokens tokens(std::move(lexed->stream));
  auto value = parse(tokens);
  if (rest == Rest::MustBeEmpty) {
    EXPECT_EQ(tokens.peek(), nullptr) << "tokens left after " << input;
  }
  return value;
}

// --- Token dumps -------------------------------------------------------------

inline std::string dump(const TokenStream& stream);

// A group's delimiters as two characters: `()`, `{}`, `[]`, and `<>` for
// an invisible group.
inline std::string_view delimiters(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Parenthesis: return "()";
    case Delimiter::Brace: return "{}";
    case Delimiter::Bracket: return "[]";
    case Delimiter::None: break;
  }
  return "<>";
}

// One tree in a form that shows what printing hides: integer literals carry
// their constructor, and a span other than the conventional one (mixed-site
// for identifiers, the host default for the rest) is flagged with `@`.
inline std::string dump(const TokenTree& tree) {
  if (const Group* group = tree.as_group()) {
    const std::string_view pair = delimiters(group->delimiter());
    std::string out(1, pair[0]);
    out += ' ';
    out += dump(group->stream());
    out += ' ';
    out += pair[1];
    return group->span() == Span::host_default() ? out : out + "@";
  }
  if (const Ident* ident = tree.as_ident()) {
    const std::string text(ident->text());
    return ident->span() == Span::mixed_site() ? text : text + "@";
  }
  if (const Punct* punct = tree.as_punct()) {
    std::string out(1, punct->as_char());
    return punct->span() == Span::host_default() ? out : out + "@";
  }
  const Literal& literal = *tree.as_literal();
  std::string kind;
  switch (literal.kind()) {
    case LiteralKind::I8Unsuffixed: kind = "i8:"; break;
    case LiteralKind::U8Unsuffixed: kind = "u8:"; break;
    case LiteralKind::U16Unsuffixed: kind = "u16:"; break;
    case LiteralKind::I32Unsuffixed: kind = "i32:"; break;
    case LiteralKind::U32Unsuffixed: kind = "u32:"; break;
    default: kind = "other:"; break;
  }
  std::string out = kind + kairon_text_host::print(literal);
  return literal.span() == Span::host_default() ? out : out + "@";
}

// The trees of a stream as `dump` shows each, a joint mark glued to what
// follows it.
inline std::string dump(const TokenStream& stream) {
  std::string out;
  bool glue = true;
  for (const TokenTree& tree : trees(stream)) {
    if (!glue) out += ' ';
    out += dump(tree);
    const auto* punct = tree.as_punct();
    glue = punct != nullptr && punct->spacing() == Spacing::Joint;
  }
  return out;
}

// --- Failing expansions ------------------------------------------------------

// A failing expansion: `underline` marks the reported range under the input
// with carets (one line; the range ends after the last caret).
struct Failure {
  std::string_view input;
  std::string_view message;
  std::string_view underline;
};

inline void PrintTo(const Failure& c, std::ostream* os) { *os << c.input; }

// Expands `c.input` with `which`: it must fail with the message on the range.
inline void expect_failure(Macro which, const Failure& c) {
  SCOPED_TRACE(std::string(c.input));
  const auto expansion = kairon_text_host::expand(which, c.input);
  ASSERT_TRUE(expansion.is_error()) << expansion.text;
  EXPECT_EQ(expansion.text, c.message);
  const auto first = c.underline.find('^');
  const auto last = c.underline.rfind('^');
  ASSERT_NE(first, std::string_view::npos);
  const kairon_text_host::SourceRange expected{
      {1, static_cast<std::uint32_t>(first + 1)},
      {1, static_cast<std::uint32_t>(last + 2)},
  };
  ASSERT_TRUE(expansion.error_range);
  EXPECT_EQ(*expansion.error_range, expected)
      << "got " << expansion.error_range->start.column << ".." << expansion.error_range->end.column;
}

// Expands `input` with `which`: it must fail with `message` on the
// mixed-site span, that is the whole invocation.
inline void expect_failure_on_invocation(Macro which, std::string_view input,
                                         std::string_view message) {
  SCOPED_TRACE(std::string(input));
  const auto expansion = kairon_text_host::expand(which, input);
  ASSERT_TRUE(expansion.is_error()) << expansion.text;
  EXPECT_EQ(expansion.text, message);
  const auto lexed = kairon_text_host::lex(input);
  ASSERT_TRUE(lexed);
  EXPECT_EQ(expansion.error_range, lexed->map.lookup(Span::mixed_site()));
}

// A source range as `line:column-line:column`.
inline std::string range_text(const kairon_text_host::SourceRange& range) {
  std::string out = std::to_string(range.start.line);
  out += ':';
  out += std::to_string(range.start.column);
  out += '-';
  out += std::to_string(range.end.line);
  out += ':';
  out += std::to_string(range.end.column);
  return out;
}

// --- Test names --------------------------------------------------------------

// The text with control and non-ASCII bytes as `\xNN`, for test names.
inline std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// --- Format descriptions -----------------------------------------------------

constexpr auto V1 = format_description::FormatDescriptionVersion::V1;
constexpr auto V2 = format_description::FormatDescriptionVersion::V2;

// --- Format items ------------------------------------------------------------

using format_description::item_model::OwnedFormatItem;

inline OwnedFormatItem literal(std::string bytes) {
  return OwnedFormatItem::literal(std::move(bytes));
}

// The items in order, moved into one list.
template <class... Items>
Vec<OwnedFormatItem> list(Items... items) {
  Vec<OwnedFormatItem> out;
  (out.push_back(std::move(items)), ...);
  return out;
}

}  // namespace kairon_macros::test_support
