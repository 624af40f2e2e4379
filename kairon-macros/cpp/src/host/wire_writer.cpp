//===- host/wire_writer.cpp - Token records written as bytes --------------===//
#include "host/wire_writer.hpp"

#include <limits>

#include "adt/internal_error.hpp"
#include "host/wire_records.hpp"

namespace kairon_macros::wire {

// The encoder of every record, made from the lists: each field's encoder by
// its type, each record's fields in the list's order.
namespace {

using detail::put_bytes;
using detail::put_le;

// A text longer than its u32 length can say: a broken invariant.
[[noreturn]] void text_too_long() { panic("internal error: token text too long"); }

// One field of each type at `at`, which has room for it: where it ends;
// and the bytes it takes.
constexpr std::uint8_t* encode_CHAR(std::uint8_t* at, char value) noexcept {
  *at = static_cast<std::uint8_t>(value);
  return at + 1;
}
constexpr std::uint8_t* encode_DELIMITER(std::uint8_t* at, Delimiter value) noexcept {
  *at = static_cast<std::uint8_t>(value);
  return at + 1;
}
constexpr std::uint8_t* encode_SPACING(std::uint8_t* at, Spacing value) noexcept {
  *at = static_cast<std::uint8_t>(value);
  return at + 1;
}
constexpr std::uint8_t* encode_ERROR(std::uint8_t* at, ErrorKind value) noexcept {
  *at = static_cast<std::uint8_t>(value);
  return at + 1;
}
constexpr std::uint8_t* encode_U32(std::uint8_t* at, std::uint32_t value) noexcept {
  return put_le(at, value, 4);
}
constexpr std::uint8_t* encode_SPAN(std::uint8_t* at, Span value) noexcept {
  return put_le(at, value.handle(), 4);
}
// text := u32 length, bytes
constexpr std::uint8_t* encode_TEXT(std::uint8_t* at, StringView text) {
  if (!std::is_constant_evaluated() && text.size() > UINT32_MAX) text_too_long();
  return put_bytes(put_le(at, text.size(), 4), text);
}
// name := u8 length, bytes
constexpr std::uint8_t* encode_NAME(std::uint8_t* at, StringView name) noexcept {
  *at = static_cast<std::uint8_t>(name.size());
  return put_bytes(at + 1, name);
}
constexpr std::uint8_t* encode_LITERAL(std::uint8_t* at, const LiteralValue& value) {
  *at++ = static_cast<std::uint8_t>(value.kind);
  const int width = integer_width(value.kind);
  if (width > 0) return put_le(at, value.bits, static_cast<std::size_t>(width));
  return encode_TEXT(at, value.text);
}
// The bytes of a field of type `type` whose value is `value`: its fixed
// width, or what its value says.
template <class Value>
constexpr std::size_t field_size(FieldType type, const Value&) noexcept {
  return fixed_width(type);
}
// text := u32 length, bytes; name := u8 length, bytes
constexpr std::size_t field_size(FieldType type, StringView text) noexcept {
  return (type == FieldType::TEXT ? 4 : 1) + text.size();
}
constexpr std::size_t field_size(FieldType, const LiteralValue& value) noexcept {
  const auto width = static_cast<std::size_t>(integer_width(value.kind));
  return 1 + (width > 0 ? width : 4 + value.text.size());
}
constexpr std::size_t field_size(FieldType, const FailureFields<StringView>& fields) noexcept;
constexpr std::size_t field_size(FieldType, const DescriptionPlace<StringView>& fields) noexcept;

// A record's fields in the list's order, and their bytes.
#define KAIRON_MACROS_ENCODE_FIELD(type, name) at = encode_##type(at, fields.name);
#define KAIRON_MACROS_SIZE_FIELD(type, name) +field_size(FieldType::type, fields.name)
// Whether every field is of fixed width, and the bytes they take then.
#define KAIRON_MACROS_FIXED_FIELD(type, name) &&fixed_width(FieldType::type) != 0
#define KAIRON_MACROS_FIXED_WIDTH(type, name) +fixed_width(FieldType::type)

constexpr std::uint8_t* encode_FAILURE(std::uint8_t* at, const FailureFields<StringView>& fields) {
  KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_ENCODE_FIELD)
  return at;
}
constexpr std::uint8_t* encode_DESCRIPTION_PLACE(std::uint8_t* at,
                                                 const DescriptionPlace<StringView>& fields) {
  KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_ENCODE_FIELD)
  return at;
}
constexpr std::size_t field_size(FieldType, const FailureFields<StringView>& fields) noexcept {
  return 0 KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_SIZE_FIELD);
}
constexpr std::size_t field_size(FieldType, const DescriptionPlace<StringView>& fields) noexcept {
  return 0 KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_SIZE_FIELD);
}

