//===- format_description_driver_test.cpp - format_description! end to end -===//
//
// The macro on source text through the text host: the version argument and
// each of its failures with the exact range reported, the string literal
// that must follow it, the emitted constant (as text and as tokens, for the
// conventions that text cannot show), and pipeline errors placed on the
// whole literal, the first one in pipeline order.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core_extra/host/token_trees.hpp"
#include "host/token.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;

// Spacing is part of the expected text: braces are padded with a space inside, square brackets are
// not, and the pairs `::` and `'_` are written without a gap. The string stops right after the
// list's opening bracket, so expected items are appended with no separator.
const std::string kHead =
    "{ const DESCRIPTION : & [:: kairon :: format_description :: BorrowedFormatItem < '_ >] = & [";
// Begins with the closing bracket, so that `kHead + kTail` is the complete text for a description
// without items. After a non-empty list it directly follows the comma of the last item.
const std::string kTail = "] ; DESCRIPTION }";
// Ends in `:: ` so that a variant name such as `Literal` or `Optional` can be appended directly.
const std::string kItem = ":: kairon :: format_description :: BorrowedFormatItem :: ";

// Expands `input` and returns the emitted text. A failure is recorded with EXPECT, because gtest's
// ASSERT macros cannot return from a function that has a result. The caller then goes on with
// whatever text came back, so its own comparison may fail as well.
std::string expand_ok(std::string_view input) {
  const auto expansion = kairon_text_host::expand(Macro::FormatDescription, input);
  EXPECT_FALSE(expansion.is_error()) << input << ": " << expansion.text;
  return expansion.text;
}

// One test body shared by the three tables below. Each row gives the input, the exact message and
// a line of carets placed under the input. In `version = 3, "x"` the `3` is at offset 10, so its
// row has ten spaces and one caret.
class DriverFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(DriverFailures, ReportThisMessageOnThisRange) {
  expect_failure(Macro::FormatDescription, GetParam());
}

// A span-less error falls back to the mixed-site span: the whole input.
const Failure kVersionFailures[] = {
    {R"(version = 3, "x")", "invalid format description version", "          ^"},
    {R"(version = 0, "x")", "invalid format description version", "          ^"},
    {R"(version = 1u8, "x")", "invalid format description version", "          ^^^"},
    {R"(version = 02, "x")", "invalid format description version", "          ^^"},
    {R"(version = 2.0, "x")", "invalid format description version", "          ^^^"},
    {R"(version = 0x2, "x")", "invalid format description version", "          ^^^"},
    {R"(version = "2", "x")", "invalid format description version", "          ^^^"},
    {R"(version = -1, "x")", "expected 1 or 2", "          ^"},
    {R"(version 2, "x")", "expected `=`", "        ^"},
    {R"(version: 2, "x")", "expected `=`", "       ^"},
    {R"(version)", "expected `=`", "^^^^^^^"},
    {R"(version = x, "x")", "expected 1 or 2", "          ^"},
    {R"(version = (2), "x")", "expected 1 or 2", "          ^^^"},
    {R"(version == 2, "x")", "expected 1 or 2", "         ^"},
    {R"(version =)", "expected 1 or 2", "^^^^^^^^^"},
    {R"(version = 2 "x")", R"(unexpected token: "x")", "            ^^^"},
    {R"(version = 2; "x")", "unexpected token: ;", "           ^"},
    {R"(version = 2)", "unexpected end of input", "^^^^^^^^^^^"},
    // Only the plain identifier is the keyword.
    {R"(r#version = 2, "x")", "unexpected token: =", "          ^"},
    {R"(Version = 2, "x")", "unexpected token: =", "        ^"},
};

// The rows separate two messages. A literal that is not exactly `1` or `2` is an invalid version,
// even when its value would fit, as with `02`, `0x2` or `1u8`. A token that is no literal gives
// "expected 1 or 2", which is why `-1` is marked on the minus sign alone. In `==` the first sign
// is accepted and the second, at offset 9, is the one reported.
INSTANTIATE_TEST_SUITE_P(VersionArgument, DriverFailures, ::testing::ValuesIn(kVersionFailures));

