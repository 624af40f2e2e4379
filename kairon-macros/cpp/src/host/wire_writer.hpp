//===- host/wire_writer.hpp - Token records written as bytes ----*- C++ -*-===//
//
// The one encoder of the byte form of host/wire_format.h: host/wire_writer.cpp
// writes each record of host/wire_records.hpp, its fields in the list's
// order, through the functions below. `TokenStream` writes every tree it
// is given through them, the pieces of output fixed at compile time
// (host/fixed_records.hpp) are built with the `put_*` ones, and a stream's
// bytes are what crosses the C ABI, so nothing else encodes records.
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

namespace detail {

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

}  // namespace detail

// The records on the default spans (a mixed-site identifier; marks, groups
// and their ends on the host's default span), for any output `put` takes.
// They are written byte by byte, as they are written most and at compile
// time; host/wire_writer.cpp holds each to the encoder that the list makes.
template <class Out>
constexpr void put_open(Out& out, Delimiter delimiter) {
  std::uint8_t* at = out.extend(2);
  at[0] = KAIRON_MACROS_WIRE_OPEN;
  at[1] = static_cast<std::uint8_t>(delimiter);
}

template <class Out>
constexpr void put_close(Out& out) {
  *out.extend(1) = KAIRON_MACROS_WIRE_CLOSE;
}

// `name` at most 255 bytes: name := u8 length, bytes.
template <class Out>
constexpr void put_mixed_site_ident(Out& out, StringView name) {
  std::uint8_t* at = out.extend(2 + name.size());
  at[0] = KAIRON_MACROS_WIRE_IDENT_MIXED;
  at[1] = static_cast<std::uint8_t>(name.size());
  detail::put_bytes(at + 2, name);
}

template <class Out>
constexpr void put_punct(Out& out, char ch, Spacing spacing) {
  std::uint8_t* at = out.extend(2);
  at[0] =
      spacing == Spacing::Joint ? KAIRON_MACROS_WIRE_PUNCT_JOINT : KAIRON_MACROS_WIRE_PUNCT_ALONE;
  at[1] = static_cast<std::uint8_t>(ch);
}

// An unsuffixed integer literal on the default span: an integer `kind`,
// `value` in its width (literal := u8 kind, the value).
template <class Out>
constexpr void put_integer(Out& out, LiteralKind kind, std::int64_t value) {
  const auto width = static_cast<std::size_t>(integer_width(kind));
  std::uint8_t* at = out.extend(2 + width);
  at[0] = KAIRON_MACROS_WIRE_LITERAL;
  at[1] = static_cast<std::uint8_t>(kind);
  detail::put_le(at + 2, static_cast<std::uint64_t>(value), width);
}

// The records of trees, each on the shortest record for its span (the
// default span, or the mixed-site one for an identifier, needs none): those
// on the default spans in line, the others (`write_other_*`) in
// host/wire_writer.cpp.
//
// A group's OPEN record; `write_close` ends the group. `host_text` is the
// host's text of an input group, empty for a group made here.
void write_other_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text);
inline void write_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text) {
  if (span != Span::host_default() || !host_text.empty()) {
    return write_other_open(out, delimiter, span, host_text);
  }
  put_open(out, delimiter);
}
inline void write_close(ByteBuffer& out) { put_close(out); }

void write_other_ident(ByteBuffer& out, StringView name, Span span);
inline void write_ident(ByteBuffer& out, StringView name, Span span) {
  if (span != Span::mixed_site() || name.size() > 0xFF) return write_other_ident(out, name, span);
  put_mixed_site_ident(out, name);
}

void write_other_punct(ByteBuffer& out, char ch, Spacing spacing, Span span);
inline void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span != Span::host_default()) return write_other_punct(out, ch, spacing, span);
  put_punct(out, ch, spacing);
}

// A literal: an integer kind with `integer` in its width, the others with
// `text` (the text as written for `Source`, the value for `String` and
// `ByteString`).
void write_other_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                         Span span);
inline void write_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                          Span span) {
  if (span != Span::host_default() || integer_width(kind) == 0) {
    return write_other_literal(out, kind, integer, text, span);
  }
  put_integer(out, kind, integer);
}

// A SUBSPAN record: the trees after it on `literal` placed on bytes `begin`
// to one past `end` of that literal's source text.
void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end);
// A DIAGNOSTIC record.
struct DiagnosticRecord;
void write_diagnostic(ByteBuffer& out, const DiagnosticRecord& record);

// `::a::b`: before each segment a joint then an alone `:` on the default
// span; each segment a mixed-site identifier.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments);

}  // namespace kairon_macros::wire
