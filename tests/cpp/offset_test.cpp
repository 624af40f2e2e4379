//===- offset_test.cpp - offset! ------------------------------------------===//
//
// `utc`/`UTC`, the mandatory sign applied to every field, the range tests on
// the numbers as written with the source range of each error, and the exact
// template with its negative literals.
//
//===----------------------------------------------------------------------===//
#include "offset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lib.hpp"
#include "peekable_tokens.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Literal;
using kairon_macros::Macro;
using kairon_macros::PeekableTokens;
using kairon_macros::Punct;
using kairon_macros::Spacing;
using kairon_macros::Span;
using kairon_macros::TokenStream;
using kairon_macros::TokenTree;
using kairon_macros::offset::Offset;

// The trees of a stream in a form that shows what printing hides: a joint
// mark is glued to what follows, integer literals carry their constructor,
// and a span other than the conventional one (mixed-site for identifiers,
// the host default for the rest) is flagged with `@`.
std::string dump(const TokenStream& stream);

std::string dump(const TokenTree& tree) {
  using namespace kairon_macros;
  if (const Group* group = tree.as_group()) {
    const char* delimiters = group->delimiter() == Delimiter::Brace         ? "{}"
                             : group->delimiter() == Delimiter::Parenthesis ? "()"
                             : group->delimiter() == Delimiter::Bracket     ? "[]"
                                                                            : "  ";
    std::string out(1, delimiters[0]);
    out += " " + dump(group->stream()) + " ";
    out += delimiters[1];
    return group->span() == Span::host_default() ? out : out + "@";
  }
  if (const Ident* ident = tree.as_ident()) {
    return ident->span() == Span::mixed_site() ? ident->text() : ident->text() + "@";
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
  std::string out = kind + literal.to_string();
  return literal.span() == Span::host_default() ? out : out + "@";
}

std::string dump(const TokenStream& stream) {
  std::string out;
  bool glue = true;
  for (const TokenTree& tree : stream) {
    if (!glue) out += ' ';
    out += dump(tree);
    const auto* punct = tree.as_punct();
    glue = punct != nullptr && punct->spacing() == kairon_macros::Spacing::Joint;
  }
  return out;
}

// `offset::parse` on the lexed input; the rest of the input must be empty.
kairon_macros::Expected<Offset> parse_offset(std::string_view input) {
  auto lexed = kairon_text_host::lex(input);
  EXPECT_TRUE(lexed) << input;
  if (!lexed) return kairon_macros::Error::message("does not lex");
  PeekableTokens tokens(std::move(lexed->stream));
  auto offset = kairon_macros::offset::parse(tokens);
  EXPECT_EQ(tokens.peek(), nullptr) << "tokens left after " << input;
  return offset;
}

// A failing expansion: `underline` marks the reported range under the input
// with carets (one line; the range ends after the last caret).
struct Failure {
  std::string_view input;
  std::string_view message;
  std::string_view underline;
};

void expect_failure(Macro which, const Failure& c) {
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
  EXPECT_EQ(*expansion.error_range, expected)
      << "got " << expansion.error_range->start.column << ".." << expansion.error_range->end.column;
}

TEST(OffsetMacro, AppliesTheSignToEveryField) {
  const struct {
    std::string_view input;
    Offset offset;
  } cases[] = {
      {"UTC", {0, 0, 0}},       {"utc", {0, 0, 0}},
      {"+0", {0, 0, 0}},        {"-0", {0, 0, 0}},
      {"-0:00:00", {0, 0, 0}},  {"+1", {1, 0, 0}},
      {"-1", {-1, 0, 0}},       {"-5:30", {-5, -30, 0}},
      {"+05:30", {5, 30, 0}},   {"-0:01", {0, -1, 0}},
      {"-0:00:01", {0, 0, -1}}, {"+23:59:59", {23, 59, 59}},
      {"+25", {25, 0, 0}},      {"-25:59:59", {-25, -59, -59}},
      {"+1_0:0_5", {10, 5, 0}},
  };
  for (const auto& c : cases) {
    auto offset = parse_offset(c.input);
    ASSERT_TRUE(offset) << c.input << ": " << offset.error().to_string();
    EXPECT_EQ(*offset, c.offset) << c.input;
  }
}

TEST(OffsetMacro, RejectsOutOfRangeFieldsOnTheNumberAlone) {
  const Failure cases[] = {
      // The span and the value leave the sign out.
      {"+26", "invalid component: hour was 26", " ^^"},
      {"-26", "invalid component: hour was 26", " ^^"},
      {"-127", "invalid component: hour was 127", " ^^^"},
      {"+1:60", "invalid component: minute was 60", "   ^^"},
      {"-1:99:00", "invalid component: minute was 99", "   ^^"},
      {"+1:00:60", "invalid component: second was 60", "      ^^"},
      {"-0:00:127", "invalid component: second was 127", "      ^^^"},
      // All fields are read first; the hour is tested first.
      {"+30:99", "invalid component: hour was 30", " ^^"},
      {"+1:60:60", "invalid component: minute was 60", "   ^^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Offset, c);
}

TEST(OffsetMacro, ReportsTokensThatDoNotFit) {
  const Failure cases[] = {
      // Numbers beyond the signed 8-bit range fail as written.
      {"+200", "invalid component: hour was 200", " ^^^"},
      {"-128", "invalid component: hour was 128", " ^^^"},
      {"+1:128", "invalid component: minute was 128", "   ^^^"},
      {"+1:00:1_000", "invalid component: second was 1_000", "      ^^^^^"},
      {"+5i8", "invalid component: hour was 5i8", " ^^^"},
      {"+1:2.5", "invalid component: minute was 2.5", "   ^^^"},
      // The sign is mandatory.
      {"1", "unexpected token: 1", "^"},
      {"5:30", "unexpected token: 5", "^"},
      {"Utc", "unexpected token: Utc", "^^^"},
      {"*1", "unexpected token: *", "^"},
      {"+ -5", "unexpected token: -", "  ^"},
      {"+x", "unexpected token: x", " ^"},
      {"+1:x", "unexpected token: x", "   ^"},
      // What follows a whole offset is left over.
      {"UTC +1", "unexpected token: +", "    ^"},
      {"+1 x", "unexpected token: x", "   ^"},
      {"+1:30 UTC", "unexpected token: UTC", "      ^^^"},
      {"+1:30:00:00", "unexpected token: :", "        ^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Offset, c);
}

TEST(OffsetMacro, ReportsAMissingSignAndAnEndedInputOnTheInvocation) {
  const struct {
    std::string_view input;
    std::string_view message;
  } cases[] = {
      {"", "missing component: sign"},       {"+", "unexpected end of input"},
      {"-", "unexpected end of input"},      {"+1:", "unexpected end of input"},
      {"-1:30:", "unexpected end of input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    const auto expansion = kairon_text_host::expand(Macro::Offset, c.input);
    ASSERT_TRUE(expansion.is_error());
    EXPECT_EQ(expansion.text, c.message);
    const auto lexed = kairon_text_host::lex(c.input);
    ASSERT_TRUE(lexed);
    EXPECT_EQ(expansion.error_range, lexed->map.lookup(Span::mixed_site()));
  }
}

// Another macro can hand in a number token whose own text is negative; the
// sign token is the only sign an offset has, so such a number is rejected
// rather than let through the upper bounds.
TEST(OffsetMacro, RejectsANumberTokenThatIsItselfNegative) {
  const Span number = Span::from_handle(Span::kFirstInputHandle + 7);
  const auto lit = [](std::string text, Span span = Span::from_handle(Span::kFirstInputHandle)) {
    return TokenTree(Literal::from_source(std::move(text), span));
  };
  const auto mark = [](char ch) { return TokenTree(Punct(ch, Spacing::Alone)); };
  const struct {
    std::vector<TokenTree> trees;
    std::string_view message;
  } cases[] = {
      {{mark('+'), lit("-5", number)}, "invalid component: hour was -5"},
      {{mark('-'), lit("-100", number)}, "invalid component: hour was -100"},
      {{mark('-'), lit("-128", number)}, "invalid component: hour was -128"},
      {{mark('+'), lit("1"), mark(':'), lit("-30", number)}, "invalid component: minute was -30"},
      {{mark('-'), lit("1"), mark(':'), lit("0"), mark(':'), lit("-1", number)},
       "invalid component: second was -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    TokenStream stream;
    for (const TokenTree& tree : c.trees) stream.push(tree);
    PeekableTokens tokens(std::move(stream));
    const auto offset = kairon_macros::offset::parse(tokens);
    ASSERT_FALSE(offset) << "accepted " << int(offset->hours) << ":" << int(offset->minutes);
    EXPECT_EQ(offset.error().kind(), kairon_macros::Error::Kind::ComponentInvalid);
    EXPECT_EQ(offset.error().to_string(), c.message);
    EXPECT_EQ(offset.error().span_start(), number);
    EXPECT_EQ(offset.error().span_end(), number);
  }
}

TEST(OffsetMacro, WritesNegativeFieldsAsSingleLiterals) {
  const struct {
    std::string_view input;
    std::string_view arguments;
  } cases[] = {
      {"-5:30", "i8:-5 , i8:-30 , i8:0 ,"},
      {"-25:59:59", "i8:-25 , i8:-59 , i8:-59 ,"},
      {"+23:59:59", "i8:23 , i8:59 , i8:59 ,"},
      {"UTC", "i8:0 , i8:0 , i8:0 ,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    const auto expansion = kairon_text_host::expand(Macro::Offset, c.input);
    ASSERT_FALSE(expansion.is_error()) << expansion.text;
    ASSERT_EQ(expansion.output.size(), 1u);
    EXPECT_EQ(dump(expansion.output),
              "{ const OFFSET : :: kairon :: UtcOffset = unsafe { :: kairon :: UtcOffset :: "
              "__from_hms_unchecked ( " +
                  std::string(c.arguments) + " ) } ; OFFSET }");
  }
}

}  // namespace