// Covers what stands where the literal belongs and what follows it. A parenthesised string is
// refused as one group, so the carets span both parentheses. After `version = 2,` no token is left
// to point at, and all twelve characters are marked.
const Failure kLiteralFailures[] = {
    {R"("[year]",)", "unexpected token: ,", "        ^"},
    {R"("a" "b")", R"(unexpected token: "b")", "    ^^^"},
    {R"(1)", "expected string literal", "^"},
    {R"('a')", "expected string literal", "^^^"},
    {R"(year)", "expected string literal", "^^^^"},
    {R"(("[year]"))", "expected string literal", "^^^^^^^^^^"},
    {R"(version = 2,)", "expected string literal", "^^^^^^^^^^^^"},
    {R"(version = 1, 2)", "expected string literal", "             ^"},
};

INSTANTIATE_TEST_SUITE_P(StringLiteral, DriverFailures, ::testing::ValuesIn(kLiteralFailures));

// Every error of the compiler is on the whole string literal.
const Failure kPipelineFailures[] = {
    {R"("[year")", "unclosed bracket", "^^^^^^^"},
    {R"(version = 2, "[bogus]")", "invalid component", "             ^^^^^^^^^"},
    {R"(version = 1, "[day padding:x]")", "invalid modifier value",
     "             ^^^^^^^^^^^^^^^^^"},
    {R"(b"[ignore]")", "missing required modifier", "^^^^^^^^^^^"},
    {R"(r#"[optional [[year]]]"#)", "unexpected literal in a nested format description",
     "^^^^^^^^^^^^^^^^^^^^^^^^"},
    {R"(version = 2, "a\\b")", "invalid escape sequence", "             ^^^^^^"},
    {R"(version = 2, "\\")", "unexpected end of input", "             ^^^^"},
    // Version 1 has no backslash escape: `\[` is a backslash, then a bracket.
    {R"("\\[")", "expected component name", "^^^^^"},
    // Validation of the first item stops the run before the second item's
    // lexer error is reached.
    {R"(version = 2, "[bogus]\\x")", "invalid component", "             ^^^^^^^^^^^^"},
    {R"(version = 2, "[day padding:x][year\\x]")", "invalid modifier value",
     "             ^^^^^^^^^^^^^^^^^^^^^^^^^^"},
    // A parse error of the first item comes before validating it.
    {R"(version = 2, "[bogus repr]")", "modifier must be of the form `key:value`",
     "             ^^^^^^^^^^^^^^"},
};

// After `version = 2, ` the literal starts at offset 13, hence the thirteen spaces. The carets
// also cover a prefix, the quotes and any `#`, so `b"[ignore]"` needs eleven. Rows without a
// version follow the version 1 rules: in `[optional [[year]]]` the `[[` pair does not raise the
// depth, the first `]` brings it back to 0, and the remaining `]]` turns into the unexpected
// literal.
INSTANTIATE_TEST_SUITE_P(Pipeline, DriverFailures, ::testing::ValuesIn(kPipelineFailures));

// An empty input has no character to put a caret under, so only the message is checked here.
TEST(DriverInput, NothingAtAllIsNotAStringLiteral) {
  const auto expansion = kairon_text_host::expand(Macro::FormatDescription, "");
  ASSERT_TRUE(expansion.is_error());
  EXPECT_EQ(expansion.text, "expected string literal");
}

TEST(DriverOutput, AnEmptyDescriptionIsAnEmptySlice) {
  EXPECT_EQ(expand_ok(R"("")"), kHead + kTail);
  EXPECT_EQ(expand_ok(R"(version = 2, "")"), kHead + kTail);
}

// The description gives two top-level items, and the last one also has its comma before the
// closing bracket. The item inside the optional is written as a reference with no comma of its
// own. As a single item it is not wrapped in a compound either.
TEST(DriverOutput, EveryItemIsFollowedByAComma) {
  EXPECT_EQ(expand_ok(R"("a[optional [b]]")"), kHead + kItem + "Literal { 0 : b\"a\" } , " + kItem +
                                                   "Optional { 0 : & " + kItem +
                                                   "Literal { 0 : b\"b\" } } ," + kTail);
}

// The output without a version serves as the reference for both explicit versions. Only its head
// and the `Year` call are checked by text; the equalities then carry the rest.
TEST(DriverOutput, TheVersionArgumentSelectsTheRulesNotTheShape) {
  const std::string none = expand_ok(R"("[year]")");
  EXPECT_EQ(none.substr(0, kHead.size()), kHead);
  EXPECT_NE(none.find(":: Component :: Year ("), std::string::npos);
  EXPECT_EQ(expand_ok(R"(version = 1, "[year]")"), none);
  EXPECT_EQ(expand_ok(R"(version = 2, "[year]")"), none);

  // `\[` is an escape in version 2 only; `[[` in version 1 only.
  EXPECT_EQ(expand_ok(R"(version = 2, "\\[")"), kHead + kItem + "Literal { 0 : b\"[\" } ," + kTail);
  // In version 1 the lexer reports `[[` as two opening brackets, yet the result is a single
  // literal holding one `[`.
  EXPECT_EQ(expand_ok(R"(version = 1, "[[")"), kHead + kItem + "Literal { 0 : b\"[\" } ," + kTail);
}

TEST(DriverOutput, EveryStringLiteralKindWorks) {
  const std::string plain = expand_ok(R"("[year] [day]")");
  for (const std::string_view input :
       {R"(b"[year] [day]")", R"(r"[year] [day]")", R"(br#"[year] [day]"#)", R"("[year]\x20[day]")",
        R"("[year]\u{20}[day]")", R"("[year] [day]"suffix)"}) {
    EXPECT_EQ(expand_ok(input), plain) << input;
  }
}

TEST(DriverOutput, AByteStringNeedNotBeUtf8) {
  const std::string text = expand_ok(R"(b"\xff[day]")");
  // Finding the text exactly at `kHead.size()` shows that the literal is the first item, with the
  // component right behind it. If the text is absent, `find` returns `npos` and the check fails
  // too.
  EXPECT_EQ(text.find(kItem + "Literal { 0 : b\"\\xff\" } , " + kItem + "Component"), kHead.size());
}

// The conventions of generated code, over a stream and all its groups.
void expect_conventions(const TokenStream& output) {
  const Vec<TokenTree> stream = trees(output);
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const TokenTree& tree = stream[i];
    if (const auto* ident = tree.as_ident()) {
      EXPECT_EQ(ident->span(), Span::mixed_site()) << ident->text();
    } else if (const auto* punct = tree.as_punct()) {
      EXPECT_EQ(punct->span(), Span::host_default()) << punct->as_char();
      // A joint mark is accepted in two places only: the apostrophe of a lifetime and the first
      // colon of `::`. Any other joint punctuation fails the test.
      if (punct->spacing() == Spacing::Joint) {
        // Guards the access to `i + 1`. A failed ASSERT leaves only this call of the helper, so
        // the callers further up continue with their remaining trees.
        ASSERT_LT(i + 1, stream.size());
        if (punct->as_char() == '\'') {
          // A lifetime: the apostrophe glued to its name.
          const auto* name = stream[i + 1].as_ident();
          ASSERT_NE(name, nullptr);
          EXPECT_EQ(name->text(), "_");
        } else {
          ASSERT_EQ(punct->as_char(), ':') << "joint mark at " << i;
          const auto* second = stream[i + 1].as_punct();
          ASSERT_NE(second, nullptr);
          EXPECT_EQ(second->as_char(), ':');
          EXPECT_EQ(second->spacing(), Spacing::Alone);
          // Steps over the second colon, which was just checked as the end of the pair. The loop's
          // own increment then moves on to the tree after `::`.
          ++i;
        }
      }
    } else if (const auto* group = tree.as_group()) {
      EXPECT_EQ(group->span(), Span::host_default());
      // Groups are single trees in their parent stream, so their contents are reached only through
      // this recursion.
      expect_conventions(group->stream());
    } else {
      EXPECT_EQ(tree.as_literal()->span(), Span::host_default());
    }
  }
}

// The input is chosen to give nested groups: a `first` with a component and a literal as
// alternatives, then a component with a modifier. The spans and spacing are checked over the whole
// tree, the shape only for the outer levels.
TEST(DriverOutput, TheConstantFollowsTheConventionsOfGeneratedCode) {
  const auto expansion = kairon_text_host::expand(
      Macro::FormatDescription, R"(version = 2, "[first [[ignore count:3]] [a]][hour repr:12]")");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  ASSERT_EQ(expansion.output.size(), 1u);
  const Vec<TokenTree> output = trees(expansion.output);
  const auto* block = output[0].as_group();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->delimiter(), Delimiter::Brace);
  expect_conventions(expansion.output);

  // const DESCRIPTION : & [type] = & [items] ; DESCRIPTION
  const Vec<TokenTree> body = trees(block->stream());
  // Each bracket group counts as one tree whatever it holds, so the length stays ten for any
  // description.
  ASSERT_EQ(body.size(), 10u);
  EXPECT_EQ(body[0].as_ident()->text(), "const");
  EXPECT_EQ(body[1].as_ident()->text(), "DESCRIPTION");
  EXPECT_EQ(body[2].as_punct()->as_char(), ':');
  EXPECT_EQ(body[2].as_punct()->spacing(), Spacing::Alone);
  EXPECT_EQ(body[3].as_punct()->as_char(), '&');
  ASSERT_NE(body[4].as_group(), nullptr);
  EXPECT_EQ(body[4].as_group()->delimiter(), Delimiter::Bracket);
  const Vec<TokenTree> type = trees(body[4].as_group()->stream());
  // Three `::` give six marks and the path has three names, which makes nine trees. `<`, the
  // apostrophe, `_` and `>` bring the total to thirteen and put the apostrophe at index 10.
  ASSERT_EQ(type.size(), 13u);
  EXPECT_EQ(type[10].as_punct()->as_char(), '\'');
  EXPECT_EQ(type[10].as_punct()->spacing(), Spacing::Joint);
  EXPECT_EQ(type[11].as_ident()->text(), "_");
  EXPECT_EQ(type[12].as_punct()->as_char(), '>');
  EXPECT_EQ(type[12].as_punct()->spacing(), Spacing::Alone);
  EXPECT_EQ(body[5].as_punct()->as_char(), '=');
  EXPECT_EQ(body[6].as_punct()->as_char(), '&');
  ASSERT_NE(body[7].as_group(), nullptr);
  EXPECT_EQ(body[7].as_group()->delimiter(), Delimiter::Bracket);
  EXPECT_EQ(body[8].as_punct()->as_char(), ';');
  // No semicolon follows this name, so in Rust it is the value of the block.
  EXPECT_EQ(body[9].as_ident()->text(), "DESCRIPTION");

  // Two items, each followed by its comma.
  const Vec<TokenTree> items = trees(body[7].as_group()->stream());
  std::size_t commas = 0;
  for (const TokenTree& tree : items) {
    // Only commas at this level are counted. Those inside the nested groups belong to their own
    // streams and are not visited.
    if (const auto* punct = tree.as_punct(); punct != nullptr && punct->as_char() == ',') ++commas;
  }
  EXPECT_EQ(commas, 2u);
  ASSERT_NE(items[items.size() - 1].as_punct(), nullptr);
  EXPECT_EQ(items[items.size() - 1].as_punct()->as_char(), ',');
}

// Each round opens two brackets, 10000 in all and far above the limit of 255, and none is closed.
// The test expects an ordinary error at that depth.
TEST(DriverDepth, DeepNestingIsOneErrorOnTheLiteral) {
  std::string description;
  for (int i = 0; i < 5000; ++i) description += "[optional [";
  const std::string input = "version = 2, \"" + description + "\"";
  const auto expansion = kairon_text_host::expand(Macro::FormatDescription, input);
  ASSERT_TRUE(expansion.is_error());
  EXPECT_EQ(expansion.text, "too deeply nested: more than 255 unclosed opening brackets");
  // Columns count from 1 and the end is exclusive. `version = 2, ` takes 13 characters, so the
  // literal starts in column 14 and ends at the input's length plus one.
  const kairon_text_host::SourceRange literal{{1, 14},
                                              {1, static_cast<std::uint32_t>(input.size() + 1)}};
  EXPECT_EQ(*expansion.error_range, literal);
}

// The 127 rounds open 254 brackets and `[day]` opens one more, which is exactly the 255 allowed.
// One further level would cross the limit.
TEST(DriverDepth, TheDeepestNestingIsWrittenOut) {
  std::string description;
  for (int i = 0; i < 127; ++i) description += "[optional [";
  description += "[day]";
  for (int i = 0; i < 127; ++i) description += "]]";
  const std::string text = expand_ok("version = 2, \"" + description + "\"");
  std::size_t optionals = 0;
  for (std::size_t at = text.find("Optional {"); at != std::string::npos;
       at = text.find("Optional {", at + 1)) {
    ++optionals;
  }
  EXPECT_EQ(optionals, 127u);
}

}  // namespace
