// The C ABI and the byte form of token streams: what the Rust bridge relies
// on. Every call returns normally, whatever bytes it is given.
#include "abi.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "host/wire.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros;

// Holds its own copy of the output, so a test can read the bytes after the library's buffer has
// been freed.
struct Call {
  std::uint32_t status;
  std::string bytes;
};

// Makes one trip through the C entry point. The status is handed back unchecked, because some
// tests expect success and others KAIRON_MACROS_INTERNAL_ERROR.
Call call(std::uint32_t macro_id, std::string_view input) {
  KaironMacrosBuffer out{};
  const std::uint32_t status = kairon_macros_expand(
      macro_id, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), &out);
  // The copy must come before kairon_macros_free. It takes out.len explicitly, since encoded
  // records can contain zero bytes.
  Call result{status, std::string(reinterpret_cast<const char*>(out.data), out.len)};
  kairon_macros_free(out);
  return result;
}

// The span handles 7, 2 and 3 differ, so a span decoded onto the wrong token shows up in the
// comparison.
TokenStream sample_stream() {
  TokenStream inner;
  inner.push(Ident("r#x", Span::mixed_site()));
  TokenStream stream;
  stream.push(Group(Delimiter::Bracket, std::move(inner), Span::from_handle(7), "[r#x]"));
  stream.push(Punct(':', Spacing::Joint, Span::from_handle(2)));
  stream.push(Literal::from_source("b\"\\x00\"", Span::from_handle(3)));
  stream.push(Literal::i8_unsuffixed(-128));
  // This is 2^64 - 1, the largest 64-bit value; a trip through a signed or narrower integer would
  // change its printed digits.
  stream.push(Literal::usize_unsuffixed(18446744073709551615ull));
  // The length 2 is given because the data starts with a NUL; without it the string would be built
  // empty.
  stream.push(Literal::byte_string(std::string("\0\xff", 2)));
  stream.push(Literal::string("\"é\""));
  return stream;
}

// Compares each top-level tree by printed text and span, then reads single fields directly, among
// them the delimiter, the spacing and the literal kind.
TEST(Wire, RoundTripKeepsEveryField) {
  const TokenStream original = sample_stream();
  const TokenStream decoded = wire::decode(wire::encode(original));
  // Must stop the test on a mismatch, because the loop below indexes both lists up to the
  // original's size.
  ASSERT_EQ(decoded.size(), original.size());
  const Vec<TokenTree> got = trees(decoded);
  const Vec<TokenTree> sent = trees(original);
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(kairon_text_host::print(got[i]), kairon_text_host::print(sent[i])) << i;
    EXPECT_EQ(got[i].span(), sent[i].span()) << i;
  }
  const Group* group = got[0].as_group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->delimiter(), Delimiter::Bracket);
  ASSERT_EQ(group->stream().size(), 1u);
  EXPECT_EQ(trees(group->stream())[0].as_ident()->text(), "r#x");
  EXPECT_EQ(got[1].as_punct()->spacing(), Spacing::Joint);
  EXPECT_EQ(got[3].as_literal()->kind(), LiteralKind::I8Unsuffixed);
  EXPECT_EQ(got[3].as_literal()->integer(), -128);
  EXPECT_EQ(kairon_text_host::print(*got[4].as_literal()), "18446744073709551615");
  EXPECT_EQ(got[5].as_literal()->data(), std::string("\0\xff", 2));
}

// The day goes in as 075 and comes out as 75: the number is parsed and written again as an
// unsuffixed literal, not copied as text.
TEST(Abi, ExpandsADate) {
  TokenStream input;
  input.push(Literal::from_source("2024", Span::from_handle(2)));
  input.push(Punct('-', Spacing::Alone, Span::from_handle(3)));
  input.push(Literal::from_source("075", Span::from_handle(4)));
  const Call result = call(static_cast<std::uint32_t>(Macro::Date), wire::encode(input));
  ASSERT_EQ(result.status, KAIRON_MACROS_OK);
  const TokenStream output = wire::decode(result.bytes);
  ASSERT_EQ(output.size(), 1u);
  EXPECT_EQ(kairon_text_host::print(output),
            "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
            "__from_ordinal_date_unchecked (2024 , 75 ,) } ; DATE }");
}

