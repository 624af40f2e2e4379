//===- wire_test.cpp - The byte form against its golden files -------------===//
//
// `tests/wire/output.bin` is the output the core must write for a fixed
// stream that uses every record kind, and `tests/wire/input.bin` the input
// the Rust bridge writes for a fixed invocation; the Rust unit tests check
// the same two files from their side. Also: what a stream does with its
// bytes (a group into an empty stream takes the bytes over; reading decodes
// on demand and sees later pushes), and the input read in place: its trees
// are views into the host's bytes, nothing made from it outlives them, and
// its bytes are checked as the record reader checks them.
//
//===----------------------------------------------------------------------===//
#include "host/wire.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "adt/internal_error.hpp"
#include "core_extra/host/fixed_records_builder.hpp"
#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "core_extra/lib_entry.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"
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
  const TokenStream decoded = wire::decode(golden("input.bin"));
  ASSERT_EQ(decoded.size(), 6u);
  const Vec<TokenTree> input = trees(decoded);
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
  EXPECT_EQ(input[5].text(), "\"[year]\"");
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
  const TokenStream adopted = stream_of(Group(Delimiter::Brace, content));
  EXPECT_EQ(adopted.size(), 1u);
  EXPECT_EQ(kairon_text_host::print(adopted), "{ a , }");
  EXPECT_EQ(wire::encode(copied).substr(2), wire::encode(adopted));
}

TEST(Wire, ReadingSeesLaterPushes) {
  TokenStream stream;
  stream.push_ident("a", Span::mixed_site());
  ASSERT_EQ(stream.size(), 1u);
  EXPECT_EQ(trees(stream)[0].as_ident()->text(), "a");
  stream.push_ident("b", Span::mixed_site());
  ASSERT_EQ(stream.size(), 2u);
  EXPECT_EQ(trees(stream)[1].as_ident()->text(), "b");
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

//===----------------------------------------------------------------------===//
// The input read in place
//===----------------------------------------------------------------------===//

// The golden input on the heap, so that the sanitizers see a read of it
// after it is freed.
std::unique_ptr<std::string> golden_input_on_the_heap() {
  return std::make_unique<std::string>(golden("input.bin"));
}

bool points_into(std::string_view text, const std::string& bytes) {
  return !text.empty() && text.data() >= bytes.data() &&
         text.data() + text.size() <= bytes.data() + bytes.size();
}

TEST(WireInPlace, TreesAreViewsIntoTheHostsBytes) {
  const auto bytes = golden_input_on_the_heap();
  const TokenStream input = wire::read_in_place(*bytes);
  ASSERT_EQ(input.size(), 6u);
  EXPECT_EQ(input.bytes().data(), bytes->data()) << "the input is not copied";
  EXPECT_TRUE(points_into(trees(input)[0].as_literal()->to_string(), *bytes));
  EXPECT_TRUE(points_into(trees(input)[2].as_ident()->text(), *bytes));
  EXPECT_TRUE(points_into(trees(input)[4].as_group()->host_text(), *bytes));
  PeekableTokens tokens(input);
  ASSERT_NE(tokens.peek(), nullptr);
  EXPECT_EQ(tokens.peek()->as_literal()->to_string(), "2024");
}

TEST(WireInPlace, NothingMadeFromTheInputOutlivesItsBytes) {
  // Each of these is read after the input's bytes are freed: the output, an
  // error about an input token, a copy of the stream and a decoded stream
  // own what they show.
  auto bytes = golden_input_on_the_heap();
  TokenStream output = expand(Macro::Date, wire::read_in_place(*bytes));
  const Error error = [&] {
    PeekableTokens tokens(wire::read_in_place(*bytes));
    (void)tokens.next();
    return Error::token_unexpected(*tokens.peek());
  }();
  const TokenStream lent = wire::read_in_place(*bytes);
  const TokenStream copy(lent);  // NOLINT: the copy is the point
  const TokenStream decoded = wire::decode(*bytes);
  TokenStream pushed_onto = wire::read_in_place(*bytes);
  pushed_onto.push_punct('!', Spacing::Alone);
  bytes.reset();

  EXPECT_EQ(error.to_string(), "unexpected token: -");
  EXPECT_EQ(kairon_text_host::print(output).rfind(":: core :: compile_error !", 0), 0u)
      << kairon_text_host::print(output);
  EXPECT_EQ(trees(copy)[2].as_ident()->text(), "r#W");
  EXPECT_EQ(trees(decoded)[5].text(), "\"[year]\"");
  ASSERT_EQ(pushed_onto.size(), 7u);
  EXPECT_EQ(trees(pushed_onto)[4].as_group()->host_text(), "[a , b]");
  EXPECT_EQ(trees(pushed_onto)[6].text(), "!");
}

TEST(WireInPlace, AGroupReadsItsContentInPlace) {
  const TokenStream lexed = kairon_text_host::lex("x (a [b c] d) y").value().stream;
  const std::string bytes(lexed.bytes());
  const TokenStream input = wire::read_in_place(bytes);
  ASSERT_EQ(input.size(), 3u);
  const Vec<TokenTree> outer = trees(input);
  const Group* group = outer[1].as_group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->stream().size(), 3u);
  EXPECT_TRUE(points_into(group->stream().bytes(), bytes));
  EXPECT_EQ(kairon_text_host::print(group->stream()), "a [b c] d");
  const Vec<TokenTree> inner = trees(group->stream());
  EXPECT_EQ(trees(inner[1].as_group()->stream())[1].text(), "c");
}

