//===- datetime_test.cpp - datetime! --------------------------------------===//
//
// A date, a time and an optional offset read one after the other; an offset
// begun and left unfinished; the leftover-token error of the parser itself;
// and the two templates with their nested blocks.
//
//===----------------------------------------------------------------------===//
#include "datetime.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "lib.hpp"
#include "peekable_tokens.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Macro;
using kairon_macros::PeekableTokens;
using kairon_macros::Span;
using kairon_macros::TokenStream;
using kairon_macros::TokenTree;
using kairon_macros::datetime::DateTime;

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

// `datetime::parse` on the lexed input.
kairon_macros::Expected<DateTime> parse_datetime(std::string_view input) {
  auto lexed = kairon_text_host::lex(input);
  EXPECT_TRUE(lexed) << input;
  if (!lexed) return kairon_macros::Error::message("does not lex");
  PeekableTokens tokens(std::move(lexed->stream));
  return kairon_macros::datetime::parse(tokens);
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

TEST(DatetimeMacro, ReadsADateATimeAndAnOptionalOffset) {
  const struct {
    std::string_view input;
    DateTime value;
  } cases[] = {
      {"2024-01-01 0:00", {{2024, 1}, {0, 0, 0, 0}, std::nullopt}},
      {"2024-01-01 0:00 UTC", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-01-01 0:00 utc", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-01-01 12:00 pm +1", {{2024, 1}, {12, 0, 0, 0}, {{1, 0, 0}}}},
      {"2024-01-01 12 am -0", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-075 9:30", {{2024, 75}, {9, 30, 0, 0}, std::nullopt}},
      {"2024-W 10-2 9:30", {{2024, 65}, {9, 30, 0, 0}, std::nullopt}},
      {"2024-03-15 9 am", {{2024, 75}, {9, 0, 0, 0}, std::nullopt}},
      {"2024-W 11-5 14:30:05.25 -5:30", {{2024, 75}, {14, 30, 5, 250'000'000}, {{-5, -30, 0}}}},
      {"-0044-03-15 11:59:59.5 pm +25:59:59",
       {{-44, 75}, {23, 59, 59, 500'000'000}, {{25, 59, 59}}}},
      {"2024-12-31 23:59:59.999_999_999 -25",
       {{2024, 366}, {23, 59, 59, 999'999'999}, {{-25, 0, 0}}}},
  };
  for (const auto& c : cases) {
    auto value = parse_datetime(c.input);
    ASSERT_TRUE(value) << c.input << ": " << value.error().to_string();
    EXPECT_EQ(*value, c.value) << c.input;
  }
}

TEST(DatetimeMacro, ReportsErrorsOfEachPartOnTheirTokens) {
  const Failure cases[] = {
      {"2024-13-01 0:00", "invalid component: month was 13", "     ^^"},
      {"2024-02-30 0:00", "invalid component: day was 30", "        ^^"},
      // `T` is no separator: it makes the day one suffixed literal.
      {"2024-01-01T00:00", "invalid component: day was 01T00", "        ^^^^^"},
      {"2024-01-01 24:00", "invalid component: hour was 24", "           ^^"},
      {"2024-01-01 0:30 pm +1", "invalid component: hour was 0", "           ^^^^^^^"},
      {"2024-01-01 0:00 +26", "invalid component: hour was 26", "                 ^^"},
      {"2024-01-01 0:00 +1:60", "invalid component: minute was 60", "                   ^^"},
      // Where the offset's sign belongs.
      {"2024-01-01 0:00 x", "unexpected token: x", "                ^"},
      {"2024-01-01 0:00 1", "unexpected token: 1", "                ^"},
      {"2024-01-01 0:00 Utc", "unexpected token: Utc", "                ^^^"},
      {"2024-01-01 5 pm:30", "unexpected token: :", "               ^"},
      // After a whole offset.
      {"2024-01-01 0:00 UTC x", "unexpected token: x", "                    ^"},
      {"2024-01-01 0:00 UTC UTC", "unexpected token: UTC", "                    ^^^"},
      {"2024-01-01 0:00 +1 +1", "unexpected token: +", "                   ^"},
      {"2024-01-01 0:00 -5:30:00 0", "unexpected token: 0", "                         ^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Datetime, c);
}

// Only an input that ends where the offset's sign would stand means "no
// offset"; an offset that is begun and not finished is reported.
TEST(DatetimeMacro, ReportsAnEndedInputOnTheInvocation) {
  for (std::string_view input :
       {"2024-01-01", "2024-01-01 12", "2024-01-01 0:00 +", "2024-01-01 0:00 -",
        "2024-01-01 0:00 +5:", "2024-01-01 0:00 -5:30:"}) {
    SCOPED_TRACE(std::string(input));
    const auto expansion = kairon_text_host::expand(Macro::Datetime, input);
    ASSERT_TRUE(expansion.is_error()) << expansion.text;
    EXPECT_EQ(expansion.text, "unexpected end of input");
    const auto lexed = kairon_text_host::lex(input);
    ASSERT_TRUE(lexed);
    EXPECT_EQ(expansion.error_range, lexed->map.lookup(Span::mixed_site()));
  }
}

TEST(DatetimeMacro, ParserItselfRejectsALeftoverToken) {
  auto lexed = kairon_text_host::lex("2024-01-01 0:00 UTC x y");
  ASSERT_TRUE(lexed);
  const Span x = lexed->stream[lexed->stream.size() - 2].span();
  PeekableTokens tokens(std::move(lexed->stream));
  const auto value = kairon_macros::datetime::parse(tokens);
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().kind(), kairon_macros::Error::Kind::TokenUnexpected);
  EXPECT_EQ(value.error().to_string(), "unexpected token: x");
  EXPECT_EQ(value.error().span_start(), x);
}

constexpr std::string_view kDateBlock =
    "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
    "__from_ordinal_date_unchecked ( i32:2024 , u16:1 , ) } ; DATE }";

TEST(DatetimeMacro, WritesAPrimitiveDateTimeAroundTheDateAndTimeBlocks) {
  const auto expansion = kairon_text_host::expand(Macro::Datetime, "2024-01-01 0:00");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  ASSERT_EQ(expansion.output.size(), 1u);
  EXPECT_EQ(dump(expansion.output),
            "{ const DATE_TIME : :: kairon :: PrimitiveDateTime = :: kairon :: PrimitiveDateTime "
            ":: new ( " +
                std::string(kDateBlock) +
                " , { const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
                "__from_hms_nanos_unchecked ( u8:0 , u8:0 , u8:0 , u32:0 , ) } ; TIME } , ) ; "
                "DATE_TIME }");
}

TEST(DatetimeMacro, WritesAnOffsetDateTimeThroughAssumeOffset) {
  const auto expansion = kairon_text_host::expand(Macro::Datetime, "2024-01-01 12:00 pm -1:30");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  ASSERT_EQ(expansion.output.size(), 1u);
  EXPECT_EQ(dump(expansion.output),
            "{ const DATE_TIME : :: kairon :: OffsetDateTime = :: kairon :: PrimitiveDateTime "
            ":: new ( " +
                std::string(kDateBlock) +
                " , { const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
                "__from_hms_nanos_unchecked ( u8:12 , u8:0 , u8:0 , u32:0 , ) } ; TIME } , ) "
                ". assume_offset ( { const OFFSET : :: kairon :: UtcOffset = unsafe { :: kairon "
                ":: UtcOffset :: __from_hms_unchecked ( i8:-1 , i8:-30 , i8:0 , ) } ; OFFSET } ) "
                "; DATE_TIME }");
}

}  // namespace
