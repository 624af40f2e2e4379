//===- text_host_test.cpp - Lexer, printer and expansion of the text host -===//
//
// The text host must hand the core exactly the trees `proc_macro` would:
// the right kind, text and spacing of every token, a span of its own for
// each, and the line:column range of every span. These tests pin the
// lexer's token boundaries (the number rules above all), its errors, the
// printed form of a stream, and how `expand` reads a compile error.
//
//===----------------------------------------------------------------------===//
#include "text_host.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core_extra/host/token_trees.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "unicode.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_text_host::lex;
using kairon_text_host::Position;

// Kind and text of every tree: `I(x)` identifier, `L(x)` literal, `P(x)` an
// alone punctuation mark, `J(x)` a joint one, and groups with their
// delimiters around their content.
std::string describe(const TokenStream& stream) {
  std::string out;
  for (const TokenTree& tree : trees(stream)) {
    if (!out.empty()) out += ' ';
    if (const auto* ident = tree.as_ident()) {
      out += "I(" + std::string(ident->text()) + ")";
    } else if (const auto* literal = tree.as_literal()) {
      out += "L(" + kairon_text_host::print(*literal) + ")";
    } else if (const auto* punct = tree.as_punct()) {
      out += punct->spacing() == Spacing::Joint ? "J(" : "P(";
      out += punct->as_char();
      out += ")";
    } else if (const auto* group = tree.as_group()) {
      const std::string_view pair = delimiters(group->delimiter());
      out += pair[0] + describe(group->stream()) + pair[1];
    }
  }
  return out;
}

struct LexCase {
  const char* input;
  const char* trees;
};

TEST(TextHostLexer, TokenKindsTextAndSpacing) {
  const LexCase cases[] = {
      // Identifiers, keywords, raw identifiers, `_`.
      {"foo _ r#version const été", "I(foo) I(_) I(r#version) I(const) I(été)"},
      // Punctuation: joint when another punctuation character follows at once.
      {"::", "J(:) P(:)"},
      {"a::b", "I(a) J(:) P(:) I(b)"},
      {"..= -> - -", "J(.) J(.) P(=) J(-) P(>) P(-) P(-)"},
      {"#!$?~@^|&%*/", "J(#) J(!) J($) J(?) J(~) J(@) J(^) J(|) J(&) J(%) J(*) P(/)"},
      // A comment breaks the glue.
      {"+/* c */+", "P(+) P(+)"},
      {"+// c\n+", "P(+) P(+)"},
      // Lifetimes: a joint apostrophe, then the identifier.
      {"'a 'static '_", "J(') I(a) J(') I(static) J(') I(_)"},
      // Integers with bases, underscores and suffixes.
      {"0 007 1_000 0x1F 0xffu8 0o17 0b1010_1010i64 2020i32 1_u8",
       "L(0) L(007) L(1_000) L(0x1F) L(0xffu8) L(0o17) L(0b1010_1010i64) L(2020i32) L(1_u8)"},
      // Floats, and what is not one.
      {"1.5 1. 1e3 1E-3 1.5e+3_f64 2.0f32 1_0.0_1",
       "L(1.5) L(1.) L(1e3) L(1E-3) L(1.5e+3_f64) "
       "L(2.0f32) L(1_0.0_1)"},
      {"1..2", "L(1) J(.) P(.) L(2)"},
      {"1.e3", "L(1) P(.) I(e3)"},
      {"1.foo()", "L(1) P(.) I(foo) ()"},
      {"1.0.0", "L(1.0) P(.) L(0)"},
      // Characters and byte characters, escapes included.
      {R"('a' '\n' '\'' '\u{1F600}' 'é' b'x' b'\xff' 'a'suffix)",
       R"(L('a') L('\n') L('\'') L('\u{1F600}') L('é') L(b'x') L(b'\xff') L('a'suffix))"},
      // Strings of every kind, with suffixes.
      {R"("a\"b" b"x\xff" r"raw" r#"a"b"# r##"x"#y"## br"q" br#"q"# c"hi" cr#"c"# "s"sfx)",
       R"(L("a\"b") L(b"x\xff") L(r"raw") L(r#"a"b"#) L(r##"x"#y"##) L(br"q") L(br#"q"#) )"
       R"(L(c"hi") L(cr#"c"#) L("s"sfx))"},
      // Prefix letters that start no literal are identifiers.
      {"b r c br cr rb", "I(b) I(r) I(c) I(br) I(cr) I(rb)"},
      // Groups, nested.
      {"(a, {b [c]}) [] {}", "(I(a) P(,) {I(b) [I(c)]}) [] {}"},
      // Comments and whitespace are skipped, block comments nest.
      {"a // line\n b /* x /* nested */ y */ c\t\r\n", "I(a) I(b) I(c)"},
      // A doc comment is the attribute rustc makes of it.
      {"/// doc\n//! inner\n/** block doc */ x",
       R"(P(#) [I(doc) P(=) L(" doc")] P(#) P(!) [I(doc) P(=) L(" inner")] )"
       R"(P(#) [I(doc) P(=) L(" block doc ")] I(x))"},
      {"//// plain\n/*** plain */ /**/ x", "I(x)"},
      {"/// say \"#\" 'a' \\ \tx\nx", R"(P(#) [I(doc) P(=) L(" say \"#\" \'a\' \\ \tx")] I(x))"},
      {"", ""},
  };
  for (const LexCase& c : cases) {
    EXPECT_EQ(describe(lex_ok(c.input)), c.trees) << "input: " << c.input;
  }
  // `1.` directly before a closing delimiter.
  EXPECT_EQ(describe(lex_ok("(1.)")), "(L(1.))");
}

