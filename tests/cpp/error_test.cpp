//===- error_test.cpp - Error texts, spans and compile-error emission -----===//
//
// Every variant's message text; where each error starts and ends when spans
// are present, partly present or absent; and the exact eight trees of the
// `::core::compile_error!` invocation: kinds, spacing and which span each
// tree carries.
//
//===----------------------------------------------------------------------===//
#include "error.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "adt/internal_error.hpp"
#include "core_extra/error_tokens.hpp"
#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Delimiter;
using kairon_macros::Error;
using kairon_macros::Ident;
using kairon_macros::Literal;
using kairon_macros::LiteralKind;
using kairon_macros::Punct;
using kairon_macros::Spacing;
using kairon_macros::Span;
using kairon_macros::TokenStream;
using kairon_macros::TokenTree;
using kairon_macros::Vec;

// Two different handles, 3 and 7 past the first input handle, so a test that swaps start and end,
// or uses one for both, fails.
const Span kStart = Span::from_handle(Span::kFirstInputHandle + 3);
const Span kEnd = Span::from_handle(Span::kFirstInputHandle + 7);
// The expected span wherever an error has no start of its own, and for its end too when neither is
// given.
const Span kMixed = Span::mixed_site();

// The one tree of `text`. A tree is a view into the stream it was read
// from, so the lexed streams are kept until the test program ends.
TokenTree lex_one(std::string_view text) {
  static std::deque<TokenStream> lexed_streams;
  auto lexed = kairon_text_host::lex(text);
  if (!lexed || lexed->stream.size() != 1) {
    ADD_FAILURE() << "`" << text << "` is not one tree";
    return Punct('?', Spacing::Alone);
  }
  lexed_streams.push_back(std::move(lexed->stream));
  return trees(lexed_streams.back())[0];
}

struct TextCase {
  Error error;
  const char* text;
};

