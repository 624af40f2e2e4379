//===- host/wire_writer.hpp - Token records written as bytes ----*- C++ -*-===//
//
// The one encoder of the byte form of host/wire_format.h: `put` writes any
// record of host/wire_schema.hpp, its fields in the list's order, into an
// output with `std::uint8_t* extend(std::size_t)` (a `ByteBuffer`, or
// `FixedRecords` at compile time), sizing it once. `TokenStream` writes
// every tree it is given through the functions below, the pieces of output
// fixed at compile time (host/fixed_records.hpp) are built with them, and a
// stream's bytes are what crosses the C ABI, so nothing else encodes
// records. The records written most (a mixed-site identifier, a mark on
// the default span) are inline.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "adt/internal_error.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "host/byte_buffer.hpp"
#include "host/span.hpp"
#include "host/wire_schema.hpp"

namespace kairon_macros::wire {

namespace detail {

template <class Text>
[[nodiscard]] constexpr StringView text_view(const Text& text) noexcept {
  return StringView(text.data(), text.size());
}

// The bytes a field takes.
template <FieldType Type, class Value>
[[nodiscard]] constexpr std::size_t encoded_size(Field<Type>, const Value& value) noexcept {
  if constexpr (Type == FieldType::TEXT) {
    return 4 + value.size();
  } else if constexpr (Type == FieldType::NAME) {
    return 1 + value.size();
  } else if constexpr (Type == FieldType::LITERAL) {
    const auto width = static_cast<std::size_t>(integer_width(value.kind));
    return 1 + (width > 0 ? width : 4 + value.text.size());
  } else if constexpr (Type == FieldType::FAILURE || Type == FieldType::DESCRIPTION_PLACE) {
    std::size_t size = 0;
    value.each_field([&](auto field, const auto& member) { size += encoded_size(field, member); });
    return size;
  } else {
    return fixed_width(Type);
  }
}

constexpr std::uint8_t* put_le(std::uint8_t* at, std::uint64_t value, std::size_t width) noexcept {
  for (std::size_t i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return at + width;
}

constexpr std::uint8_t* put_bytes(std::uint8_t* at, StringView bytes) noexcept {
  if (std::is_constant_evaluated()) {
    for (std::size_t i = 0; i < bytes.size(); ++i) at[i] = static_cast<std::uint8_t>(bytes[i]);
  } else if (!bytes.empty()) {
    std::memcpy(at, bytes.data(), bytes.size());
  }
  return at + bytes.size();
}

// text := u32 length, bytes
constexpr std::uint8_t* put_text(std::uint8_t* at, StringView text) {
  if (!std::is_constant_evaluated() && text.size() > std::numeric_limits<std::uint32_t>::max()) {
    panic("internal error: token text too long");
  }
  return put_bytes(put_le(at, text.size(), 4), text);
}

// A field at `at`, which has room for it; where it ends.
template <FieldType Type, class Value>
constexpr std::uint8_t* encode_field(std::uint8_t* at, Field<Type>, const Value& value);

// The fields of a group in order.
#define KAIRON_MACROS_ENCODE_FIELD(type, name) \
  at = encode_field(at, Field<FieldType::type>{}, fields.name);
template <class Text>
constexpr std::uint8_t* encode_group(std::uint8_t* at, const FailureFields<Text>& fields) {
  KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_ENCODE_FIELD)
  return at;
}
template <class Text>
constexpr std::uint8_t* encode_group(std::uint8_t* at, const DescriptionPlace<Text>& fields) {
  KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_ENCODE_FIELD)
  return at;
}

template <FieldType Type, class Value>
constexpr std::uint8_t* encode_field(std::uint8_t* at, Field<Type>, const Value& value) {
  if constexpr (Type == FieldType::TEXT) {
    return put_text(at, text_view(value));
  } else if constexpr (Type == FieldType::NAME) {
    *at = static_cast<std::uint8_t>(value.size());
    return put_bytes(at + 1, text_view(value));
  } else if constexpr (Type == FieldType::LITERAL) {
    *at++ = static_cast<std::uint8_t>(value.kind);
    const int width = integer_width(value.kind);
    if (width > 0) return put_le(at, value.bits, static_cast<std::size_t>(width));
    return put_text(at, text_view(value.text));
  } else if constexpr (Type == FieldType::FAILURE || Type == FieldType::DESCRIPTION_PLACE) {
    return encode_group(at, value);
  } else if constexpr (Type == FieldType::U32) {
    return put_le(at, value, 4);
  } else if constexpr (Type == FieldType::SPAN) {
    return put_le(at, value.handle(), 4);
  } else {
    static_assert(fixed_width(Type) == 1, "the other fields are one byte");
    *at = static_cast<std::uint8_t>(value);
    return at + 1;
  }
}

// The bytes of a record whose fields are all of fixed width, its tag
// included; 0 for one whose length its fields tell.
template <class Record>
consteval std::size_t fixed_size() {
  std::size_t size = 1;
  bool fixed = true;
  Record{}.each_field([&](auto field, const auto&) {
    fixed = fixed && fixed_width(field.kType) > 0;
    size += fixed_width(field.kType);
  });
  return fixed ? size : 0;
}

}  // namespace detail

