//===- core_extra/fixed_pieces_builders.cpp - The fixed pieces built ------===//
//
// Each piece is built at compile time here, where the core's users never
// pay for it, and written out as the data the core holds.
//
//===----------------------------------------------------------------------===//
#include "core_extra/fixed_pieces_builders.hpp"

#include <cstdio>
#include <string>

#include "core_extra/format_description/item_model/fixed_code_builder.hpp"
#include "core_extra/host/fixed_records_builder.hpp"

namespace kairon_macros::fixed_pieces::built {

namespace {

using wire::FixedRecordsBuilder;
using Long = FixedRecordsBuilder<160>;
using Short = FixedRecordsBuilder<32>;

// `{ const NAME: ::kairon::Type = unsafe { ::kairon::Type::constructor(`
// and `, ) }; NAME }`: a value's block around its numbers, the last one's
// comma in the end.
struct ConstantBlock {
  Long start;
  Short end;
};

consteval ConstantBlock constant_block(StringView name, StringView type, StringView constructor) {
  ConstantBlock block;
  block.start.open(Delimiter::Brace)
      .ident("const")
      .ident(name)
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .ident("unsafe")
      .open(Delimiter::Brace)
      .path({"kairon", type, constructor})
      .open(Delimiter::Parenthesis);
  block.end.punct(',').close().close().punct(';').ident(name).close();
  return block;
}

constexpr ConstantBlock kDate = constant_block("DATE", "Date", "__from_ordinal_date_unchecked");
constexpr ConstantBlock kTime = constant_block("TIME", "Time", "__from_hms_nanos_unchecked");
constexpr ConstantBlock kOffset = constant_block("OFFSET", "UtcOffset", "__from_hms_unchecked");

// `{ const DATE_TIME: ::kairon::TYPE = ::kairon::PrimitiveDateTime::new(`
consteval Long date_time_start(StringView type) {
  Long start;
  start.open(Delimiter::Brace)
      .ident("const")
      .ident("DATE_TIME")
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .path({"kairon", "PrimitiveDateTime", "new"})
      .open(Delimiter::Parenthesis);
  return start;
}
// `).assume_offset(`
consteval Short assume_offset() {
  Short records;
  records.close().punct('.').ident("assume_offset").open(Delimiter::Parenthesis);
  return records;
}
// `); DATE_TIME }`
consteval Short date_time_end() {
  Short records;
  records.close().punct(';').ident("DATE_TIME").close();
  return records;
}

constexpr Long kPrimitiveHead = date_time_start("PrimitiveDateTime");
constexpr Long kOffsetHead = date_time_start("OffsetDateTime");
constexpr Short kAssume = assume_offset();
constexpr Short kDateTimeClose = date_time_end();

// `{ const DESCRIPTION: &[::kairon::format_description::BorrowedFormatItem<'_>] = &[`
consteval Long description_start() {
  Long head;
  head.open(Delimiter::Brace).ident("const").ident("DESCRIPTION").punct(':').punct('&');
  head.open(Delimiter::Bracket).path({"kairon", "format_description", "BorrowedFormatItem"});
  head.punct('<').punct('\'', Spacing::Joint).ident("_").punct('>').close();
  head.punct('=').punct('&').open(Delimiter::Bracket);
  return head;
}
// `]; DESCRIPTION }`
consteval Short description_end() {
  Short tail;
  tail.close().punct(';').ident("DESCRIPTION").close();
  return tail;
}

constexpr Long kDescriptionHead = description_start();
constexpr Short kDescriptionTail = description_end();

// `::kairon::format_description::BorrowedFormatItem::<variant> { 0:`, the
// group left open for the field, and for a list the `&[` after it.
consteval Long item_head(StringView variant, bool list) {
  Long head;
  head.path({"kairon", "format_description", "BorrowedFormatItem", variant});
  head.open(Delimiter::Brace).integer(LiteralKind::UsizeUnsuffixed, 0).punct(':');
  if (list) head.punct('&').open(Delimiter::Bracket);
  return head;
}
consteval Short closes(int count) {
  Short out;
  for (int i = 0; i < count; ++i) out.close();
  return out;
}
consteval Short mark(char ch) {
  Short out;
  out.punct(ch);
  return out;
}

constexpr Long kLiteralHead = item_head("Literal", false);
constexpr Long kCompoundHead = item_head("Compound", true);
constexpr Long kOptionalHead = item_head("Optional", false);
constexpr Long kFirstHead = item_head("First", true);
constexpr Short kCommaMark = mark(',');
constexpr Short kAmpersandMark = mark('&');
constexpr Short kOneClose = closes(1);
constexpr Short kTwoCloses = closes(2);

namespace fixed_code = format_description::item_model::fixed_code;
constexpr fixed_code::BuiltCode kItemCodeBuilt = fixed_code::make_code(fixed_code::Level::Item);

}  // namespace

const wire::FixedRecords kDateStart = kDate.start;
const wire::FixedRecords kDateEnd = kDate.end;
const wire::FixedRecords kTimeStart = kTime.start;
const wire::FixedRecords kTimeEnd = kTime.end;
const wire::FixedRecords kOffsetStart = kOffset.start;
const wire::FixedRecords kOffsetEnd = kOffset.end;
const wire::FixedRecords kPrimitiveDateTimeStart = kPrimitiveHead;
const wire::FixedRecords kOffsetDateTimeStart = kOffsetHead;
const wire::FixedRecords kAssumeOffset = kAssume;
const wire::FixedRecords kDateTimeEnd = kDateTimeClose;
const wire::FixedRecords kDescriptionStart = kDescriptionHead;
const wire::FixedRecords kDescriptionEnd = kDescriptionTail;
const wire::FixedRecords kLiteralItem = kLiteralHead;
const wire::FixedRecords kCompoundItem = kCompoundHead;
const wire::FixedRecords kOptionalItem = kOptionalHead;
const wire::FixedRecords kFirstItem = kFirstHead;
const wire::FixedRecords kComma = kCommaMark;
const wire::FixedRecords kAmpersand = kAmpersandMark;
const wire::FixedRecords kCloseItem = kOneClose;
const wire::FixedRecords kCloseList = kTwoCloses;

const fixed_code::Code kItemCode = fixed_code::code_of(kItemCodeBuilt);

}  // namespace kairon_macros::fixed_pieces::built