// Names and values go into the fixed phrases unchanged: the value `"1"` keeps its quotes and
// nothing is escaped at this stage. Escaping appears when the compile error is printed.
TEST(Error, TextOfEveryVariant) {
  const TextCase cases[] = {
      {Error::component_missing("sign"), "missing component: sign"},
      {Error::component_invalid("month or ordinal", "65536", kStart, kStart),
       "invalid component: month or ordinal was 65536"},
      // A number that does not parse shows the literal as written.
      {Error::component_invalid("year", "2020i32", kStart, kStart),
       "invalid component: year was 2020i32"},
      {Error::component_invalid("second", "\"1\"", kStart, kStart),
       "invalid component: second was \"1\""},
      {Error::string_expected(), "expected string literal"},
      {Error::token_unexpected(lex_one(",")), "unexpected token: ,"},
      {Error::token_unexpected(lex_one("W01")), "unexpected token: W01"},
      {Error::token_unexpected(lex_one("'x'")), "unexpected token: 'x'"},
      // A group shows as the host renders it.
      {Error::token_unexpected(lex_one("(2024-01 - 01)")), "unexpected token: (2024-01 - 01)"},
      {Error::input_ended(), "unexpected end of input"},
      {Error::message("invalid component name `yaer` at byte index 1", kStart),
       "invalid component name `yaer` at byte index 1"},
      {Error::message(""), ""},
      // An owned message is shown the same way as a fixed one.
      {Error::message(std::string("owned ") + "text", kStart), "owned text"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.error.to_string(), c.text);
}

// `what` is printed with a failed check, since the handles alone would not tell which row went
// wrong.
struct SpanCase {
  const char* what;
  Error error;
  Span start;
  Span end;
};

// The rows fix the fallback rule: a missing start becomes the mixed site, and a missing end
// becomes the start. So start only gives kStart twice, end only gives kMixed then kEnd, and
// neither gives kMixed twice.
TEST(Error, WhereEachErrorStartsAndEnds) {
  const TokenTree comma = lex_one(",");
  const SpanCase cases[] = {
      {"missing, no spans", Error::component_missing("sign"), kMixed, kMixed},
      {"missing, both", Error::component_missing("sign", kStart, kEnd), kStart, kEnd},
      {"invalid, both", Error::component_invalid("year", "1", kStart, kEnd), kStart, kEnd},
      {"invalid, start only", Error::component_invalid("year", "1", kStart, std::nullopt), kStart,
       kStart},
      {"invalid, end only", Error::component_invalid("year", "1", std::nullopt, kEnd), kMixed,
       kEnd},
      {"invalid, none", Error::component_invalid("year", "1", std::nullopt, std::nullopt), kMixed,
       kMixed},
      {"string expected, none", Error::string_expected(), kMixed, kMixed},
      {"string expected, one", Error::string_expected(kStart, kStart), kStart, kStart},
      {"token", Error::token_unexpected(comma), comma.span(), comma.span()},
      {"input ended", Error::input_ended(), kMixed, kMixed},
      {"message, start only", Error::message("m", kStart), kStart, kStart},
      {"message, both", Error::message("m", kStart, kEnd), kStart, kEnd},
      {"message, none", Error::message("m"), kMixed, kMixed},
  };
  for (const SpanCase& c : cases) {
    EXPECT_EQ(c.error.span_start(), c.start) << c.what;
    EXPECT_EQ(c.error.span_end(), c.end) << c.what;
  }
  // Without this the token row would prove little, because a comma carrying some default span
  // would equal itself just as well.
  EXPECT_GE(comma.span().handle(), Span::kFirstInputHandle);
}

// The error must hold its own text and span, so the tree sits in an optional that is emptied
// before the error is read. The lexed stream stays alive in lex_one, so this covers the tree's
// lifetime and not the stream's.
TEST(Error, TokenUnexpectedKeepsTheTokensTextAndSpan) {
  std::optional<TokenTree> tree = lex_one("x");
  const Span span = tree->span();
  const Error error = Error::token_unexpected(*tree);
  tree.reset();
  EXPECT_EQ(error.value(), "x");
  EXPECT_EQ(error.to_string(), "unexpected token: x");
  EXPECT_EQ(error.span_start(), span);
}

TEST(Error, CopiesKeepEverythingAndAMovedFromErrorIsAnInternalError) {
  Error original = Error::component_invalid("day", "32", kStart, kEnd);
  const Error copy = original;  // NOLINT: the copy is the point
  Error moved = std::move(original);
  // The cast gives both pointers the type `const Error*`. A braced list in a range-for needs one
  // common element type, and `&moved` alone is an `Error*`.
  for (const Error* error : {&copy, static_cast<const Error*>(&moved)}) {
    EXPECT_EQ(error->to_string(), "invalid component: day was 32");
    EXPECT_EQ(error->span_start(), kStart);
    EXPECT_EQ(error->span_end(), kEnd);
  }
  // NOLINTNEXTLINE(bugprone-use-after-move): what reading it does is the test
  EXPECT_THROW((void)original.to_string(), kairon_macros::InternalError);
  // Copy assignment onto an error that already holds a value; the component name must still be
  // readable afterwards.
  moved = copy;
  EXPECT_EQ(moved.name(), "day");
}

// Checks one punctuation tree of the invocation.
void expect_punct(const TokenTree& tree, char ch, Spacing spacing, Span span, int index) {
  // A failed ASSERT returns from this helper alone, so the caller goes on to check the remaining
  // trees. `index` counts from 1 and serves only the failure message.
  const auto* punct = tree.as_punct();
  ASSERT_NE(punct, nullptr) << "tree " << index;
  EXPECT_EQ(punct->as_char(), ch) << "tree " << index;
  EXPECT_EQ(punct->spacing(), spacing) << "tree " << index;
  EXPECT_EQ(punct->span(), span) << "tree " << index;
}

void expect_ident(const TokenTree& tree, const char* name, Span span, int index) {
  const auto* ident = tree.as_ident();
  ASSERT_NE(ident, nullptr) << "tree " << index;
  EXPECT_EQ(ident->text(), name) << "tree " << index;
  EXPECT_EQ(ident->span(), span) << "tree " << index;
}

// The invocation of `error`, tree by tree, placed on `start` and `end`:
// the locations of those spans, resolved at the mixed site (so that `::core`
// resolves in every edition).
void expect_compile_error(const Error& error, Span start_location, Span end_location) {
  const Span start = start_location.resolved_at_mixed_site();
  const Span end = end_location.resolved_at_mixed_site();
  EXPECT_EQ(start.location(), start_location);
  EXPECT_EQ(end.location(), end_location);
  const TokenStream stream = to_compile_error(error);
  ASSERT_EQ(stream.size(), 8u);
  const Vec<TokenTree> out = trees(stream);
  expect_punct(out[0], ':', Spacing::Joint, start, 1);
  expect_punct(out[1], ':', Spacing::Alone, start, 2);
  expect_ident(out[2], "core", start, 3);
  expect_punct(out[3], ':', Spacing::Joint, start, 4);
  expect_punct(out[4], ':', Spacing::Alone, start, 5);
  expect_ident(out[5], "compile_error", start, 6);
  expect_punct(out[6], '!', Spacing::Alone, start, 7);
  const auto* group = out[7].as_group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->delimiter(), Delimiter::Parenthesis);
  EXPECT_EQ(group->span(), end);
  ASSERT_EQ(group->stream().size(), 1u);
  const Vec<TokenTree> content = trees(group->stream());
  const auto* literal = content[0].as_literal();
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->kind(), LiteralKind::String);
  EXPECT_EQ(literal->data(), error.to_string());
  EXPECT_EQ(literal->span(), end);
}

