// The C ABI and the byte form of token streams: what the Rust bridge relies
// on. Every call returns normally, whatever bytes it is given.
#include "abi.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/wire.hpp"
#include "lib.hpp"

namespace {

using namespace kairon_macros;

// Holds its own copy of the reply bytes, so a test can still read them after the library's buffer
// has been freed.
struct Call {
  std::uint32_t status;
  std::string bytes;
};

// Sends the input as pointer and length, so zero bytes inside an encoded stream reach the library
// intact. Tests go through here so that each buffer is released exactly once.
Call call(std::uint32_t macro_id, std::string_view input) {
  KaironMacrosBuffer out{};
  const std::uint32_t status = kairon_macros_expand(
      macro_id, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), &out);
  // The copy has to come before the free below, because `out.data` must not be read after that. It
  // takes `out.len` bytes, as the reply may contain zeros.
  Call result{status, std::string(reinterpret_cast<const char*>(out.data), out.len)};
  kairon_macros_free(out);
  return result;
}

// Mixes tree kinds with values at the edge of their ranges. The round-trip test reads these trees
// by index, so a new one belongs at the end.
TokenStream sample_stream() {
  TokenStream inner;
  inner.push(Ident("r#x", Span::mixed_site()));
  TokenStream stream;
  stream.push(Group(Delimiter::Bracket, std::move(inner), Span::from_handle(7), "[r#x]"));
  stream.push(Punct(':', Spacing::Joint, Span::from_handle(2)));
  stream.push(Literal::from_source("b\"\\x00\"", Span::from_handle(3)));
  stream.push(Literal::i8_unsuffixed(-128));
  // This is 2^64 - 1, the largest 64-bit value; read as a signed number, the same bits would be
  // -1.
  stream.push(Literal::usize_unsuffixed(18446744073709551615ull));
  // The explicit length 2 keeps the leading zero byte, where a plain C string would end at once.
  stream.push(Literal::byte_string(std::string("\0\xff", 2)));
  stream.push(Literal::string("\"é\""));
  return stream;
}

TEST(Wire, RoundTripKeepsEveryField) {
  const TokenStream original = sample_stream();
  const TokenStream decoded = wire::decode(wire::encode(original));
  ASSERT_EQ(decoded.size(), original.size());
  // Printed text and span are compared for every tree; the checks after the loop look at fields
  // such as spacing and literal kind directly.
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(decoded[i].to_string(), original[i].to_string()) << i;
    EXPECT_EQ(decoded[i].span(), original[i].span()) << i;
  }
  const Group* group = decoded[0].as_group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->delimiter(), Delimiter::Bracket);
  ASSERT_EQ(group->stream().size(), 1u);
  EXPECT_EQ(group->stream()[0].as_ident()->text(), "r#x");
  EXPECT_EQ(decoded[1].as_punct()->spacing(), Spacing::Joint);
  EXPECT_EQ(decoded[3].as_literal()->kind(), LiteralKind::I8Unsuffixed);
  EXPECT_EQ(decoded[3].as_literal()->integer(), -128);
  EXPECT_EQ(decoded[4].as_literal()->to_string(), "18446744073709551615");
  EXPECT_EQ(decoded[5].as_literal()->data(), std::string("\0\xff", 2));
}

TEST(Abi, ExpandsADate) {
  TokenStream input;
  input.push(Literal::from_source("2024", Span::from_handle(2)));
  input.push(Punct('-', Spacing::Alone, Span::from_handle(3)));
  // The leading zero belongs to the source text only: `075` is emitted as the number 75.
  input.push(Literal::from_source("075", Span::from_handle(4)));
  const Call result = call(static_cast<std::uint32_t>(Macro::Date), wire::encode(input));
  ASSERT_EQ(result.status, KAIRON_MACROS_OK);
  const TokenStream output = wire::decode(result.bytes);
  ASSERT_EQ(output.size(), 1u);
  EXPECT_EQ(to_string(output),
            "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
            "__from_ordinal_date_unchecked (2024 , 75 ,) } ; DATE }");
}

TEST(Abi, UserErrorsAreOutputNotFailures) {
  // An encoded empty stream is well-formed input, unlike the zero-length input in the next test,
  // so the macro runs and reports its error as a `compile_error` call in the output tokens.
  const Call result = call(static_cast<std::uint32_t>(Macro::Date), wire::encode(TokenStream()));
  ASSERT_EQ(result.status, KAIRON_MACROS_OK);
  const TokenStream output = wire::decode(result.bytes);
  ASSERT_EQ(output.size(), 8u);
  EXPECT_EQ(output[5].as_ident()->text(), "compile_error");
}

TEST(Abi, BrokenInvariantsComeBackAsMessages) {
  struct Case {
    std::uint32_t macro_id;
    std::string input;
    std::string message;
  };
  // A valid encoding, from which two cases are made: one byte too short and one byte too long.
  // Both must fail, so the decoder has to use up its input exactly.
  const std::string one_tree = wire::encode(TokenStream(Ident("x", Span::from_handle(2))));
  // A `u8` literal of 256 and an `i8` literal of -129: integers no host
  // writes for their kind (decoding them used to cut them down silently).
  const std::string u8_256("\x01\0\0\0\x03\x01\0\0\0\x02\0\x01\0\0\0\0\0\0", 18);
  const std::string i8_minus_129("\x01\0\0\0\x03\x01\0\0\0\x01\x7f\xff\xff\xff\xff\xff\xff\xff",
                                 18);
  // The first case pairs a well-formed stream with an unknown id, so only the id can fail. The
  // others use id 0 with bad bytes, so only the decoding can.
  const Case cases[] = {
      {9, wire::encode(TokenStream()), "internal error: unknown macro 9"},
      {0, u8_256, "internal error: malformed token stream from the host"},
      {0, i8_minus_129, "internal error: malformed token stream from the host"},
      {0, "", "internal error: malformed token stream from the host"},
      {0, std::string("\x01\x00\x00\x00\x07", 5),
       "internal error: malformed token stream from the host"},
      {0, std::string("\xff\xff\xff\xff", 4),
       "internal error: malformed token stream from the host"},
      {0, one_tree.substr(0, one_tree.size() - 1),
       "internal error: malformed token stream from the host"},
      {0, one_tree + "x", "internal error: malformed token stream from the host"},
  };
  for (const Case& c : cases) {
    const Call result = call(c.macro_id, c.input);
    EXPECT_EQ(result.status, KAIRON_MACROS_INTERNAL_ERROR) << c.message;
    // On this status the bytes are the plain message, not an encoded stream, so they are compared
    // without decoding.
    EXPECT_EQ(result.bytes, c.message);
  }
}

TEST(Abi, NullInputIsMalformed) {
  KaironMacrosBuffer out{};
  EXPECT_EQ(kairon_macros_expand(0, nullptr, 0, &out), KAIRON_MACROS_INTERNAL_ERROR);
  // A failed call can hand back a buffer too, as its message above shows, so the caller frees it
  // whatever the status.
  kairon_macros_free(out);
  // With no place to put a buffer, the status is the whole answer and there is nothing to free.
  EXPECT_EQ(kairon_macros_expand(0, nullptr, 0, nullptr), KAIRON_MACROS_INTERNAL_ERROR);
}

}  // namespace
