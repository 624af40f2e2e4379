//===- diagnostic_record_test.cpp - A failure as data beside its tokens ---===//
//
// A macro that fails leads its output with a DIAGNOSTIC record: what
// failed, the message, its spans and, inside a format description, the
// decoded bytes concerned, where the literal writes them and the names of
// the component and key they belong to. The record must say what the `compile_error!`
// after it says, be invisible to every reader of trees, and leave the
// compiler's tokens as they were byte for byte.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "abi.h"
#include "core_extra/host/token_trees.hpp"
#include "core_extra/lib_entry.hpp"
#include "format_description/vocabulary.hpp"
#include "host/wire.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_text_host::ErrorKind;
using kairon_text_host::Failure;
using kairon_text_host::OutputText;

std::string golden(const char* name) {
  std::ifstream file(std::string(KAIRON_WIRE_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The string literal of a `compile_error!` output's argument.
std::string compile_error_text(const TokenStream& output) {
  if (output.size() != 8) return "(not a compile_error!)";
  const Vec<TokenTree> invocation = trees(output);
  const auto* group = invocation[7].as_group();
  if (group == nullptr || group->stream().size() != 1) return "(no argument)";
  const Vec<TokenTree> argument = trees(group->stream());
  const auto* literal = argument[0].as_literal();
  return literal == nullptr ? "(no literal)" : std::string(literal->data());
}

TEST(DiagnosticRecord, WritesTheGoldenBytesAfterWhichTheCompilersTokensAreUnchanged) {
  TokenStream input;
  input.push_literal(Literal::from_source(R"("[year]-[mnth]-[day]")", Span::from_handle(2)));
  const TokenStream reported =
      kairon_macros::expand_with_diagnostic(Macro::FormatDescription, input);
  const std::string bytes(reported.bytes());
  EXPECT_EQ(bytes, golden("reported_error.bin"));
  // The compiler's tokens are what the macro always wrote, after the record.
  const std::string placed = golden("placed_error.bin");
  ASSERT_GT(bytes.size(), placed.size());
  EXPECT_EQ(bytes.substr(bytes.size() - placed.size()), placed);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), KAIRON_MACROS_WIRE_DIAGNOSTIC);

  const auto record = kairon_text_host::read_failure(bytes);
  ASSERT_TRUE(record.has_value() && *record);
  const std::optional<Failure>& failure = *record;
  EXPECT_EQ(failure->error, ErrorKind::UnknownComponent);
  EXPECT_EQ(failure->message, "invalid component");
  EXPECT_EQ(failure->start, Span::from_handle(2));
  EXPECT_EQ(failure->end, Span::from_handle(2));
  ASSERT_TRUE(failure->description);
  EXPECT_EQ(failure->description->literal, Span::from_handle(2));
  EXPECT_EQ(failure->description->begin, 8u);
  EXPECT_EQ(failure->description->end, 12u);
  EXPECT_EQ(failure->description->bytes, "mnth");
  EXPECT_EQ(failure->description->source_begin, 9u);
  EXPECT_EQ(failure->description->source_end, 13u);
}

// Each kind of failure, as the record tells it, against the compile
// error's own text and spans.
TEST(DiagnosticRecord, SaysWhatFailedAndWhere) {
  const struct Case {
    Macro which;
    const char* input;
    ErrorKind error;
    const char* message;
    // Inside a description: the decoded bytes, where the literal writes
    // them, the component and key as written (empty for none).
    std::optional<std::string> bytes = std::nullopt;
    std::uint32_t source_begin = 0;
    std::uint32_t source_end = 0;
    const char* component = "";
    const char* key = "";
  } cases[] = {
      {Macro::Date, "2024-13-01", ErrorKind::ComponentInvalid, "invalid component: month was 13"},
      {Macro::Offset, "", ErrorKind::ComponentMissing, "missing component: sign"},
      {Macro::Date, "2024-01-01 x", ErrorKind::TokenUnexpected, "unexpected token: x"},
      {Macro::Time, "", ErrorKind::InputEnded, "unexpected end of input"},
      {Macro::FormatDescription, "x", ErrorKind::StringExpected, "expected string literal"},
      {Macro::FormatDescription, R"(version = 3, "[year]")", ErrorKind::Message,
       "invalid format description version"},
      {Macro::FormatDescription, R"("[yaer]")", ErrorKind::UnknownComponent, "invalid component",
       "yaer", 2, 6},
      {Macro::FormatDescription, R"("[hour bse:12]")", ErrorKind::UnknownModifierKey,
       "invalid modifier key", "bse", 7, 10, "hour"},
      {Macro::FormatDescription, R"("[month repr:shrt]")", ErrorKind::UnknownModifierValue,
       "invalid modifier value", "shrt", 13, 17, "month", "repr"},
      {Macro::FormatDescription, R"(version = 2, "[optional [[Weekday REPR:Sundy]]]")",
       ErrorKind::UnknownModifierValue, "invalid modifier value", "Sundy", 26, 31, "Weekday",
       "REPR"},
      {Macro::FormatDescription, R"("[ignore count:0]")", ErrorKind::UnknownModifierValue,
       "invalid modifier value", "0", 15, 16, "ignore", "count"},
      // Escapes: the bytes are the decoded ones, the source range the text
      // that wrote them.
      {Macro::FormatDescription, R"("[\x79aer]")", ErrorKind::UnknownComponent, "invalid component",
       "yaer", 2, 9},
      {Macro::FormatDescription, R"(b"[day padding:\x7a]")", ErrorKind::UnknownModifierValue,
       "invalid modifier value", "z", 15, 19, "day", "padding"},
      // A keyword in another case is read as a component name.
      {Macro::FormatDescription, R"("[Optional [year]]")", ErrorKind::KeywordCase,
       "modifier must be of the form `key:value`", "[", 11, 12, "Optional"},
      {Macro::FormatDescription, R"(version = 2, "[FIRST [a] [b]]")", ErrorKind::KeywordCase,
       "modifier must be of the form `key:value`", "[", 8, 9, "FIRST"},
      {Macro::FormatDescription, R"("[Optional]")", ErrorKind::KeywordCase, "invalid component",
       "Optional", 2, 10, "Optional"},
      {Macro::FormatDescription, R"("[oPTIONAL x]")", ErrorKind::KeywordCase,
       "modifier must be of the form `key:value`", "x", 11, 12, "oPTIONAL"},
      // Other problems of a description have no help of their own.
      {Macro::FormatDescription, R"("[year")", ErrorKind::Description, "unclosed bracket", "[", 1,
       2},
      {Macro::FormatDescription, R"("[year repr]")", ErrorKind::Description,
       "modifier must be of the form `key:value`", "repr", 7, 11},
  };
  for (const Case& c : cases) {
    const TokenStream input = lex_ok(c.input);
    const TokenStream reported = kairon_macros::expand_with_diagnostic(c.which, input);
    const TokenStream plain = kairon_macros::expand(c.which, input);
    // A checker gets the same failure, byte for byte.
    EXPECT_EQ(kairon_macros::check_with_diagnostic(c.which, input).bytes(), reported.bytes())
        << c.input;
    const auto record = kairon_text_host::read_failure(reported.bytes());
    ASSERT_TRUE(record.has_value() && *record) << c.input;
    const std::optional<Failure>& failure = *record;
    EXPECT_EQ(failure->error, c.error) << c.input;
    EXPECT_EQ(failure->message, c.message) << c.input;
    // The record tells what the compile error shows, on the same spans.
    EXPECT_EQ(failure->message, compile_error_text(plain)) << c.input;
    EXPECT_EQ(failure->start, trees(plain)[0].span().location()) << c.input;
    EXPECT_EQ(failure->end, trees(plain)[7].span().location()) << c.input;
    if (!c.bytes) {
      EXPECT_FALSE(failure->description) << c.input;
      continue;
    }
    ASSERT_TRUE(failure->description) << c.input;
    const kairon_text_host::DescriptionPlace& place = *failure->description;
    EXPECT_EQ(place.literal, trees(input)[input.size() - 1].span()) << c.input;
    EXPECT_EQ(place.bytes, *c.bytes) << c.input;
    EXPECT_EQ(place.end - place.begin, c.bytes->size()) << c.input;
    EXPECT_EQ(std::pair(place.source_begin, place.source_end),
              std::pair(c.source_begin, c.source_end))
        << c.input;
    EXPECT_EQ(place.component, c.component) << c.input;
    EXPECT_EQ(place.key, c.key) << c.input;
    // The component's name where the literal writes it (none of these
    // write it with escapes).
    const std::string_view literal_text = trees(input)[input.size() - 1].as_literal()->data();
    EXPECT_EQ(literal_text.substr(place.component_source_begin,
                                  place.component_source_end - place.component_source_begin),
              c.component)
        << c.input;
  }
}

// The rows of the vocabulary the failure lies in are the ones validation
// matched its names with (ASCII case folded), so that nobody looks the
// words up again; a keyword in another case, an unknown component and the
// value macros' failures name none.
TEST(DiagnosticRecord, NamesTheRowsValidationMatched) {
  namespace vocabulary = kairon_macros::format_description::vocabulary;
  const struct {
    Macro which;
    const char* input;
    const char* component;  // its row's name; null for none
    const char* key;        // its key in that row; null for none
  } cases[] = {
      {Macro::FormatDescription, R"("[HOUR bse:12]")", "hour", nullptr},
      {Macro::FormatDescription, R"("[month REPR:shrt]")", "month", "repr"},
      {Macro::FormatDescription, R"(version = 2, "[optional [[Weekday one_INDEXED:x]]]")",
       "weekday", "one_indexed"},
      {Macro::FormatDescription, R"("[ignore count:0]")", "ignore", "count"},
      {Macro::FormatDescription, R"("[Optional]")", nullptr, nullptr},
      {Macro::FormatDescription, R"("[yaer]")", nullptr, nullptr},
      {Macro::Date, "2024-13-01", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const TokenStream reported = kairon_macros::expand_with_diagnostic(c.which, lex_ok(c.input));
    const auto record = kairon_text_host::read_failure(reported.bytes());
    ASSERT_TRUE(record.has_value() && *record) << c.input;
    const Failure& failure = **record;
    ASSERT_EQ(failure.component_row.has_value(), c.component != nullptr) << c.input;
    ASSERT_EQ(failure.key_index.has_value(), c.key != nullptr) << c.input;
    if (c.component == nullptr) continue;
    const vocabulary::ComponentRow& row = vocabulary::kComponents[*failure.component_row];
    EXPECT_EQ(row.name, c.component) << c.input;
    if (c.key != nullptr) {
      EXPECT_EQ(row.keys()[*failure.key_index].key, c.key) << c.input;
    }
  }
}

// Readers of trees see through the record: the trees, their count and
// their bytes are those of the failure without it.
TEST(DiagnosticRecord, IsNoTree) {
  const struct {
    Macro which;
    const char* input;
  } cases[] = {
      {Macro::Date, "2024-02-30"},
      {Macro::Offset, "+26"},
      {Macro::FormatDescription, R"("[year]-[mnth]-[day]")"},
      {Macro::FormatDescription, R"("[hour repr:13]")"},
  };
  for (const auto& c : cases) {
    const TokenStream input = lex_ok(c.input);
    const TokenStream plain = kairon_macros::expand(c.which, input);
    const TokenStream reported = kairon_macros::expand_with_diagnostic(c.which, input);
    const std::string_view bytes = reported.bytes();
    ASSERT_GT(bytes.size(), plain.bytes().size()) << c.input;
    EXPECT_EQ(bytes.substr(bytes.size() - plain.bytes().size()), plain.bytes()) << c.input;
    const TokenStream read = kairon_macros::wire::read_in_place(bytes);
    ASSERT_EQ(read.size(), plain.size()) << c.input;
    EXPECT_EQ(kairon_text_host::print(read), kairon_text_host::print(plain)) << c.input;
    EXPECT_EQ(kairon_macros::wire::read_trees(bytes).size(), plain.size()) << c.input;
    EXPECT_EQ(compile_error_text(kairon_macros::wire::decode(bytes)), compile_error_text(plain))
        << c.input;
  }
}

// A success writes no record, and the host gets the same bytes either way;
// a checker gets nothing for it.
TEST(DiagnosticRecord, OnlyAFailureHasOne) {
  const struct {
    Macro which;
    const char* input;
  } cases[] = {
      {Macro::Date, "2024-02-29"},
      {Macro::Time, "12:00 pm"},
      {Macro::FormatDescription, R"(version = 2, "[optional [[Weekday REPR:Sunday]]]")"},
      {Macro::FormatDescription, R"("[YEAR]")"},
  };
  for (const auto& c : cases) {
    const TokenStream input = lex_ok(c.input);
    const TokenStream reported = kairon_macros::expand_with_diagnostic(c.which, input);
    EXPECT_EQ(reported.bytes(), kairon_macros::expand(c.which, input).bytes()) << c.input;
    const auto record = kairon_text_host::read_failure(reported.bytes());
    ASSERT_TRUE(record.has_value()) << c.input;
    EXPECT_FALSE(record->has_value()) << c.input;
    EXPECT_FALSE(reported.bytes().empty()) << c.input;
    EXPECT_TRUE(kairon_macros::check_with_diagnostic(c.which, input).bytes().empty()) << c.input;
  }
}

// The C ABI hands the host the record, the way the compiler's bridge and
// the text host read it.
TEST(DiagnosticRecord, CrossesTheAbi) {
  const TokenStream input = lex_ok(R"("[hour repr:13]")");
  const std::string bytes(kairon_macros::wire::encode(input));
  KaironMacrosBuffer out{};
  ASSERT_EQ(
      kairon_macros_expand(static_cast<std::uint32_t>(Macro::FormatDescription),
                           reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out),
      KAIRON_MACROS_OK);
  const std::string output(reinterpret_cast<const char*>(out.data), out.len);
  kairon_macros_free(out);
  EXPECT_EQ(output, kairon_macros::expand_with_diagnostic(Macro::FormatDescription, input).bytes());
  const auto record = kairon_text_host::read_failure(output);
  ASSERT_TRUE(record.has_value() && *record);
  const std::optional<Failure>& failure = *record;
  EXPECT_EQ(failure->error, ErrorKind::UnknownModifierValue);
}

// A record cut short, or naming no kind of failure, is unreadable, never
// "no failure": the reader says what is wrong, and a host resolving such an
// output gets that, not an expansion.
TEST(DiagnosticRecord, ARecordThatCannotBeReadIsNeverNoFailure) {
  const TokenStream reported =
      kairon_macros::expand_with_diagnostic(Macro::FormatDescription, lex_ok(R"("[mnth]")"));
  const std::string bytes(reported.bytes());
  const auto whole = kairon_text_host::read_failure(bytes);
  ASSERT_TRUE(whole.has_value() && *whole && (*whole)->description);
  // tag, error, two spans, the message, five u32 fields, three texts and
  // the component name's range
  const Failure& failure = **whole;
  const auto& place = *failure.description;
  const std::size_t record = 1 + 1 + 8 + 4 + failure.message.size() + 20 + 4 + place.bytes.size() +
                             4 + place.component.size() + 8 + 4 + place.key.size();
  ASSERT_LT(record, bytes.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes[record]), KAIRON_MACROS_WIRE_SUBSPAN);
  const kairon_text_host::SourceMap map;
  for (std::size_t cut = 1; cut < record; ++cut) {
    const std::string truncated = bytes.substr(0, cut);
    const auto read = kairon_text_host::read_failure(truncated);
    ASSERT_FALSE(read.has_value()) << cut;
    EXPECT_EQ(read.error().reason, "cut short after " + std::to_string(cut) + " bytes");
    const auto resolved =
        kairon_text_host::resolve(TokenStream::lent(truncated, 0), map, OutputText::Omitted);
    ASSERT_FALSE(resolved.has_value()) << cut;
    EXPECT_EQ(resolved.error().reason, read.error().reason);
  }
  for (const unsigned kind : {unsigned{KAIRON_MACROS_ERROR_KIND_COUNT}, 0xFFu}) {
    std::string unknown = bytes;
    unknown[1] = static_cast<char>(kind);
    const auto read = kairon_text_host::read_failure(unknown);
    ASSERT_FALSE(read.has_value()) << kind;
    EXPECT_EQ(read.error().reason, "unknown kind of failure " + std::to_string(kind));
    EXPECT_FALSE(kairon_text_host::resolve(TokenStream::lent(unknown, 0), map, OutputText::Omitted))
        << kind;
  }
  // An output that is not led by a record has no failure, and reads.
  for (const std::string_view other :
       {std::string_view(), std::string_view(bytes).substr(record)}) {
    const auto read = kairon_text_host::read_failure(other);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->has_value());
  }
}

}  // namespace