// An empty date is the macro user's mistake, so the status stays OK and the output is code that
// raises the compile error.
TEST(Abi, UserErrorsAreOutputNotFailures) {
  const Call result = call(static_cast<std::uint32_t>(Macro::Date), wire::encode(TokenStream()));
  ASSERT_EQ(result.status, KAIRON_MACROS_OK);
  const TokenStream output = wire::decode(result.bytes);
  ASSERT_EQ(output.size(), 8u);
  // Index 5 fits a path with a leading `::`, one segment and a second `::`, as each `::` takes two
  // marks.
  EXPECT_EQ(trees(output)[5].as_ident()->text(), "compile_error");
}

// Each row pairs a macro id and input bytes with the exact message expected. On failure the output
// buffer carries that plain message instead of an encoded stream.
TEST(Abi, BrokenInvariantsComeBackAsMessages) {
  constexpr const char* kMalformed = "internal error: malformed token stream from the host";
  struct Case {
    std::uint32_t macro_id;
    std::string input;
    std::string message;
  };
  // A valid encoding that the rows below spoil by one byte, either dropping the last or adding
  // one, so that this byte alone causes the refusal.
  const std::string one_tree = wire::encode(stream_of(Ident("x", Span::from_handle(2))));
  std::string deep;
  // 1100 OPEN records of two bytes each, matched by 1100 CLOSE bytes of zero. The groups balance,
  // so the nesting depth is what gets the input refused.
  for (int i = 0; i < 1100; ++i) deep += std::string("\x01\x00", 2);
  deep += std::string(1100, '\0');
  const Case cases[] = {
      {9, wire::encode(TokenStream()), "internal error: unknown macro 9"},
      {KAIRON_MACROS_MACRO_COUNT, wire::encode(TokenStream()), "internal error: unknown macro 5"},
      {0, one_tree.substr(0, one_tree.size() - 1), kMalformed},  // a field cut short
      {0, one_tree + "x", kMalformed},                           // an unknown tag
      {0, std::string("\xff", 1), kMalformed},
      {0, std::string(1, '\0'), kMalformed},                         // CLOSE without OPEN
      {0, std::string("\x01\x00", 2), kMalformed},                   // OPEN without CLOSE
      {0, std::string("\x01\x04\x00", 3), kMalformed},               // no such delimiter
      {0, std::string("\x07\x02\x00\x00\x00:\x02", 7), kMalformed},  // no such spacing
      {0, std::string("\x08\x09", 2), kMalformed},                   // no such literal kind
      {0, std::string("\x04\x02\x00\x00\x00\xff\xff\xff\xff", 9), kMalformed},  // text past the end
      {0, deep, kMalformed},  // deeper than any stream
  };
  // EXPECT lets the remaining rows run after one fails.
  for (const Case& c : cases) {
    const Call result = call(c.macro_id, c.input);
    EXPECT_EQ(result.status, KAIRON_MACROS_INTERNAL_ERROR) << c.message;
    EXPECT_EQ(result.bytes, c.message);
  }
}

// A null pointer is refused even with length 0, whereas an empty stream passed from a real buffer
// returns OK in the test for user errors.
TEST(Abi, NullInputIsMalformed) {
  KaironMacrosBuffer out{};
  EXPECT_EQ(kairon_macros_expand(0, nullptr, 0, &out), KAIRON_MACROS_INTERNAL_ERROR);
  kairon_macros_free(out);
  // With no buffer to write a message to, the status is the only report, and there is nothing to
  // free afterwards.
  EXPECT_EQ(kairon_macros_expand(0, nullptr, 0, nullptr), KAIRON_MACROS_INTERNAL_ERROR);
}

}  // namespace