// What the ABI checks before reading anything: every malformed stream that
// the record reader rejects, `read_in_place` rejects too, and the other way
// round, for every truncation and every one-byte change of a stream that
// holds every record kind.
TEST(WireInPlace, ChecksTheBytesAsTheRecordReaderDoes) {
  const std::string whole = golden("output.bin") + golden("input.bin");
  const auto accepted_by_reader = [](std::string_view bytes) {
    try {
      (void)wire::read_trees(bytes);
      return true;
    } catch (const InternalError&) {
      return false;
    }
  };
  const auto accepted_in_place = [](std::string_view bytes) {
    try {
      (void)wire::read_in_place(bytes);
      return true;
    } catch (const InternalError& error) {
      EXPECT_EQ(error.message(), "internal error: malformed token stream from the host");
      return false;
    }
  };
  int rejected = 0;
  const auto check = [&](std::string_view bytes) {
    const bool accepted = accepted_by_reader(bytes);
    EXPECT_EQ(accepted_in_place(bytes), accepted) << testing::PrintToString(std::string(bytes));
    if (!accepted) ++rejected;
  };
  for (std::size_t length = 0; length <= whole.size(); ++length) check(whole.substr(0, length));
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const char changed : {'\x00', '\x03', '\x0A', '\xFF'}) {
      std::string bytes = whole;
      bytes[at] = changed;
      check(bytes);
    }
  }
  check(std::string(1025, '\x01').insert(0, "") + std::string(1025, '\x00'));
  EXPECT_GT(rejected, 100);
}

