//===- to_tokens_test.cpp - Values written as output tokens ---------------===//
//
// Token-exact checks of the value conversions (booleans are identifiers, a
// negative integer is one literal, the non-zero form) and of the builder's
// conventions: identifiers on the mixed-site span, `::` glued, every other
// mark alone, groups, marks and literals on the default span.
//
//===----------------------------------------------------------------------===//
#include "to_tokens.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "core_extra/tokens.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::NonZeroU16;
using kairon_macros::Tokens;

// Every tree with its span: `name@m` (mixed-site), `@d` (default) or `@N`,
// marks as `:j` / `:a` for their spacing, groups with their delimiters.
std::string spans(const TokenStream& stream) {
  // The return type is spelled out because the branches return both a string literal and a
  // std::string, which a lambda without it could not deduce.
  auto span_text = [](Span span) -> std::string {
    // The two named spans are compared first; otherwise they would fall through and print as bare
    // handle numbers.
    if (span == Span::mixed_site()) return "@m";
    if (span == Span::host_default()) return "@d";
    std::string out = "@";
    out += std::to_string(span.handle());
    return out;
  };
  std::string out;
  for (const TokenTree& tree : trees(stream)) {
    // Every branch below appends something, so the text is empty only before the first tree. A
    // nested group builds its own string, which is why no space follows its opening delimiter.
    if (!out.empty()) out += ' ';
    if (const auto* ident = tree.as_ident()) {
      out += std::string(ident->text()) + span_text(ident->span());
    } else if (const auto* literal = tree.as_literal()) {
      // The L keeps a literal apart from an identifier with the same text: a literal 7 on the
      // default span gives L7@d, while the identifier true gives true@m.
      out += 'L';
      out += kairon_text_host::print(*literal);
      out += span_text(literal->span());
    } else if (const auto* punct = tree.as_punct()) {
      // The character becomes a string first, since adding a char to the "j" or "a" literal would
      // be pointer arithmetic.
      out += std::string(1, punct->as_char()) + (punct->spacing() == Spacing::Joint ? "j" : "a") +
             span_text(punct->span());
    } else if (const auto* group = tree.as_group()) {
      const std::string_view pair = delimiters(group->delimiter());
      // Recursion puts the content's spans inside the delimiters and the group's own span after
      // the closing one, so (L1@d)@m would be a mixed-site group around a default-span literal.
      out += pair[0] + spans(group->stream()) + pair[1] + span_text(group->span());
    }
  }
  return out;
}

std::string spans(const TokenTree& tree) { return spans(stream_of(tree)); }

TEST(ToTokens, BooleansAreMixedSiteIdentifiers) {
  const TokenTree t = kairon_macros::into_token_tree(true);
  const TokenTree f = kairon_macros::into_token_tree(false);
  ASSERT_NE(t.as_ident(), nullptr);
  ASSERT_NE(f.as_ident(), nullptr);
  EXPECT_EQ(spans(t), "true@m");
  EXPECT_EQ(spans(f), "false@m");
}

// One conversion with its expected kind and printed text; the text also labels a failing case.
struct IntegerCase {
  TokenTree tree;
  LiteralKind kind;
  const char* text;
};

TEST(ToTokens, IntegersAreOneUnsuffixedLiteralOnTheDefaultSpan) {
  // The braced types choose the expected kind, not the size of the value: 127 is I8 here because
  // it is passed as int8_t. The cases sit at the limits of their types, plus an ordinary negative
  // and zero. The lowest int32_t is written as a subtraction because 2147483648 does not fit a
  // 32-bit int.
  const IntegerCase cases[] = {
      {kairon_macros::into_token_tree(std::int8_t{-128}), LiteralKind::I8Unsuffixed, "-128"},
      {kairon_macros::into_token_tree(std::int8_t{127}), LiteralKind::I8Unsuffixed, "127"},
      {kairon_macros::into_token_tree(std::uint8_t{255}), LiteralKind::U8Unsuffixed, "255"},
      {kairon_macros::into_token_tree(std::uint16_t{65535}), LiteralKind::U16Unsuffixed, "65535"},
      {kairon_macros::into_token_tree(std::int32_t{-2147483647 - 1}), LiteralKind::I32Unsuffixed,
       "-2147483648"},
      {kairon_macros::into_token_tree(std::int32_t{-44}), LiteralKind::I32Unsuffixed, "-44"},
      {kairon_macros::into_token_tree(std::uint32_t{4294967295u}), LiteralKind::U32Unsuffixed,
       "4294967295"},
      {kairon_macros::into_token_tree(std::uint32_t{0}), LiteralKind::U32Unsuffixed, "0"},
  };
  for (const IntegerCase& c : cases) {
    const auto* literal = c.tree.as_literal();
    // A null literal ends the whole test here, before the dereferences below, so later cases are
    // not run.
    ASSERT_NE(literal, nullptr) << c.text;
    EXPECT_EQ(literal->kind(), c.kind) << c.text;
    EXPECT_EQ(kairon_text_host::print(*literal), c.text);
    EXPECT_EQ(literal->span(), Span::host_default()) << c.text;
  }
}