// `record` at `at`, which has room for `encoded_size(record)` bytes, and
// those bytes, its tag included: the fields of each record in the list's
// order.
#define KAIRON_MACROS_SIZE_FIELD(type, name) +encoded_size(Field<FieldType::type>{}, fields.name)
#define KAIRON_MACROS_RECORD_ENCODER(name, cpp_name, tag, since, role)                         \
  template <class Text>                                                                        \
  constexpr std::uint8_t* encode_into(std::uint8_t* at,                                        \
                                      [[maybe_unused]] const cpp_name##Record<Text>& fields) { \
    using detail::encode_field;                                                                \
    *at++ = tag;                                                                               \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_ENCODE_FIELD) return at;                    \
  }                                                                                            \
  template <class Text>                                                                        \
  [[nodiscard]] constexpr std::size_t encoded_size(                                            \
      [[maybe_unused]] const cpp_name##Record<Text>& fields) noexcept {                        \
    using detail::encoded_size;                                                                \
    return 1 KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_SIZE_FIELD);                       \
  }
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_ENCODER)
#undef KAIRON_MACROS_RECORD_ENCODER
#undef KAIRON_MACROS_SIZE_FIELD
#undef KAIRON_MACROS_ENCODE_FIELD

// `record` into any output with `std::uint8_t* extend(std::size_t)`, sized
// once (at compile time for a record of fixed width).
template <class Out, class Record>
constexpr void put(Out& out, const Record& record) {
  constexpr std::size_t kFixed = detail::fixed_size<Record>();
  if constexpr (kFixed != 0) {
    encode_into(out.extend(kFixed), record);
  } else {
    encode_into(out.extend(encoded_size(record)), record);
  }
}

// The records on the default spans (a mixed-site identifier; marks, groups
// and their ends on the host's default span), for any output `put` takes.
template <class Out>
constexpr void put_open(Out& out, Delimiter delimiter) {
  put(out, OpenRecord<>{.delimiter = delimiter});
}

template <class Out>
constexpr void put_close(Out& out) {
  put(out, CloseRecord<>{});
}

// `name` at most 255 bytes.
template <class Out>
constexpr void put_mixed_site_ident(Out& out, StringView name) {
  put(out, IdentMixedRecord<>{.name = name});
}

template <class Out>
constexpr void put_punct(Out& out, char ch, Spacing spacing) {
  if (spacing == Spacing::Joint) return put(out, PunctJointRecord<>{.ch = ch});
  put(out, PunctAloneRecord<>{.ch = ch});
}

// An unsuffixed integer literal on the default span: an integer `kind`,
// `value` in its width.
template <class Out>
constexpr void put_integer(Out& out, LiteralKind kind, std::int64_t value) {
  put(out, LiteralRecord<>{.literal = {kind, static_cast<std::uint64_t>(value), {}}});
}

// A group's OPEN record; `write_close` ends the group. `host_text` is the
// host's text of an input group, empty for a group made here.
void write_spanned_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text);
inline void write_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text) {
  if (span != Span::host_default() || !host_text.empty()) {
    return write_spanned_open(out, delimiter, span, host_text);
  }
  put_open(out, delimiter);
}
inline void write_close(ByteBuffer& out) { put_close(out); }

void write_spanned_ident(ByteBuffer& out, StringView name, Span span);
void write_spanned_punct(ByteBuffer& out, char ch, Spacing spacing, Span span);
// A SUBSPAN record: the trees after it on `literal` placed on bytes `begin`
// to one past `end` of that literal's source text.
void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end);
// A DIAGNOSTIC record.
void write_diagnostic(ByteBuffer& out, const DiagnosticRecord<StringView>& record);

inline void write_ident(ByteBuffer& out, StringView name, Span span) {
  if (span != Span::mixed_site() || name.size() > 0xFF) return write_spanned_ident(out, name, span);
  put_mixed_site_ident(out, name);
}

inline void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span != Span::host_default()) return write_spanned_punct(out, ch, spacing, span);
  put_punct(out, ch, spacing);
}

// A literal: an integer kind with `integer` in its width, the others with
// `text` (the text as written for `Source`, the value for `String` and
// `ByteString`).
void write_spanned_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                           Span span);
inline void write_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                          Span span) {
  if (span != Span::host_default()) return write_spanned_literal(out, kind, integer, text, span);
  put(out, LiteralRecord<>{.literal = {kind, static_cast<std::uint64_t>(integer), text}});
}

// `::a::b`: before each segment a joint then an alone `:` on the default
// span; each segment a mixed-site identifier.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments);

}  // namespace kairon_macros::wire