namespace kairon_macros::fixed_pieces {

namespace {

// `{"<bytes>", size, depth, closes, outer trees}`: the bytes as a string
// literal, printable ASCII as it is and every other byte (and a hex digit
// after a hex escape) as `\xNN`; `{}` for no records.
std::string records_text(const wire::FixedRecords& records) {
  if (records.size == 0) return "{}";
  std::string text = "{\"";
  const auto* bytes = static_cast<const unsigned char*>(records.bytes);
  bool after_escape = false;
  for (std::size_t i = 0; i < records.size; ++i) {
    const unsigned char byte = bytes[i];
    const bool hex_digit = (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') ||
                           (byte >= 'A' && byte <= 'F');
    const bool plain = byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?' &&
                       !(after_escape && hex_digit);
    if (plain) {
      text += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
    after_escape = !plain;
  }
  text += "\", " + std::to_string(records.size) + ", " + std::to_string(records.depth) + ", " +
          std::to_string(records.closes) + ", " + std::to_string(records.outer_trees) + "}";
  return text;
}

template <std::size_t N>
std::string bytes_text(const std::uint8_t (&bytes)[N]) {
  std::string text = "{";
  for (std::size_t i = 0; i < N; ++i) text += (i == 0 ? "" : ", ") + std::to_string(bytes[i]);
  return text + "}";
}

}  // namespace

std::string source_text() {
  namespace fixed_code = format_description::item_model::fixed_code;
  namespace vocabulary = format_description::vocabulary;
  std::string text =
      "// The fixed pieces of fixed_pieces.hpp, as data. Generated by core_extra's\n"
      "// generate_fixed_pieces from the builders of core_extra/fixed_pieces_builders.cpp:\n"
      "// do not edit (fixed_pieces.hpp says how to write it again). Each piece is its\n"
      "// records' bytes, their size, the groups they open in all, the most they close\n"
      "// and their outermost trees.\n"
      "\n"
      "// clang-format off\n"
      "namespace kairon_macros::fixed_pieces {\n"
      "\n";
#define KAIRON_MACROS_WRITE_PIECE(name) \
  text += "inline constexpr wire::FixedRecords " #name " = " + records_text(built::name) + ";\n";
  KAIRON_MACROS_EACH_FIXED_PIECE(KAIRON_MACROS_WRITE_PIECE)
#undef KAIRON_MACROS_WRITE_PIECE
  text += "\ninline constexpr format_description::item_model::fixed_code::Code kItemCode = {{\n";
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    const fixed_code::RowCode& row = built::kItemCode.rows[r];
    text += "  // " +
            std::string(vocabulary::kComponents[r].variant.data(),
                        vocabulary::kComponents[r].variant.size()) +
            "\n";
    text += "  {" + records_text(row.head) + ",\n   " + records_text(row.tail) + ",\n   {";
    for (std::size_t k = 0; k < vocabulary::kMaxKeys; ++k) {
      text += (k == 0 ? "" : ", ") + records_text(row.fields[k]);
    }
    text += "},\n   " + bytes_text(row.first_word) + ", " + bytes_text(row.word_count) + "},\n";
  }
  text += "}, {\n  // the words\n";
  for (const wire::FixedRecords& word : built::kItemCode.words) {
    text += "  " + records_text(word) + ",\n";
  }
  text +=
      "}};\n"
      "\n"
      "}  // namespace kairon_macros::fixed_pieces\n"
      "// clang-format on\n";
  return text;
}

}  // namespace kairon_macros::fixed_pieces