TEST(TextHostLexer, LiteralsAreSourceLiteralsWithTheirText) {
  const TokenStream stream = lex_ok(R"(1_000u16 "a\tb" r#"x"#)");
  ASSERT_EQ(stream.size(), 3u);
  const char* texts[] = {"1_000u16", R"("a\tb")", R"(r#"x"#)"};
  const Vec<TokenTree> literals = trees(stream);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* literal = literals[i].as_literal();
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->kind(), LiteralKind::Source);
    EXPECT_EQ(literal->data(), texts[i]);
  }
}

struct PrintCase {
  const char* input;
  const char* printed;
};

TEST(TextHostPrinter, PrintsAsProcMacroToString) {
  const PrintCase cases[] = {
      {"2024-03-15", "2024 - 03 - 15"},
      {"a::b::c", "a :: b :: c"},
      {"Vec<u8>", "Vec < u8 >"},
      {"x += 1", "x += 1"},
      {"'a: loop {}", "'a : loop {}"},
      {"f(a, b)", "f (a, b)"},
      {"{a}", "{ a }"},
      {"[1,2]", "[1,2]"},
      {"r#version = 2, \"[year]\"", "r#version = 2 , \"[year]\""},
      {"  spaced\n\n  out  ", "spaced out"},
  };
  for (const PrintCase& c : cases) {
    EXPECT_EQ(kairon_text_host::print(lex_ok(c.input)), c.printed) << "input: " << c.input;
  }
}

TEST(TextHostPrinter, PrintingLexingAgainIsStable) {
  const char* inputs[] = {
      "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: f(2024, 75,) }; DATE }",
      R"(& [x, y,] 'a 'static b"\x00" r##"#"## - 1.5e3)",
  };
  for (const char* input : inputs) {
    const std::string once = kairon_text_host::print(lex_ok(input));
    EXPECT_EQ(once, input);
    EXPECT_EQ(describe(lex_ok(once)), describe(lex_ok(input)));
  }
}