// `record` at `at`, which has room for `encoded_size(record)` bytes, its
// tag first: where it ends. `fixed_size` is the bytes of a record whose
// fields are all of fixed width, 0 for one whose fields tell its length.
#define KAIRON_MACROS_RECORD_ENCODER(name, cpp_name, tag, since, role)                   \
  constexpr std::uint8_t* encode_into(std::uint8_t* at,                                  \
                                      [[maybe_unused]] const cpp_name##Record& fields) { \
    *at++ = tag;                                                                         \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_ENCODE_FIELD) return at;              \
  }                                                                                      \
  [[maybe_unused]] [[nodiscard]] constexpr std::size_t encoded_size(                     \
      [[maybe_unused]] const cpp_name##Record& fields) noexcept {                        \
    return 1 KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_SIZE_FIELD);                 \
  }                                                                                      \
  [[nodiscard]] constexpr std::size_t fixed_size(const cpp_name##Record*) noexcept {     \
    return true KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_FIXED_FIELD)              \
               ? 1 KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_FIXED_WIDTH)           \
               : 0;                                                                      \
  }
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_ENCODER)
#undef KAIRON_MACROS_RECORD_ENCODER
#undef KAIRON_MACROS_FIXED_WIDTH
#undef KAIRON_MACROS_FIXED_FIELD
#undef KAIRON_MACROS_SIZE_FIELD
#undef KAIRON_MACROS_ENCODE_FIELD

// `record` into any output with `std::uint8_t* extend(std::size_t)`, sized
// once (at compile time for a record of fixed width).
template <class Out, class Record>
constexpr void put(Out& out, const Record& record) {
  constexpr std::size_t kFixed = fixed_size(static_cast<const Record*>(nullptr));
  if constexpr (kFixed != 0) {
    encode_into(out.extend(kFixed), record);
  } else {
    encode_into(out.extend(encoded_size(record)), record);
  }
}

// The records that host/wire_writer.hpp writes byte by byte are what the
// list's encoder writes.
struct Bytes {
  std::uint8_t bytes[16] = {};
  std::size_t size = 0;
  constexpr std::uint8_t* extend(std::size_t count) {
    std::uint8_t* at = bytes + size;
    size += count;
    return at;
  }
  friend constexpr bool operator==(const Bytes& a, const Bytes& b) {
    if (a.size != b.size) return false;
    for (std::size_t i = 0; i < a.size; ++i) {
      if (a.bytes[i] != b.bytes[i]) return false;
    }
    return true;
  }
};
template <class Record>
consteval Bytes encoded(const Record& record) {
  Bytes bytes;
  put(bytes, record);
  return bytes;
}
consteval bool put_by_hand_as_the_list_says() {
  Bytes open, close, ident, alone, joint, integer;
  put_open(open, Delimiter::Bracket);
  put_close(close);
  put_mixed_site_ident(ident, "ab");
  put_punct(alone, ':', Spacing::Alone);
  put_punct(joint, '#', Spacing::Joint);
  put_integer(integer, LiteralKind::U16Unsuffixed, 0x1234);
  return open == encoded(OpenRecord{.delimiter = Delimiter::Bracket}) &&
         close == encoded(CloseRecord{}) && ident == encoded(IdentMixedRecord{.name = "ab"}) &&
         alone == encoded(PunctAloneRecord{.ch = ':'}) &&
         joint == encoded(PunctJointRecord{.ch = '#'}) &&
         integer == encoded(LiteralRecord{.literal = {LiteralKind::U16Unsuffixed, 0x1234, {}}});
}
static_assert(put_by_hand_as_the_list_says(), "host/wire_writer.hpp writes records as listed");

}  // namespace

void write_other_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text) {
  put(out, OpenSpannedRecord{.delimiter = delimiter, .span = span, .host_text = host_text});
}

void write_other_ident(ByteBuffer& out, StringView name, Span span) {
  put(out, IdentSpannedRecord{.span = span, .name = name});
}

void write_other_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  put(out, PunctSpannedRecord{.span = span, .ch = ch, .spacing = spacing});
}

void write_other_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                         Span span) {
  const LiteralValue literal{kind, static_cast<std::uint64_t>(integer), text};
  if (span == Span::host_default()) return put(out, LiteralRecord{.literal = literal});
  put(out, LiteralSpannedRecord{.span = span, .literal = literal});
}

// The path's records written in one go: its size is known up front.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments) {
  constexpr PunctJointRecord kJoint{.ch = ':'};
  constexpr PunctAloneRecord kAlone{.ch = ':'};
  std::size_t size = 0;
  for (StringView segment : segments) {
    if (segment.size() > std::numeric_limits<std::uint8_t>::max()) {
      for (StringView each : segments) {
        put(out, kJoint);
        put(out, kAlone);
        write_ident(out, each, Span::mixed_site());
      }
      return;
    }
    size += encoded_size(kJoint) + encoded_size(kAlone) +
            encoded_size(IdentMixedRecord{.name = segment});
  }
  std::uint8_t* at = out.extend(size);
  for (StringView segment : segments) {
    at = encode_into(at, kJoint);
    at = encode_into(at, kAlone);
    at = encode_into(at, IdentMixedRecord{.name = segment});
  }
}

void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end) {
  put(out, SubspanRecord{.span = literal, .begin = begin, .end = end});
}

void write_diagnostic(ByteBuffer& out, const DiagnosticRecord& record) { put(out, record); }

}  // namespace kairon_macros::wire