TEST(Error, CompileErrorIsEightTreesOnTheErrorsSpans) {
  const TokenTree token = lex_one("x");
  expect_compile_error(Error::component_invalid("day", "32", kStart, kEnd), kStart, kEnd);
  expect_compile_error(Error::component_invalid("day", "32", kStart, std::nullopt), kStart, kStart);
  expect_compile_error(Error::component_missing("sign"), kMixed, kMixed);
  expect_compile_error(Error::string_expected(), kMixed, kMixed);
  expect_compile_error(Error::token_unexpected(token), token.span(), token.span());
  expect_compile_error(Error::input_ended(), kMixed, kMixed);
  // The end is passed as the start here: the spans must come out in the order given, not sorted by
  // position.
  expect_compile_error(Error::message("m", kEnd, kStart), kEnd, kStart);
}

TEST(Error, CompileErrorReadsAsSourceWithTheTextEscaped) {
  const Error error = Error::component_invalid("second", "\"a\\b\"", kStart, kStart);
  EXPECT_EQ(kairon_text_host::print(to_compile_error(error)),
            R"(:: core :: compile_error ! ("invalid component: second was \"a\\b\""))");
}

// A fixed text can only be made from a literal, so it cannot outlive the
// characters it shows.
static_assert(std::is_constructible_v<kairon_macros::StaticText, const char (&)[4]>);
// These three can refer to characters built at run time. Such text goes through the owned form
// instead, as the `std::string` message in TextOfEveryVariant does.
static_assert(!std::is_constructible_v<kairon_macros::StaticText, const char*>);
static_assert(!std::is_constructible_v<kairon_macros::StaticText, std::string>);
static_assert(!std::is_constructible_v<kairon_macros::StaticText, std::string_view>);

TEST(Expected, VoidFormIsSuccessOrOneError) {
  const kairon_macros::Expected<void> success;
  EXPECT_TRUE(success);
  // An Error converts implicitly to a failed result, so a function can simply return one. A
  // default-constructed result is success.
  kairon_macros::Expected<void> failure = Error::input_ended();
  ASSERT_FALSE(failure);
  // Taken from an rvalue, so the error may be moved out; `failure` is not read after this.
  const Error error = std::move(failure).error();
  EXPECT_EQ(error.kind(), Error::Kind::InputEnded);
}

TEST(Error, WithSpanReplacesOnlyTheSpan) {
  const TokenTree moved = kairon_macros::with_span(Literal::u8_unsuffixed(7), kEnd);
  EXPECT_EQ(moved.span(), kEnd);
  EXPECT_EQ(kairon_text_host::print(moved), "7");
  const TokenTree ident = kairon_macros::with_span(Ident("x", kStart), kEnd);
  EXPECT_EQ(ident.span(), kEnd);
  EXPECT_EQ(ident.text(), "x");
}

}  // namespace