TEST(TextHostLexer, GroupsCarryTheirRenderingAsHostText) {
  const TokenStream lexed = lex_ok("( 1,2 ) {x}");
  ASSERT_EQ(lexed.size(), 2u);
  const Vec<TokenTree> stream = trees(lexed);
  ASSERT_NE(stream[0].as_group(), nullptr);
  EXPECT_EQ(stream[0].as_group()->host_text(), "(1,2)");
  EXPECT_EQ(stream[0].text(), "(1,2)");
  EXPECT_EQ(stream[1].text(), "{ x }");
}

// A group's text is rustc's: a space only where the source has one and
// the printer allows it.
TEST(TextHostLexer, GroupTextKeepsTheSourceSpacingAsRustcPrintsIt) {
  const PrintCase cases[] = {
      {"(2024-01-01)", "(2024-01-01)"},
      {"(2024 - 01 - 01)", "(2024 - 01 - 01)"},
      {"( a /* c */ b )", "(a b)"},
      {"(x , y ;)", "(x, y;)"},
      {"(a . b)", "(a.b)"},
      {"(f (x) if (y) Self (z))", "(f(x) if (y) Self(z))"},
      {"(# [a] $ x)", "(#[a] $x)"},
      {"{ }", "{}"},
      {"{a {b} { c}}", "{ a {b} { c } }"},
      {"[(1) [2]]", "[(1) [2]]"},
  };
  for (const PrintCase& c : cases) {
    const TokenStream stream = lex_ok(c.input);
    ASSERT_EQ(stream.size(), 1u) << c.input;
    EXPECT_EQ(trees(stream)[0].text(), c.printed) << "input: " << c.input;
  }
}

// Every tree, nested ones too, in the order they appear.
void collect(const TokenStream& stream, std::vector<TokenTree>& out) {
  for (const TokenTree& tree : trees(stream)) {
    out.push_back(tree);
    if (const auto* group = tree.as_group()) collect(group->stream(), out);
  }
}

TEST(TextHostSourceMap, EveryTreeHasItsOwnSpanAndRange) {
  // Columns count bytes; a range ends one past the token's last byte.
  const std::string source = "2024-\n  W 11 (x,\n\"a\nb\") 'l é";
  auto lexed = lex(source);
  ASSERT_TRUE(lexed);
  std::vector<TokenTree> all;
  collect(lexed->stream, all);

  const char* expected[] = {
      "1:1-1:5",    // 2024
      "1:5-1:6",    // -
      "2:3-2:4",    // W
      "2:5-2:7",    // 11
      "2:8-4:4",    // the group, from `(` to `)`
      "2:9-2:10",   // x
      "2:10-2:11",  // ,
      "3:1-4:3",    // the string across a line break
      "4:5-4:7",    // the lifetime's apostrophe, on the whole lifetime as in rustc
      "4:5-4:7",    // its name, likewise
      "4:8-4:10",   // é, two bytes
  };
  ASSERT_EQ(all.size(), std::size(expected));
  std::set<std::uint32_t> handles;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Span span = all[i].span();
    EXPECT_GE(span.handle(), Span::kFirstInputHandle) << all[i].text();
    handles.insert(span.handle());
    const auto range = lexed->map.lookup(span);
    ASSERT_TRUE(range.has_value()) << all[i].text();
    EXPECT_EQ(range_text(*range), expected[i]) << all[i].text();
  }
  EXPECT_EQ(handles.size(), all.size()) << "span handles are shared";

  // The mixed-site span stands for the whole input; the default span and
  // handles never handed out have no range.
  const auto whole = lexed->map.lookup(Span::mixed_site());
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(range_text(*whole), "1:1-4:10");
  EXPECT_FALSE(lexed->map.lookup(Span::host_default()).has_value());
  EXPECT_FALSE(lexed->map.lookup(Span::from_handle(Span::kFirstInputHandle + 1000)).has_value());
}

struct LexErrorCase {
  const char* input;
  const char* message;
  Position position;
};

