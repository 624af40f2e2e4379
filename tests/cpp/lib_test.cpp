//===- lib_test.cpp - The entry points and the value-macro driver ---------===//
//
// What the driver adds to a parser: a leftover tree after a complete value
// is reported (only the first), a failing parser's error wins over any
// leftover, a whole-input group is one unexpected token, and success is a
// single brace group. Each macro is reached through `expand` and fails on
// empty input with one compile error on the whole invocation.
//
//===----------------------------------------------------------------------===//
#include "lib.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core_extra/host/token_trees.hpp"
#include "core_extra/lib_entry.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;

struct DriverCase {
  Macro which;
  const char* input;
  const char* message;
  const char* range;
};

TEST(ValueMacroDriver, LeftoverTokensAndParserErrors) {
  const DriverCase cases[] = {
      // One leftover tree, on its own span.
      {Macro::Date, "2024-01-01 x", "unexpected token: x", "1:12-1:13"},
      {Macro::Date, "2024-01-01,", "unexpected token: ,", "1:11-1:12"},
      {Macro::Date, "2024-01-01 (x, y)", "unexpected token: (x, y)", "1:12-1:18"},
      {Macro::Date, "2024-075 \"s\"", "unexpected token: \"s\"", "1:10-1:13"},
      // Only the first of several.
      {Macro::Date, "2024-01-01 x y z", "unexpected token: x", "1:12-1:13"},
      {Macro::Date, "2024-01-01\n  ; ; ;", "unexpected token: ;", "2:3-2:4"},
      // A failing parser's error, whatever follows.
      {Macro::Date, "2024-13-01 x y", "invalid component: month was 13", "1:6-1:8"},
      {Macro::Date, "2024 x -01-01", "unexpected token: x", "1:6-1:7"},
      // The whole input in a group: the group is one unexpected token.
      {Macro::Date, "(2024-01-01)", "unexpected token: (2024-01-01)", "1:1-1:13"},
      {Macro::Date, "{2024-01-01}", "unexpected token: { 2024-01-01 }", "1:1-1:13"},
      {Macro::Date, "[2024-01-01]", "unexpected token: [2024-01-01]", "1:1-1:13"},
      // The other value macros share the driver.
      {Macro::Time, "12:00 x", "unexpected token: x", "1:7-1:8"},
      {Macro::Offset, "+1 x y", "unexpected token: x", "1:4-1:5"},
      {Macro::Offset, "UTC UTC", "unexpected token: UTC", "1:5-1:8"},
  };
  for (const DriverCase& c : cases) {
    const auto expansion = kairon_text_host::expand(c.which, c.input);
    ASSERT_TRUE(expansion.is_error()) << c.input << " gave " << expansion.text;
    EXPECT_EQ(expansion.text, c.message) << c.input;
    EXPECT_EQ(range_text(*expansion.error_range), c.range) << c.input;
    EXPECT_EQ(expansion.output.size(), 8u) << c.input;
  }
}

TEST(ValueMacroDriver, SuccessIsOneBraceGroup) {
  const std::pair<Macro, const char*> cases[] = {
      {Macro::Date, "2024-01-01"},
      {Macro::Time, "12:00"},
      {Macro::Offset, "UTC"},
      {Macro::Datetime, "2024-01-01 12:00"},
  };
  for (const auto& [which, input] : cases) {
    const auto expansion = kairon_text_host::expand(which, input);
    ASSERT_FALSE(expansion.is_error()) << input << ": " << expansion.text;
    ASSERT_EQ(expansion.output.size(), 1u) << input;
    const Vec<TokenTree> output = trees(expansion.output);
    const auto* group = output[0].as_group();
    ASSERT_NE(group, nullptr) << input;
    EXPECT_EQ(group->delimiter(), Delimiter::Brace) << input;
    EXPECT_FALSE(group->stream().empty()) << input;
  }
}

TEST(EntryPoints, ExpandDispatchesToEachMacro) {
  const std::pair<Macro, TokenStream (*)(TokenStream)> entries[] = {
      {Macro::Date, kairon_macros::entry::date},
      {Macro::Datetime, kairon_macros::entry::datetime},
      {Macro::Offset, kairon_macros::entry::offset},
      {Macro::Time, kairon_macros::entry::time},
      {Macro::FormatDescription, kairon_macros::entry::format_description},
  };
  const char* inputs[] = {"2024-01-01", "2024-01-01 0:00 UTC", "+1:30",
                          "23:59:59.5", "\"[year]-[month]\"",  "x"};
  for (const auto& [which, entry] : entries) {
    for (const char* input : inputs) {
      auto lexed = kairon_text_host::lex(input);
      ASSERT_TRUE(lexed);
      const TokenStream via_expand = kairon_macros::expand(which, lexed->stream);
      const TokenStream via_entry = entry(lexed->stream);
      EXPECT_EQ(kairon_text_host::print(via_expand), kairon_text_host::print(via_entry))
          << "macro " << static_cast<int>(which) << ", input " << input;
    }
  }
}

TEST(EntryPoints, EmptyInputIsOneErrorOnTheInvocation) {
  const std::pair<Macro, const char*> cases[] = {
      {Macro::Date, "unexpected end of input"},
      {Macro::Datetime, "unexpected end of input"},
      {Macro::Offset, "missing component: sign"},
      {Macro::Time, "unexpected end of input"},
      {Macro::FormatDescription, "expected string literal"},
  };
  for (const auto& [which, message] : cases) {
    const auto expansion = kairon_text_host::expand(which, "  ");
    ASSERT_TRUE(expansion.is_error()) << message << " expected, got " << expansion.text;
    EXPECT_EQ(expansion.text, message);
    // The mixed-site span, that is the whole invocation.
    EXPECT_EQ(range_text(*expansion.error_range), "1:1-1:3") << message;
  }
}

}  // namespace