// The one check every reader makes, record by record, over streams that
// hold every record kind: each record is accepted whole and ends where the
// next begins; each cut of it is short; a tag that is none, and a field of
// an enumerated type out of its range, are refused, whichever reader reads
// the stream.
TEST(WireRecords, EachIsCheckedWholeByItsFieldsOnce) {
  const std::string streams[] = {golden("output.bin"), golden("input.bin"),
                                 golden("reported_error.bin")};
  std::set<int> tags;
  for (const std::string& bytes : streams) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const wire::RecordCheck check = wire::check_record(bytes, at);
      ASSERT_TRUE(check) << at;
      ASSERT_GT(check.end, at);
      tags.insert(static_cast<unsigned char>(bytes[at]));
      for (std::size_t cut = at + 1; cut < check.end; ++cut) {
        const wire::RecordCheck short_record = wire::check_record(bytes.substr(0, cut), at);
        EXPECT_EQ(short_record.status, wire::RecordCheck::Status::Short) << at << " cut " << cut;
      }
      at = check.end;
    }
    EXPECT_EQ(at, bytes.size());
  }
  EXPECT_EQ(tags.size(), std::size_t{KAIRON_MACROS_WIRE_TAG_COUNT}) << "every record kind";

  for (const int tag : {int{KAIRON_MACROS_WIRE_TAG_COUNT}, 0xFF}) {
    const std::string bytes(1, static_cast<char>(tag));
    EXPECT_EQ(wire::check_record(bytes, 0).status, wire::RecordCheck::Status::UnknownTag) << tag;
  }
  const std::string reported = golden("reported_error.bin");
  std::string unknown_failure = reported;
  unknown_failure[1] = static_cast<char>(KAIRON_MACROS_ERROR_KIND_COUNT);
  const struct {
    std::string bytes;
    wire::FieldType field;
    int value;
  } out_of_range[] = {
      {{KAIRON_MACROS_WIRE_OPEN, KAIRON_MACROS_DELIMITER_COUNT}, wire::FieldType::DELIMITER, 4},
      {{KAIRON_MACROS_WIRE_PUNCT_SPANNED, 2, 0, 0, 0, ':', KAIRON_MACROS_SPACING_COUNT},
       wire::FieldType::SPACING,
       2},
      {{KAIRON_MACROS_WIRE_LITERAL, KAIRON_MACROS_LITERAL_KIND_COUNT}, wire::FieldType::LITERAL, 9},
      {unknown_failure, wire::FieldType::ERROR, KAIRON_MACROS_ERROR_KIND_COUNT},
  };
  for (const auto& c : out_of_range) {
    const wire::RecordCheck check = wire::check_record(c.bytes, 0);
    EXPECT_EQ(check.status, wire::RecordCheck::Status::OutOfRange) << c.value;
    EXPECT_EQ(check.field, c.field) << c.value;
    EXPECT_EQ(check.value, c.value);
  }
  // A failure of no kind is refused by the readers of trees too, though
  // they step over the record.
  EXPECT_THROW((void)wire::read_in_place(unknown_failure), InternalError);
  EXPECT_THROW((void)wire::read_trees(unknown_failure), InternalError);
  EXPECT_EQ(wire::read_trees(reported).size(), 8u);
}

// Records fixed at compile time go into a stream as the same pushes would:
// the same bytes, the same count of trees where the stream starts, and the
// groups they leave open or close.
consteval wire::FixedRecordsBuilder<64> start_records() {
  wire::FixedRecordsBuilder<64> records;
  records.punct('#')
      .open(Delimiter::Brace)
      .ident("a")
      .path({"x", "y"})
      .open(Delimiter::Parenthesis)
      .integer(LiteralKind::UsizeUnsuffixed, 0x0102030405060708);
  return records;
}
consteval wire::FixedRecordsBuilder<16> end_records() {
  wire::FixedRecordsBuilder<16> records;
  records.close().punct(';', Spacing::Joint).close().ident("after");
  return records;
}

TEST(WireFixedRecords, WriteWhatThePushesWouldWrite) {
  static constexpr wire::FixedRecordsBuilder<64> kStart = start_records();
  static constexpr wire::FixedRecordsBuilder<16> kEnd = end_records();
  static_assert(kStart.depth() == 2 && kEnd.depth() == -2);
  static_assert(kStart.closes() == 0 && kStart.outer_trees() == 2);
  static_assert(kEnd.closes() == 2 && kEnd.outer_trees() == 1);

  TokenStream fixed;
  fixed.append_fixed(kStart);
  fixed.push_literal(Literal::u8_unsuffixed(7));
  fixed.append_fixed(kEnd);

  TokenStream pushed;
  pushed.push_punct('#', Spacing::Alone);
  pushed.open_group(Delimiter::Brace);
  pushed.push_ident("a", Span::mixed_site());
  pushed.push_path({"x", "y"});
  pushed.open_group(Delimiter::Parenthesis);
  pushed.push_literal(Literal::usize_unsuffixed(0x0102030405060708));
  pushed.push_literal(Literal::u8_unsuffixed(7));
  pushed.close_group();
  pushed.push_punct(';', Spacing::Joint);
  pushed.close_group();
  pushed.push_ident("after", Span::mixed_site());

  EXPECT_EQ(wire::encode(fixed), wire::encode(pushed));
  EXPECT_EQ(fixed.size(), 3u);
  EXPECT_EQ(kairon_text_host::print(fixed), "# { a :: x :: y (72623859790382856 7) ; } after");

  // Inside an open group the same records add no top-level tree.
  TokenStream nested;
  nested.open_group(Delimiter::Bracket);
  nested.append_fixed(kStart);
  nested.append_fixed(kEnd);
  nested.close_group();
  EXPECT_EQ(nested.size(), 1u);
  // Closing more groups than are open is a broken invariant.
  TokenStream closed;
  EXPECT_THROW(closed.append_fixed(kEnd), InternalError);
}

