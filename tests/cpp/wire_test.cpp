//===- wire_test.cpp - The byte form against its golden files -------------===//
//
// `tests/wire/output.bin` is the output the core must write for a fixed
// stream that uses every record kind, and `tests/wire/input.bin` the input
// the Rust bridge writes for a fixed invocation; the Rust unit tests check
// the same two files from their side. Also: what a stream does with its
// bytes (a group into an empty stream takes the bytes over; reading decodes
// on demand and sees later pushes).
//
//===----------------------------------------------------------------------===//
#include "host/wire.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "error.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros;

std::string golden(const char* name) {
  std::ifstream file(std::string(KAIRON_WIRE_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Span resolved(std::uint32_t handle) { return Span::from_handle(handle).resolved_at_mixed_site(); }

TEST(Wire, WritesTheGoldenOutput) {
  TokenStream stream;
  stream.open_group(Delimiter::Brace);
  stream.push_ident("const", Span::mixed_site());
  stream.push_ident("r#type", Span::mixed_site());
  stream.push_punct(':', Spacing::Joint);
  stream.push_punct(':', Spacing::Alone);
  stream.push_punct('\'', Spacing::Joint);
  stream.push_punct(',', Spacing::Alone, resolved(7));
  stream.push_literal(Literal::i8_unsuffixed(-128));
  stream.push_literal(Literal::u8_unsuffixed(255));
  stream.push_literal(Literal::u16_unsuffixed(65535));
  stream.push_literal(Literal::i32_unsuffixed(std::numeric_limits<std::int32_t>::min()));
  stream.push_literal(Literal::u32_unsuffixed(4294967295u));
  stream.push_literal(Literal::usize_unsuffixed(18446744073709551615ull));
  stream.push_literal(Literal::string("\"\xc3\xa9\n"));
  stream.push_literal(
      Literal::byte_string(std::string("\0\xff"
                                       "b",
                                       3)));
  stream.open_group(Delimiter::Parenthesis, resolved(5));
  stream.push_literal(with_span(Literal::string("message"), resolved(9)));
  stream.close_group();
  stream.open_group(Delimiter::Bracket, Span::mixed_site());
  stream.close_group();
  stream.push_ident("long_name_with_its_own_span", Span::from_handle(4));
  stream.close_group();
  EXPECT_EQ(stream.size(), 1u);
  EXPECT_EQ(wire::encode(stream), golden("output.bin"));
}

TEST(Wire, DecodesTheGoldenInput) {
  const TokenStream input = wire::decode(golden("input.bin"));
  ASSERT_EQ(input.size(), 6u);
  const auto* year = input[0].as_literal();
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->kind(), LiteralKind::Source);
  EXPECT_EQ(year->to_string(), "2024");
  EXPECT_EQ(year->span(), Span::from_handle(2));
  const auto* dash = input[1].as_punct();
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(dash->as_char(), '-');
  EXPECT_EQ(dash->spacing(), Spacing::Alone);
  EXPECT_EQ(dash->span(), Span::from_handle(3));
  const auto* week = input[2].as_ident();
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->text(), "r#W");
  EXPECT_EQ(week->span(), Span::from_handle(4));
  const auto* colon = input[3].as_punct();
  ASSERT_NE(colon, nullptr);
  EXPECT_EQ(colon->spacing(), Spacing::Joint);
  const auto* group = input[4].as_group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->delimiter(), Delimiter::Bracket);
  EXPECT_EQ(group->host_text(), "[a , b]");
  EXPECT_EQ(group->span(), Span::from_handle(6));
  EXPECT_TRUE(group->stream().empty());
  EXPECT_EQ(input[5].to_string(), "\"[year]\"");
  EXPECT_EQ(input[5].span(), Span::from_handle(7));
}

TEST(Wire, GroupIntoAnEmptyStreamKeepsTheSameTokens) {
  TokenStream content;
  content.push_ident("a", Span::mixed_site());
  content.push_punct(',', Spacing::Alone);
  const TokenStream copied = [&] {
    TokenStream out;
    out.push_punct(';', Spacing::Alone);
    out.push(Group(Delimiter::Brace, content));
    return out;
  }();
  const TokenStream adopted(TokenTree(Group(Delimiter::Brace, content)));
  EXPECT_EQ(adopted.size(), 1u);
  EXPECT_EQ(kairon_text_host::print(adopted), "{ a , }");
  EXPECT_EQ(wire::encode(copied).substr(2), wire::encode(adopted));
}

TEST(Wire, ReadingSeesLaterPushes) {
  TokenStream stream;
  stream.push_ident("a", Span::mixed_site());
  ASSERT_EQ(stream.size(), 1u);
  EXPECT_EQ(stream[0].as_ident()->text(), "a");
  stream.push_ident("b", Span::mixed_site());
  ASSERT_EQ(stream.size(), 2u);
  EXPECT_EQ(stream[1].as_ident()->text(), "b");
  TokenStream other;
  other.push_punct('!', Spacing::Alone);
  stream.extend(other);
  EXPECT_EQ(kairon_text_host::print(stream), "a b !");
}

TEST(Wire, PrintingToAStreamGivesTheSameText) {
  const auto expansion =
      kairon_text_host::expand(Macro::FormatDescription, R"("[year] [optional [[[hour]]]]")");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  std::ostringstream out;
  kairon_text_host::print(expansion.output, out);
  EXPECT_EQ(out.str(), expansion.text);
}

}  // namespace
