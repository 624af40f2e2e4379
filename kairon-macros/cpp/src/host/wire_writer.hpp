//===- host/wire_writer.hpp - Token records written as bytes ----*- C++ -*-===//
//
// The one encoder of the byte form of host/wire_format.h: a function per
// record, appending it to a buffer. `TokenStream` writes every tree it is
// given through these, and a stream's bytes are what crosses the C ABI, so
// nothing else encodes records. The records written most (a mixed-site
// identifier, a mark on the default span) are inline.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "host/byte_buffer.hpp"
#include "host/span.hpp"
#include "host/wire_format.h"

namespace kairon_macros::wire {

// A group's OPEN record; `write_close` ends the group. `host_text` is the
// host's text of an input group, empty for a group made here.
void write_spanned_open(ByteBuffer& out, Delimiter delimiter, Span span,
                        std::string_view host_text);
inline void write_open(ByteBuffer& out, Delimiter delimiter, Span span,
                       std::string_view host_text) {
  if (span != Span::host_default() || !host_text.empty()) {
    return write_spanned_open(out, delimiter, span, host_text);
  }
  std::uint8_t* record = out.extend(2);
  record[0] = KAIRON_MACROS_WIRE_OPEN;
  record[1] = static_cast<std::uint8_t>(delimiter);
}
inline void write_close(ByteBuffer& out) { out.push(KAIRON_MACROS_WIRE_CLOSE); }

void write_spanned_ident(ByteBuffer& out, std::string_view name, Span span);
void write_spanned_punct(ByteBuffer& out, char ch, Spacing spacing, Span span);

inline void write_ident(ByteBuffer& out, std::string_view name, Span span) {
  if (span != Span::mixed_site() || name.size() > 0xFF) return write_spanned_ident(out, name, span);
  std::uint8_t* record = out.extend(2 + name.size());
  record[0] = KAIRON_MACROS_WIRE_IDENT_MIXED;
  record[1] = static_cast<std::uint8_t>(name.size());
  if (!name.empty()) std::memcpy(record + 2, name.data(), name.size());
}

inline void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span != Span::host_default()) return write_spanned_punct(out, ch, spacing, span);
  std::uint8_t* record = out.extend(2);
  record[0] = spacing == Spacing::Joint ? std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_JOINT}
                                        : std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_ALONE};
  record[1] = static_cast<std::uint8_t>(ch);
}

// A literal: an integer kind with `integer` in its width, the others with
// `text` (the text as written for `Source`, the value for `String` and
// `ByteString`).
void write_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, std::string_view text,
                   Span span);

// `::a::b`: before each segment a joint then an alone `:` on the default
// span; each segment a mixed-site identifier.
void write_path(ByteBuffer& out, std::initializer_list<std::string_view> segments);

}  // namespace kairon_macros::wire
