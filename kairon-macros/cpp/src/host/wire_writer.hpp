//===- host/wire_writer.hpp - Token records written as bytes ----*- C++ -*-===//
//
// The one encoder of the byte form of host/wire_format.h: a function per
// record, appending it to a buffer. `TokenStream` writes every tree it is
// given through these, the pieces of output fixed at compile time
// (host/fixed_records.hpp) are built with them, and a stream's bytes are
// what crosses the C ABI, so nothing else encodes records. The records written most (a mixed-site
// identifier, a mark on the default span) are inline.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "adt/string_view.hpp"
#include "host/byte_buffer.hpp"
#include "host/span.hpp"
#include "host/wire_format.h"

namespace kairon_macros::wire {

// The records on the default spans (a mixed-site identifier; marks, groups
// and their ends on the host's default span), written into any output with
// `std::uint8_t* extend(std::size_t)`: a `ByteBuffer`, or `FixedRecords`
// (host/fixed_records.hpp) at compile time.
template <class Out>
constexpr void put_open(Out& out, Delimiter delimiter) {
  std::uint8_t* record = out.extend(2);
  record[0] = KAIRON_MACROS_WIRE_OPEN;
  record[1] = static_cast<std::uint8_t>(delimiter);
}

template <class Out>
constexpr void put_close(Out& out) {
  *out.extend(1) = KAIRON_MACROS_WIRE_CLOSE;
}

// `name` at most 255 bytes.
template <class Out>
constexpr void put_mixed_site_ident(Out& out, StringView name) {
  std::uint8_t* record = out.extend(2 + name.size());
  record[0] = KAIRON_MACROS_WIRE_IDENT_MIXED;
  record[1] = static_cast<std::uint8_t>(name.size());
  if (std::is_constant_evaluated()) {
    for (std::size_t i = 0; i < name.size(); ++i)
      record[2 + i] = static_cast<std::uint8_t>(name[i]);
  } else if (!name.empty()) {
    std::memcpy(record + 2, name.data(), name.size());
  }
}

template <class Out>
constexpr void put_punct(Out& out, char ch, Spacing spacing) {
  std::uint8_t* record = out.extend(2);
  record[0] = spacing == Spacing::Joint ? std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_JOINT}
                                        : std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_ALONE};
  record[1] = static_cast<std::uint8_t>(ch);
}

// An unsuffixed integer literal on the default span: an integer `kind`,
// `value` in its width.
template <class Out>
constexpr void put_integer(Out& out, LiteralKind kind, std::int64_t value) {
  const int width = integer_width(kind);
  std::uint8_t* record = out.extend(2 + static_cast<std::size_t>(width));
  record[0] = KAIRON_MACROS_WIRE_LITERAL;
  record[1] = static_cast<std::uint8_t>(kind);
  for (int i = 0; i < width; ++i) {
    record[2 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  }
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

// The fields of a DIAGNOSTIC record (host/wire_format.h); the texts are
// views, written as they are.
struct Diagnostic {
  std::uint8_t error = 0;
  Span start;
  Span end;
  StringView message;
  Span literal;
  std::uint32_t begin = 0;
  std::uint32_t end_byte = 0;
  std::uint32_t source_begin = 0;
  std::uint32_t source_end = 0;
  StringView bytes;
  StringView component;
  std::uint32_t component_begin = 0;
  std::uint32_t component_end = 0;
  StringView key;
};
void write_diagnostic(ByteBuffer& out, const Diagnostic& record);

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
  if (span != Span::host_default() || text.size() > 0xFFFFFFFFU) {
    return write_spanned_literal(out, kind, integer, text, span);
  }
  if (integer_width(kind) > 0) return put_integer(out, kind, integer);
  // text := u32 length, bytes
  std::uint8_t* record = out.extend(6 + text.size());
  record[0] = KAIRON_MACROS_WIRE_LITERAL;
  record[1] = static_cast<std::uint8_t>(kind);
  for (int i = 0; i < 4; ++i) record[2 + i] = static_cast<std::uint8_t>(text.size() >> (8 * i));
  if (!text.empty()) std::memcpy(record + 6, text.data(), text.size());
}

// `::a::b`: before each segment a joint then an alone `:` on the default
// span; each segment a mixed-site identifier.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments);

}  // namespace kairon_macros::wire