TEST(TextHostLexer, MalformedTextIsALexError) {
  const LexErrorCase cases[] = {
      {"x \"abc", "unterminated double quote string", {1, 3}},
      {"b\"abc", "unterminated double quote byte string", {1, 2}},
      {"r#\"abc\"", "unterminated raw string", {1, 1}},
      {"r# x", "found invalid character; only `#` is allowed in raw string delimitation", {1, 3}},
      {"'ab'", "character literal may only contain one codepoint", {1, 1}},
      {"''", "empty character literal", {1, 1}},
      {"'\\n", "unterminated character literal", {1, 1}},
      {"'1a", "lifetimes cannot start with a number", {1, 1}},
      {"(a", "unclosed delimiter: `(`", {1, 1}},
      {"[(a)\n{", "unclosed delimiter: `{`", {2, 1}},
      {"a)", "unexpected closing delimiter: `)`", {1, 2}},
      {"(]", "mismatched closing delimiter: `]`", {1, 2}},
      {"a ` b", "unknown start of token: `", {1, 3}},
      {"a \\ b", "unknown start of token: \\", {1, 3}},
      {"x\n  /* a /* b */", "unterminated block comment", {2, 3}},
      {"\"\\q\"", "unknown character escape: `q`", {1, 3}},
      {"\"\\x80\"", "out of range hex escape", {1, 2}},
      {"\"\\x4\"", "invalid character in numeric character escape", {1, 2}},
      {"\"\\u{110000}\"", "invalid unicode character escape", {1, 2}},
      {"\"\\u{D800}\"", "unicode escape must not be a surrogate", {1, 2}},
      {"\"\\u{1234567}\"", "overlong unicode escape", {1, 2}},
      {"\"\\u{}\"", "empty unicode escape", {1, 2}},
      {"\"\\u41\"", "incorrect unicode escape sequence", {1, 2}},
      {"b\"\\u{41}\"", "unicode escape in byte string", {1, 3}},
      {"b\"é\"", "non-ASCII character in byte string literal", {1, 3}},
      {"b'é'", "non-ASCII character in byte literal", {1, 3}},
      {"'\\\n'", "unknown character escape: `\n`", {1, 3}},
      {"\"a\rb\"", "bare CR not allowed in string, use \\r instead", {1, 3}},
      {"c\"\\0\"", "null characters in C string literals are not supported", {1, 3}},
      {"0b102", "invalid digit for a base 2 literal", {1, 5}},
      {"0o8", "invalid digit for a base 8 literal", {1, 3}},
      {"0x", "no valid digits found for number", {1, 1}},
      {"0x_", "no valid digits found for number", {1, 1}},
      {"1e", "expected at least one digit in exponent", {1, 1}},
      {"1.5e+_", "expected at least one digit in exponent", {1, 1}},
      {"0x1.5", "hexadecimal float literal is not supported", {1, 1}},
      {"0b1e3", "binary float literal is not supported", {1, 1}},
      {"\xff", "invalid UTF-8 in source", {1, 1}},
  };
  for (const LexErrorCase& c : cases) {
    auto lexed = lex(c.input);
    ASSERT_FALSE(lexed) << "input: " << c.input;
    EXPECT_EQ(lexed.error().message, c.message) << "input: " << c.input;
    EXPECT_EQ(lexed.error().position, c.position)
        << "input: " << c.input << " at " << lexed.error().position.line << ":"
        << lexed.error().position.column;
  }
}

// What rustc says beside the message: the bytes it marks, its code, the
// label under them, and its notes and helps (a fix: the bytes replaced and
// the text put there).
struct RustcLexErrorCase {
  const char* input;
  std::size_t begin;
  std::size_t end;
  const char* code;
  const char* label;
  std::vector<std::string> notes;
};

