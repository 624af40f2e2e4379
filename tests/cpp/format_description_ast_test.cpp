//===- format_description_ast_test.cpp - Format description syntax trees --===//
//
// The parser in both versions: each case is a description and the whole
// top-level sequence it gives, items written as a compact tree (`'text'`
// literal, `[[` escaped bracket, `name(key=value,...)` component,
// `optional{...}`, `first{[...][...]}`) and an error as `error: message`.
// The sequence must stop at its first error. Then the ranges of names, keys
// and values, and the nesting limit.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "format_description/ast.hpp"
#include "format_description/base.hpp"
#include "format_description/lexer.hpp"
#include "host/token.hpp"
#include "test_support.hpp"

namespace {

namespace fd = kairon_macros::format_description;
namespace ast = fd::ast;
using fd::FormatDescriptionVersion;
using namespace kairon_macros::test_support;

const kairon_macros::Span kLiteralSpan = kairon_macros::Span::from_handle(4);

std::string dump(const ast::Item& item);

std::string dump(const kairon_macros::Vec<ast::Item>& items) {
  std::string out;
  for (const ast::Item& item : items) {
    if (!out.empty()) out += ' ';
    out += dump(item);
  }
  return out;
}

std::string dump(const ast::Item& item) {
  if (const auto* literal = item.as_literal()) {
    std::string out = "'";
    out += literal->value.value;
    return out += '\'';
  }
  if (item.as_escaped_bracket() != nullptr) return "[[";
  if (const auto* component = item.as_component()) {
    std::string out(component->name.value);
    if (component->modifiers.empty()) return out;
    out += '(';
    for (std::size_t i = 0; i < component->modifiers.size(); ++i) {
      if (i > 0) out += ',';
      out += component->modifiers[i].key.value;
      out += '=';
      out += component->modifiers[i].value.value;
    }
    return out + ')';
  }
  if (const auto* optional = item.as_optional()) {
    std::string out = "optional{";
    out += dump(optional->nested_format_description.items);
    return out += '}';
  }
  const auto& first = *item.as_first();
  std::string out = "first{";
  for (const ast::NestedFormatDescription& nested : first.nested_format_descriptions) {
    out += '[';
    out += dump(nested.items);
    out += ']';
  }
  return out + "}";
}

// The whole top-level sequence, one entry per result.
template <FormatDescriptionVersion V>
std::vector<std::string> parse_all(std::string_view bytes) {
  auto lexed = fd::lexer::lex(V, bytes, kLiteralSpan);
  auto items = ast::parse(lexed);
  std::vector<std::string> out;
  while (auto result = items.next()) {
    if (!*result) {
      EXPECT_EQ(result->error().proc_span(), kLiteralSpan);
      out.push_back("error: " + std::string(result->error().message()));
      // Nothing is read after the first error.
      EXPECT_FALSE(items.next());
      break;
    }
    out.push_back(dump(result->value()));
  }
  return out;
}

struct ParseCase {
  std::string input;
  std::vector<std::string> items;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << printable(c.input) << '"'; }

const std::string kName = "error: expected component name";
const std::string kForm = "error: modifier must be of the form `key:value`";
const std::string kKey = "error: expected modifier key";
const std::string kValue = "error: expected modifier value";
const std::string kUnclosed = "error: unclosed bracket";
const std::string kOpening = "error: expected opening bracket";

// Rules that both versions share.
const std::vector<ParseCase> kCommonCases = {
    {"", {}},
    {"a", {"'a'"}},
    {"[year]", {"year"}},
    {"[ year]", {"year"}},
    {"[year ]", {"year"}},
    {"[\t year \n]", {"year"}},
    {"a[year]b", {"'a'", "year", "'b'"}},
    {"[day][month]", {"day", "month"}},
    {"[year repr:full padding:zero]", {"year(repr=full,padding=zero)"}},
    {"[year  repr:full   ]", {"year(repr=full)"}},
    {"[year a:b:c]", {"year(a=b:c)"}},
    {"[year a::]", {"year(a=:)"}},
    // The vocabulary is not checked here.
    {"[bogus x:y]", {"bogus(x=y)"}},
    {"[]", {kName}},
    {"[ ]", {kName}},
    {"[", {kName}},
    {"[year]x[", {"year", "'x'", kName}},
    {"[year repr=full]", {kForm}},
    {"[year [x]]", {kForm}},
    {"[year repr:full padding]", {kForm}},
    {"[year :full]", {kKey}},
    {"[year :]", {kKey}},
    {"[year repr:]", {kValue}},
    {"[year repr: full]", {kValue}},
    {"[year repr:full", {kUnclosed}},
    {"[year ", {kUnclosed}},
    {"[year[x]]", {kUnclosed}},
    {"[optional [x]]", {"optional{'x'}"}},
    {"[optional [ - ]]", {"optional{' ' '-' ' '}"}},
    {"[optional [x] ]", {"optional{'x'}"}},
    {"[optional []]", {"optional{}"}},
    {"[ optional [x]]", {"optional{'x'}"}},
    {"[optional [a[day]b]]", {"optional{'a' day 'b'}"}},
    {"[optional]", {"error: expected whitespace after `optional`"}},
    {"[optional[x]]", {"error: expected whitespace after `optional`"}},
    {"[optional x]", {kOpening}},
    {"[optional ]", {kOpening}},
    {"[optional [x] [y]]", {kUnclosed}},
    {"[optional [x]", {kUnclosed}},
    {"[optional [x", {kUnclosed}},
    {"[optional [", {kUnclosed}},
    // Not the keyword: a component, failing at its "modifier".
    {"[Optional [x]]", {kForm}},
    {"[FIRST [x]]", {kForm}},
    {"[first [a] [b]]", {"first{['a']['b']}"}},
    {"[first [a][b]]", {"first{['a']['b']}"}},
    {"[first [a]\n[b c] ]", {"first{['a']['b' ' ' 'c']}"}},
    {"[first ]", {"first{}"}},
    {"[first [] []]", {"first{[][]}"}},
    {"[first]", {"error: expected whitespace after `first`"}},
    {"[first x]", {kUnclosed}},
    {"[first [a] x]", {kUnclosed}},
    {"[first [a]", {kUnclosed}},
    {"[first [a", {kUnclosed}},
    // The first error inside a nested description is the result.
    {"[first [a] [[]]]", {kName}},
};

class ParserCommon : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserCommon, BothVersionsGiveTheseItems) {
  EXPECT_EQ(parse_all<V1>(GetParam().input), GetParam().items);
  EXPECT_EQ(parse_all<V2>(GetParam().input), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Trees, ParserCommon, ::testing::ValuesIn(kCommonCases));

const std::vector<ParseCase> kVersion1Cases = {
    {"[[", {"[["}},
    {"a[[b", {"'a'", "[[", "'b'"}},
    {"[[year]", {"[[", "'year]'"}},
    {"[[[year]", {"[[", "year"}},
    {"\\[year]", {"'\\'", "year"}},
    {"[optional [a[[b]]", {"optional{'a' [[ 'b'}"}},
    // A pair opening a nested description leaves the final brackets to be
    // lexed as literal text, which the nested reader refuses.
    {"[optional [[year]]]", {"error: unexpected literal in a nested format description"}},
    {"[first [[a]] [b]]", {"error: unexpected literal in a nested format description"}},
    {"[optional [[optional [x]]]]", {"error: unexpected literal in a nested format description"}},
    {"[optional [[year] x", {"error: unexpected literal in a nested format description"}},
    // A backslash is text, and ends a part inside brackets.
    {"[year\\x]", {kUnclosed}},
    {"[year a:\\b]", {kValue}},
};

class ParserVersion1 : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserVersion1, GivesTheseItems) {
  EXPECT_EQ(parse_all<V1>(GetParam().input), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Trees, ParserVersion1, ::testing::ValuesIn(kVersion1Cases));

const std::vector<ParseCase> kVersion2Cases = {
    {"[[", {kName}},
    {"[[year]]", {kName}},
    {"\\[year\\]", {"'['", "'year'", "']'"}},
    {"a\\\\b", {"'a'", "'\\'", "'b'"}},
    {"[optional [[year]]]", {"optional{year}"}},
    {"[optional [[year] x]]", {"optional{year ' ' 'x'}"}},
    {"[optional [[optional [x]]]]", {"optional{optional{'x'}}"}},
    {"[optional [[year] x", {kUnclosed}},
    {"[optional [\\[]]", {"optional{'['}"}},
    {"[first [[year repr]]]", {kForm}},
    // Where the parser expects a particular token, its own message wins
    // over the lexer's.
    {"[year\\x]", {kUnclosed}},
    {"[year \\x]", {kUnclosed}},
    {"[\\x]", {kName}},
    // A lexer error taken at the start of an item is the result.
    {"ab\\x", {"'ab'", "error: invalid escape sequence"}},
    {"[year]\\", {"year", "error: unexpected end of input"}},
    {"[optional [\\x]]", {"error: invalid escape sequence"}},
    // The parser never joins tokens: an escape splits a part.
    {"[year \\[a:b]", {kForm}},
    {"[ye\\[ar]", {kUnclosed}},
};

class ParserVersion2 : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserVersion2, GivesTheseItems) {
  EXPECT_EQ(parse_all<V2>(GetParam().input), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Trees, ParserVersion2, ::testing::ValuesIn(kVersion2Cases));

fd::ByteRange range(std::uint32_t first, std::uint32_t last) {
  return fd::ByteRange{fd::Location{first, kLiteralSpan}, fd::Location{last, kLiteralSpan}};
}

TEST(ParserSpans, NameKeyAndValueCoverTheirBytes) {
  auto lexed = fd::lexer::lex(V2, "[ year  repr:full a:b:c]", kLiteralSpan);
  auto items = ast::parse(lexed);
  auto result = items.next();
  ASSERT_TRUE(result && result->has_value());
  const auto& component = *result->value().as_component();
  EXPECT_EQ(component.name.span, range(2, 5));
  ASSERT_EQ(component.modifiers.size(), 2u);
  EXPECT_EQ(component.modifiers[0].key.span, range(8, 11));
  EXPECT_EQ(component.modifiers[0].value.span, range(13, 16));
  EXPECT_EQ(component.modifiers[1].key.span, range(18, 18));
  EXPECT_EQ(component.modifiers[1].value.span, range(20, 22));
  EXPECT_FALSE(items.next());
}

TEST(ParserSpans, LiteralsAndCompoundBrackets) {
  auto lexed = fd::lexer::lex(V2, "ab[optional [c]]", kLiteralSpan);
  auto items = ast::parse(lexed);
  auto literal = items.next();
  ASSERT_TRUE(literal && literal->has_value());
  EXPECT_EQ(literal->value().as_literal()->value.span, range(0, 1));
  auto optional = items.next();
  ASSERT_TRUE(optional && optional->has_value());
  const auto& section = *optional->value().as_optional();
  EXPECT_EQ(section.opening_bracket.byte, 2u);
  EXPECT_EQ(section.closing_bracket.byte, 15u);
  ASSERT_EQ(section.nested_format_description.items.size(), 1u);
  EXPECT_EQ(section.nested_format_description.items[0].as_literal()->value.span, range(13, 13));
}

// The byte range each error records: what a tool that can point inside
// the literal shows. One row per rule of the lexer and the parser.
struct ErrorRangeCase {
  std::string input;
  std::string message;
  std::uint32_t first;
  std::uint32_t last;
};

void PrintTo(const ErrorRangeCase& c, std::ostream* os) { *os << '"' << printable(c.input) << '"'; }

const std::vector<ErrorRangeCase> kErrorRangeCases = {
    // The lexer: the backslash at the end, the byte after a bad backslash.
    {"ab\\", "unexpected end of input", 2, 2},
    {"ab\\x", "invalid escape sequence", 3, 3},
    {"[optional [\\x]]", "invalid escape sequence", 12, 12},
    // The parser.
    {"[]", "expected component name", 0, 0},
    {"x[  ]", "expected component name", 2, 3},
    {"[optional]", "expected whitespace after `optional`", 1, 8},
    {"[first]", "expected whitespace after `first`", 1, 5},
    {"[optional  x]", "expected opening bracket", 10, 10},
    {"ab[year repr:full", "unclosed bracket", 2, 2},
    {"[optional [x] [y]]", "unclosed bracket", 0, 0},
    {"[optional [[year] x", "unclosed bracket", 10, 10},
    {"[first [a] x]", "unclosed bracket", 0, 0},
    {"[year [x]]", "modifier must be of the form `key:value`", 6, 6},
    {"[year repr=full]", "modifier must be of the form `key:value`", 6, 14},
    {"[year :full]", "expected modifier key", 6, 6},
    {"[year repr:]", "expected modifier value", 10, 10},
};

class ParserErrorRanges : public ::testing::TestWithParam<ErrorRangeCase> {};

TEST_P(ParserErrorRanges, RecordTheBytesTheyConcern) {
  const ErrorRangeCase& c = GetParam();
  auto lexed = fd::lexer::lex(V2, c.input, kLiteralSpan);
  auto items = ast::parse(lexed);
  while (auto result = items.next()) {
    if (*result) continue;
    const fd::DescriptionError& error = result->error();
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(error.span(), range(c.first, c.last))
        << error.span().start.byte << "-" << error.span().end.byte;
    EXPECT_EQ(error.proc_span(), kLiteralSpan);
    return;
  }
  ADD_FAILURE() << "no error";
}

INSTANTIATE_TEST_SUITE_P(Errors, ParserErrorRanges, ::testing::ValuesIn(kErrorRangeCases));

// `levels` optional sections, one inside the other, around `[year]`.
std::string nested_optionals(int levels) {
  std::string out;
  for (int i = 0; i < levels; ++i) out += "[optional [";
  out += "[year]";
  for (int i = 0; i < levels; ++i) out += "]]";
  return out;
}

const std::string kTooDeep = "error: too deeply nested: more than 255 unclosed opening brackets";

TEST(ParserDepth, TwoHundredFiftyFiveOpenBracketsParse) {
  // 127 sections hold 254 brackets; the component inside is the 255th.
  const auto items = parse_all<V2>(nested_optionals(127));
  ASSERT_EQ(items.size(), 1u);
  std::string expected = "year";
  for (int i = 0; i < 127; ++i) expected = "optional{" + expected + "}";
  EXPECT_EQ(items[0], expected);
}

TEST(ParserDepth, The256thOpenBracketIsOneError) {
  for (const FormatDescriptionVersion version : {V1, V2}) {
    const auto items =
        version == V1 ? parse_all<V1>(nested_optionals(128)) : parse_all<V2>(nested_optionals(128));
    EXPECT_EQ(items, std::vector<std::string>{kTooDeep});
  }
}

TEST(ParserDepth, TheLexerRefusingTheBracketOutranksTheParsersMessage) {
  // The 256th bracket is where a modifier would start: the parser would say
  // "unclosed bracket" on meeting the lexer's error.
  std::string input;
  for (int i = 0; i < 127; ++i) input += "[optional [";
  input += "[year [x]]";
  EXPECT_EQ(parse_all<V2>(input), std::vector<std::string>{kTooDeep});
}

TEST(ParserDepth, HugeNestingIsRefusedWithoutDeepRecursion) {
  std::string v2;
  for (int i = 0; i < 200000; ++i) v2 += "[optional [";
  EXPECT_EQ(parse_all<V2>(v2), std::vector<std::string>{kTooDeep});

  // Version 1 pairs open nested descriptions without raising the lexer's
  // depth; the parser's own count still bounds the recursion.
  std::string v1 = "[optional ";
  for (int i = 0; i < 200000; ++i) v1 += "[[optional ";
  EXPECT_EQ(parse_all<V1>(v1), std::vector<std::string>{kTooDeep});
}

TEST(ParserDepth, ManySiblingsAreNotNesting) {
  std::string input = "[first ";
  for (int i = 0; i < 1000; ++i) input += "[[optional [x]]]";
  input += "]";
  const auto items = parse_all<V2>(input);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 26), "first{[optional{'x'}][opti");
}

}  // namespace
