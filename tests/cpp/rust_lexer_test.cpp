//===- rust_lexer_test.cpp - The one lexer of Rust tokens -----------------===//
//
// The lexer that both the text host's trees and check's scan stand on:
// token kinds and byte ranges, the spacing marks the group printer reads,
// identifiers by Unicode's XID classes, the start of a file, the UTF-8
// decoder and its lossy reading, and the trees a macro run is handed (a
// group as its text, however deep).
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_extra/host/token_trees.hpp"
#include "core_extra/string_literal/decoded.hpp"
#include "lexer.hpp"
#include "text_host.hpp"
#include "unicode.hpp"

namespace {

using kairon_macros::TokenTree;
using kairon_macros::Vec;
using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

// Each token as `KIND(text)@begin`, `~` before one with trivia before it,
// `+` after a joint mark.
std::string tokens(std::string_view source, bool file_start = false) {
  Lexer lexer(source);
  if (file_start) lexer.skip_file_start();
  std::string out;
  for (Token token = lexer.next(); token.kind != TokenKind::End; token = lexer.next()) {
    if (!out.empty()) out += ' ';
    if (token.kind == TokenKind::Error) return out + "error: " + lexer.error().message;
    static constexpr const char* kNames[] = {"I", "LT", "L", "P", "O", "C", "DOC", "IDOC"};
    if (token.spaced) out += '~';
    out += kNames[static_cast<int>(token.kind)];
    out += '(' + std::string(lexer.text(token)) + ")@" + std::to_string(token.begin);
    if (token.joint) out += '+';
  }
  return out;
}

TEST(RustLexer, TokensAreKindsAndByteRanges) {
  const struct {
    const char* source;
    const char* tokens;
  } cases[] = {
      {"a::b", "I(a)@0 P(:)@1+ P(:)@2 I(b)@3"},
      {"x /* c */ 'l 1.5e3", "I(x)@0 ~LT('l)@10 ~L(1.5e3)@13"},
      {"f(\"s\\\"\")", "I(f)@0 O(()@1 L(\"s\\\"\")@2 C())@7"},
      {"/// doc\n//! in\nx", "DOC(/// doc)@0 ~IDOC(//! in)@8 ~I(x)@15"},
      {"+// c\n+", "P(+)@0 ~P(+)@6"},
      {"r#type br#\"x\"# c\"y\"", "I(r#type)@0 ~L(br#\"x\"#)@7 ~L(c\"y\")@15"},
      {"'a' b'\\n'", "L('a')@0 ~L(b'\\n')@4"},
      // Raw strings end at the first quote with as many marks.
      {"r##\"a\"#b\"## x", "L(r##\"a\"#b\"##)@0 ~I(x)@12"},
      {"é \xe2\x80\xa8 ĉ", "I(é)@0 ~I(ĉ)@7"},  // U+2028 is white space
      {"\"open", "error: unterminated double quote string"},
      {"a /* open", "I(a)@0 error: unterminated block comment"},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens(c.source), c.tokens) << c.source;
}

// rustc's identifiers: `_` or XID_Start, then XID_Continue.
// A string literal is lexed by the same walk of its grammar that decodes
// it: what the lexer lets through decodes to the value rustc gives it. A
// line continuation swallows spaces, tabs, CRs and LFs, a CR among them
// included, as rustc does; a bare CR elsewhere is an error.
TEST(RustLexer, AStringIsLexedAsItDecodes) {
  const struct {
    const char* source;
    const char* value;  // null: the lexer's error
  } cases[] = {
      {"\"a\\\n \r b\"", "ab"}, {"b\"x\\\n\r\t y\"", "xy"}, {"\"a\\\r\n\r\n  b\"", "ab"},
      {"\"a\r\nb\"", "a\nb"},   {"\"a\rb\"", nullptr},      {"\"a\\\n b\rc\"", nullptr},
  };
  for (const auto& c : cases) {
    const auto lexed = kairon_text_host::lex(c.source);
    ASSERT_EQ(lexed.has_value(), c.value != nullptr) << c.source;
    if (c.value == nullptr) {
      EXPECT_EQ(lexed.error().message, "bare CR not allowed in string, use \\r instead");
      continue;
    }
    const Vec<TokenTree> trees = kairon_macros::trees(lexed->stream);
    ASSERT_EQ(trees.size(), 1u) << c.source;
    const auto decoded = kairon_macros::string_literal::parse(*trees[0].as_literal());
    ASSERT_TRUE(decoded) << c.source;
    EXPECT_EQ(std::string(decoded->second.data(), decoded->second.size()), c.value) << c.source;
  }
}

TEST(RustLexer, IdentifiersFollowTheXidClasses) {
  const struct {
    const char* source;
    const char* tokens;
  } cases[] = {
      {"x\xef\xbc\x91", "I(x１)@0"},                                          // U+FF11 continues
      {"\xef\xbc\x91", "error: unknown start of token: \\u{ff11}"},           // but starts nothing
      {"a\xcd\xbe", "I(a)@0 error: unknown start of token: \\u{37e}"},        // Greek question mark
      {"a \xef\xbb\xbf", "I(a)@0 error: unknown start of token: \\u{feff}"},  // BOM mid-file
      {"\xe2\x84\x98x", "I(℘x)@0"},                                           // Other_ID_Start
      {"a\xc2\xb7"
       "b",
       "I(a·b)@0"},                     // Other_ID_Continue
      {"e\xcc\x81", "I(e\xcc\x81)@0"},  // a combining mark
      {"\xcc\x81", "error: unknown start of token: \\u{301}"},
      // An emoji makes an identifier (that rustc rejects once the crate is
      // expanded), alone or inside one.
      {"\xf0\x9f\x98\x80", "I(\xf0\x9f\x98\x80)@0"},
      {"a\xf0\x9f\xa6\x80"
       "b",
       "I(a\xf0\x9f\xa6\x80"
       "b)@0"},
      {"_\xd9\xa0", "I(_٠)@0"},  // Arabic-Indic digit
      {"\x1b", "error: unknown start of token: \\u{1b}"},
      {"`", "error: unknown start of token: `"},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens(c.source), c.tokens) << c.source;
}

TEST(RustLexer, TheStartOfAFileIsSkippedAsRustcSkipsIt) {
  const struct {
    const char* source;
    const char* tokens;
  } cases[] = {
      {"#!/usr/bin/env x \"quote\nfn", "~I(fn)@24"},
      {"\xef\xbb\xbf#!shebang\nfn", "~I(fn)@13"},
      {"\xef\xbb\xbf"
       "fn",
       "I(fn)@3"},
      // An inner attribute, whatever trivia stands before its bracket.
      {"#![a]", "P(#)@0+ P(!)@1 O([)@2 I(a)@3 C(])@4"},
      {"#! /* c */\n[a]", "P(#)@0+ P(!)@1 ~O([)@11 I(a)@12 C(])@13"},
      // A doc comment is no bracket: the line is a shebang.
      {"#! /// doc\nx", "~I(x)@11"},
  };
  for (const auto& c : cases) EXPECT_EQ(tokens(c.source, true), c.tokens) << c.source;
  // Only at the start of a file.
  EXPECT_EQ(tokens("#!x"), "P(#)@0+ P(!)@1 I(x)@2");
}

TEST(Utf8, DecodesWellFormedSequencesOnlyAndReadsTheRestLossily) {
  const struct {
    const char* bytes;
    std::size_t length;  // 0: no character
    std::size_t lossy;   // bytes of one U+FFFD, as Rust's lossy reading counts them
  } cases[] = {
      {"A", 1, 0},
      {"\xc3\xa9", 2, 0},
      {"\xf0\x9f\x98\x80", 4, 0},
      {"\xc0\x80", 0, 1},          // overlong
      {"\xe0\x80\x80", 0, 1},      // overlong
      {"\xed\xa0\x80", 0, 1},      // a surrogate
      {"\xf4\x90\x80\x80", 0, 1},  // past U+10FFFF
      {"\xf5\x80", 0, 1},
      {"\x80", 0, 1},
      {"\xe2\x82", 0, 2},  // cut short: one U+FFFD for both
      {"\xe2\x82x", 0, 2},
      {"\xf0\x9f\x98", 0, 3},
  };
  for (const auto& c : cases) {
    const std::string_view text(c.bytes);
    EXPECT_EQ(kairon_text_host::decode_utf8(text, 0).length, c.length) << c.bytes;
    if (c.length == 0) {
      EXPECT_EQ(kairon_text_host::lossy_length(text, 0), c.lossy) << c.bytes;
    }
  }
  EXPECT_EQ(kairon_text_host::lossy_utf8("a\xed\xa0\x80\xff"
                                         "b"),
            "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
            "b");
  std::size_t at = 0;
  EXPECT_FALSE(kairon_text_host::is_utf8("ab\xc3", &at));
  EXPECT_EQ(at, 2u);
  EXPECT_TRUE(kairon_text_host::is_utf8("ab\xc3\xa9"));
}

// A macro run is handed the trees as the compiler hands them: a group as
// its text, without its trees; spans are bytes of the source.
TEST(MacroInput, GroupsAreTheirTextAtAnyDepth) {
  const std::string source = "xx date!(a {b ( c )} [d]) yy";
  auto lexed = kairon_text_host::lex_macro_input(source, 9, 24);
  ASSERT_TRUE(lexed);
  const Vec<TokenTree> stream = trees(lexed->stream);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_EQ(stream[1].text(), "{ b(c) }");
  ASSERT_NE(stream[1].as_group(), nullptr);
  EXPECT_TRUE(stream[1].as_group()->stream().empty());
  EXPECT_EQ(stream[2].text(), "[d]");
  const auto group = lexed->map.bytes(stream[1].span());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->begin, 11u);
  EXPECT_EQ(group->end, 20u);
  const auto whole = lexed->map.bytes(kairon_macros::Span::mixed_site());
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->begin, 9u);
  EXPECT_EQ(whole->end, 24u);

  // Deeper than the core's wire reader reads trees: one group of its text.
  constexpr std::size_t kDepth = 20000;
  const std::string deep = std::string(kDepth, '(') + "x" + std::string(kDepth, ')');
  auto nested = kairon_text_host::lex_macro_input(deep);
  ASSERT_TRUE(nested);
  ASSERT_EQ(nested->stream.size(), 1u);
  EXPECT_EQ(trees(nested->stream)[0].text(), deep);
  // lex() writes every tree, as deep as the core reads them, and says so
  // past that.
  auto too_deep = kairon_text_host::lex(deep);
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error().message, "more than 1024 groups nested");
  EXPECT_EQ(too_deep.error().offset, 1024u);
  // Its groups' texts are the same.
  auto full = kairon_text_host::lex("a {b ( c )} [d]");
  ASSERT_TRUE(full);
  const Vec<TokenTree> outer = trees(full->stream);
  EXPECT_EQ(outer[1].text(), "{ b(c) }");
  EXPECT_EQ(trees(outer[1].as_group()->stream())[1].text(), "(c)");
}

}  // namespace