TEST(ToTokens, NonZeroU16IsTheUncheckedConstructorInTwoBraceGroups) {
  // 65535 is the largest value the type holds; 1, checked at the end, is the smallest.
  const TokenTree tree = kairon_macros::into_token_tree(NonZeroU16::new_unchecked(65535));
  EXPECT_EQ(spans(tree),
            "{unsafe@m {:j@d :a@d core@m :j@d :a@d num@m :j@d :a@d NonZeroU16@m :j@d :a@d "
            "new_unchecked@m (L65535@d)@d}@d}@d");
  // Printing drops the spans but still shows the spacing: a joint colon is glued to the next one,
  // giving ::.
  EXPECT_EQ(kairon_text_host::print(tree),
            "{ unsafe { :: core :: num :: NonZeroU16 :: new_unchecked (65535) } }");
  EXPECT_EQ(kairon_text_host::print(kairon_macros::into_token_tree(NonZeroU16::new_unchecked(1))),
            "{ unsafe { :: core :: num :: NonZeroU16 :: new_unchecked (1) } }");
}

TEST(ToTokens, IdentsAndLiteralsPassThroughWithTheirSpans) {
  // Handle 6, as the expected @6 shows. It is neither named span, so a conversion that replaced
  // the caller's span would print @m or @d instead.
  const Span span = Span::from_handle(Span::kFirstInputHandle + 4);
  EXPECT_EQ(spans(kairon_macros::into_token_tree(Ident("x", span))), "x@6");
  // The source text must survive as written: 1_0 keeps its underscore and is not rewritten as 10.
  EXPECT_EQ(spans(kairon_macros::into_token_tree(Literal::from_source("1_0", span))), "L1_0@6");
}

TEST(ToTokens, AppendingAStreamAddsItsTreesWithoutAGroup) {
  // One tree is already present, so the count below tells the outcomes apart: three appended trees
  // make 4, while a single group around them would make 2.
  TokenStream stream = stream_of(Punct('=', Spacing::Alone));
  auto lexed = kairon_text_host::lex("a 1 ,");
  ASSERT_TRUE(lexed);
  kairon_macros::append_to(std::move(lexed->stream), stream);
  ASSERT_EQ(stream.size(), 4u);
  EXPECT_EQ(kairon_text_host::print(stream), "= a 1 ,");

  // A one-tree value appends exactly one tree.
  kairon_macros::append_to(std::uint8_t{3}, stream);
  // The constructor call has many tokens, but its outer braces make it one tree, so 4 + 1 + 1
  // gives 6.
  kairon_macros::append_to(NonZeroU16::new_unchecked(2), stream);
  EXPECT_EQ(stream.size(), 6u);

  // An empty stream must add nothing, not even an empty group.
  TokenStream empty;
  kairon_macros::append_to(TokenStream(), empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ToTokens, BuilderAppliesTheConventions) {
  Tokens inner;
  // The path writes :: before its first segment too, and -1 stays one literal, so the parentheses
  // hold exactly two trees: L-1@d and the comma.
  inner.path({"kairon", "Date", "f"}).parens(Tokens().append(std::int32_t{-1}).punct(','));
  const TokenTree tree =
      Tokens()
          .ident("const")
          .ident("X")
          .punct(':')
          .punct('&')
          .brackets(Tokens().path({"kairon", "Item"}).punct('<').joint('\'').ident("_").punct('>'))
          .punct('=')
          .ident("unsafe")
          .braces(std::move(inner))
          .punct(';')
          .append(true)
          .into_brace_group();
  // The quote is the one joint mark here outside a ::, which lets it and the following _ read as
  // the lifetime '_ in the printed form.
  EXPECT_EQ(spans(tree),
            "{const@m X@m :a@d &a@d [:j@d :a@d kairon@m :j@d :a@d Item@m <a@d 'j@d _@m >a@d]@d "
            "=a@d unsafe@m {:j@d :a@d kairon@m :j@d :a@d Date@m :j@d :a@d f@m (L-1@d ,a@d)@d}@d "
            ";a@d true@m}@d");
  EXPECT_EQ(kairon_text_host::print(tree),
            "{ const X : & [:: kairon :: Item < '_ >] = unsafe { :: kairon :: Date :: f (-1 ,) } ; "
            "true }");
  // The builder is left empty.
  EXPECT_TRUE(inner.into_stream().empty());
}

}  // namespace