TEST(TextHostLexer, ReportsWhatRustcReportsBesideTheMessage) {
  const RustcLexErrorCase cases[] = {
      {"x \"\\q\"",
       4,
       5,
       "",
       "unknown character escape",
       {"help: for more information, visit "
        "<https://doc.rust-lang.org/reference/tokens.html#literals>",
        "help: if you meant to write a literal backslash (perhaps escaping in a regular "
        "expression), consider a raw string literal [2, 6) r\"\\q\""}},
      {"k#foo",
       0,
       1,
       "",
       "unknown prefix",
       {"note: prefixed identifiers and literals are reserved since Rust 2021",
        "help: consider inserting whitespace here [1, 1)  "}},
      {"z\"x\"",
       0,
       1,
       "",
       "unknown prefix",
       {"note: prefixed identifiers and literals are reserved since Rust 2021",
        "help: consider inserting whitespace here [1, 1)  "}},
      {"'1;", 0, 2, "", "", {"help: add `'` to close the char literal [2, 2) '"}},
      {"r#self", 0, 6, "", "", {}},
      {"0x", 0, 2, "E0768", "", {}},
      {"0.5e", 0, 4, "", "", {}},
      {"0b102", 4, 5, "", "", {}},
      {"/* open", 0, 7, "E0758", "", {}},
      {"a \"open", 2, 7, "E0765", "", {}},
      {"b\"open", 1, 6, "E0766", "", {}},
  };
  for (const RustcLexErrorCase& c : cases) {
    auto lexed = lex(c.input);
    ASSERT_FALSE(lexed) << "input: " << c.input;
    const kairon_text_host::LexError& error = lexed.error();
    EXPECT_EQ(error.offset, c.begin) << "input: " << c.input;
    EXPECT_EQ(error.end, c.end) << "input: " << c.input;
    EXPECT_EQ(error.code, c.code) << "input: " << c.input;
    EXPECT_EQ(error.label, c.label) << "input: " << c.input;
    std::vector<std::string> notes;
    for (const kairon_text_host::LexError::Note& note : error.notes) {
      std::string text = std::string(note.help ? "help: " : "note: ") + note.message;
      if (note.fixes) {
        text += " [" + std::to_string(note.fix_begin) + ", " + std::to_string(note.fix_end) + ") " +
                note.replacement;
      }
      notes.push_back(text);
    }
    EXPECT_EQ(notes, c.notes) << "input: " << c.input;
  }
}

TEST(TextHostUnicode, IdentifiersAreInNfcAsRustcMakesThem) {
  struct Case {
    const char* written;
    const char* nfc;
  };
  const Case cases[] = {
      {"plain_ascii", "plain_ascii"},
      {"Cafe\u0301", "Caf\u00e9"},                   // composed
      {"\u212Bngstr\u00f6m", "\u00c5ngstr\u00f6m"},  // replaced wherever it stands
      {"\u1100\u1161\u11A8", "\uAC01"},              // Hangul by arithmetic
      {"o\u0304\u0328", "\u01ED"},                   // reordered, then composed twice
      {"o\u0328\u0304", "\u01ED"},
      {"a\u0316\u0301", "\u00e1\u0316"},  // a mark below stays, one above composes
      {"\u00e9\u0301", "\u00e9\u0301"},   // nothing composes with both
      {"x\u0301", "x\u0301"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kairon_text_host::nfc_identifier(c.written), c.nfc) << c.written;
  }
  // The macros see what rustc hands them: the token's text in NFC.
  const Vec<TokenTree> stream = trees(lex_ok("(Cafe\u0301)"));
  ASSERT_EQ(stream.size(), 1u);
  EXPECT_EQ(stream[0].text(), "(Caf\u00e9)");
}

TEST(TextHostLexer, AcceptsEveryEscapeAndFormThatRustcAccepts) {
  const char* inputs[] = {
      R"("\n\r\t\\\0\'\" \x7f \u{41} \u{1_F600} \u{10FFFF}")",
      R"(b"\n\r\t\\\0\'\" \x00\xFF")",
      "\"line \\\n   continued\"",
      "\"crlf \\\r\n   continued\"",
      "\"a\r\nb\"",
      "r\"a\r\nb\"",
      R"('\x41' '\u{0}' b'\0' b'\'' c"\x01\u{FF}")",
      // Near misses of the error cases.
      R"(r#"abc"# 'a '\'' '"')",
  };
  for (const char* input : inputs) EXPECT_TRUE(lex(input)) << "input: " << input;
}