// Records closing a group they then open again need that group open before
// them, though they leave as many open as they found.
consteval wire::FixedRecordsBuilder<8> reopen_records() {
  wire::FixedRecordsBuilder<8> records;
  records.close().open(Delimiter::Brace).ident("x");
  return records;
}

TEST(WireFixedRecords, NeedEveryGroupTheyClose) {
  static constexpr wire::FixedRecordsBuilder<8> kReopen = reopen_records();
  static_assert(kReopen.depth() == 0 && kReopen.closes() == 1 && kReopen.outer_trees() == 1);
  TokenStream empty;
  EXPECT_THROW(empty.append_fixed(kReopen), InternalError);

  TokenStream open;
  open.open_group(Delimiter::Parenthesis);
  open.append_fixed(kReopen);
  open.close_group();
  EXPECT_EQ(open.size(), 2u);
  EXPECT_EQ(kairon_text_host::print(open), "() { x }");
}

// Records joined with `then` are the records written in one go: the same
// bytes, groups and outermost trees, for every pair of pieces (one opening
// a group, one closing one, one closing two, one at its own level).
enum class Piece { Opens, ClosesOne, ClosesTwo, Stays };
constexpr Piece kPieces[] = {Piece::Opens, Piece::ClosesOne, Piece::ClosesTwo, Piece::Stays};

template <std::size_t N>
consteval void build(Piece piece, wire::FixedRecordsBuilder<N>& records) {
  switch (piece) {
    case Piece::Opens: records.ident("a").open(Delimiter::Brace).punct(','); return;
    case Piece::ClosesOne: records.punct('.').close().ident("b").ident("c"); return;
    case Piece::ClosesTwo: records.close().punct('+').close().ident("d"); return;
    case Piece::Stays: records.ident("e").punct(';'); return;
  }
}

struct Joined {
  Piece first;
  Piece second;
  wire::FixedRecordsBuilder<32> joined;
  wire::FixedRecordsBuilder<32> whole;
};

consteval std::array<Joined, 16> all_joined() {
  std::array<Joined, 16> out{};
  std::size_t i = 0;
  for (const Piece first : kPieces) {
    for (const Piece second : kPieces) {
      Joined& join = out[i++];
      join.first = first;
      join.second = second;
      wire::FixedRecordsBuilder<16> a;
      wire::FixedRecordsBuilder<16> b;
      build(first, a);
      build(second, b);
      join.joined.then(a).then(b);
      build(first, join.whole);
      build(second, join.whole);
    }
  }
  return out;
}

TEST(WireFixedRecords, JoinedAsWrittenInOneGo) {
  static constexpr std::array<Joined, 16> kJoined = all_joined();
  for (const Joined& join : kJoined) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(join.first) << " then " << static_cast<int>(join.second));
    EXPECT_EQ(join.joined.bytes(), join.whole.bytes());
    EXPECT_EQ(join.joined.depth(), join.whole.depth());
    EXPECT_EQ(join.joined.closes(), join.whole.closes());
    EXPECT_EQ(join.joined.outer_trees(), join.whole.outer_trees());
  }
  // `. } b c` then `} + } d`: three groups closed, `d` alone outermost.
  const Joined& deepest = kJoined[1 * 4 + 2];
  EXPECT_EQ(deepest.joined.closes(), 3u);
  EXPECT_EQ(deepest.joined.outer_trees(), 1u);
  // `. } b c` then `e ;`: one group closed, four trees outside it.
  const Joined& level = kJoined[1 * 4 + 3];
  EXPECT_EQ(level.joined.closes(), 1u);
  EXPECT_EQ(level.joined.outer_trees(), 4u);
}