// Random text made of the fragments the lexer's rules turn on: whatever it
// is, lexing it either fails at a position inside it, or gives trees whose
// printed form lexes back to the same trees.
TEST(TextHostLexer, ArbitraryTextLexesOrFailsInsideIt) {
  const char* fragments[] = {
      "\"", "'",  "r",  "#",    "b", "c", "br", "0x", "0b", "1",    "9",  ".",  "e",  "E",
      "_",  "u8", "\\", "\\u{", "}", "{", "(",  ")",  "[",  "]",    "/*", "*/", "//", "\n",
      "\r", " ",  "a",  "W",    ":", "-", "+",  "=",  "é",  "\xC3", "\t", "x",
  };
  std::mt19937 random(20240315);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
  std::uniform_int_distribution<int> length(0, 12);
  int lexed_ok = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += fragments[pick(random)];
    auto lexed = lex(text);
    if (!lexed) {
      const Position at = lexed.error().position;
      EXPECT_GE(at.line, 1u) << text;
      EXPECT_GE(at.column, 1u) << text;
      EXPECT_FALSE(lexed.error().message.empty()) << text;
      continue;
    }
    ++lexed_ok;
    const std::string printed = kairon_text_host::print(lexed->stream);
    auto again = lex(printed);
    ASSERT_TRUE(again) << "`" << text << "` printed as `" << printed << "`";
    EXPECT_EQ(describe(again->stream), describe(lexed->stream)) << text;
    EXPECT_EQ(kairon_text_host::print(again->stream), printed) << text;
  }
  // Both outcomes are exercised.
  EXPECT_GT(lexed_ok, 1000);
  EXPECT_LT(lexed_ok, 19000);
}

struct ExpandCase {
  const char* input;
  const char* text;
  const char* range;  // empty for an expansion without error
};

TEST(TextHostExpand, ResolvesCompileErrorsToMessageAndRange) {
  const ExpandCase cases[] = {
      {"2024-13-01", "invalid component: month was 13", "1:6-1:8"},
      {"2024-\n  13-01", "invalid component: month was 13", "2:3-2:5"},
      // Spanned from the first offending token to the last.
      {"+10000-01-01", "invalid component: year was 10000", "1:1-1:7"},
      // The mixed-site span is the whole input.
      {"2024", "unexpected end of input", "1:1-1:5"},
      {" 2024 ", "unexpected end of input", "1:1-1:7"},
      {"2024-01-01",
       "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
       "__from_ordinal_date_unchecked (2024 , 1 ,) } ; DATE }",
       ""},
  };
  for (const ExpandCase& c : cases) {
    const auto expansion = kairon_text_host::expand(Macro::Date, c.input);
    EXPECT_EQ(expansion.text, c.text) << "input: " << c.input;
    if (*c.range == '\0') {
      EXPECT_FALSE(expansion.is_error()) << "input: " << c.input;
      EXPECT_EQ(expansion.output.size(), 1u);
    } else {
      ASSERT_TRUE(expansion.is_error()) << "input: " << c.input;
      EXPECT_EQ(range_text(*expansion.error_range), c.range) << "input: " << c.input;
      EXPECT_EQ(expansion.output.size(), 8u);
    }
  }
}

TEST(TextHostExpand, InputThatDoesNotLexIsReportedNotExpanded) {
  const auto expansion = kairon_text_host::expand(Macro::Date, "2024-01-01 \"open");
  ASSERT_TRUE(expansion.is_error());
  EXPECT_EQ(expansion.text, "input does not lex: unterminated double quote string");
  EXPECT_EQ(range_text(*expansion.error_range), "1:12-1:12");
  EXPECT_TRUE(expansion.output.empty());
}

}  // namespace
