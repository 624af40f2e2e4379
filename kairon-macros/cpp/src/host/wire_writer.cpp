//===- host/wire_writer.cpp - Token records written as bytes --------------===//
#include "host/wire_writer.hpp"

#include <cstring>
#include <limits>

#include "adt/internal_error.hpp"

namespace kairon_macros::wire {

namespace {

void write_handle(ByteBuffer& out, Span span) { out.append_le(span.handle(), 4); }

// text := u32 length, bytes
void write_text(ByteBuffer& out, StringView text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    panic("internal error: token text too long");
  out.append_le(text.size(), 4);
  out.append(text);
}

}  // namespace

void write_spanned_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text) {
  if (span == Span::host_default() && host_text.empty())
    return write_open(out, delimiter, span, {});
  out.push(KAIRON_MACROS_WIRE_OPEN_SPANNED);
  out.push(static_cast<std::uint8_t>(delimiter));
  write_handle(out, span);
  write_text(out, host_text);
}

void write_spanned_ident(ByteBuffer& out, StringView name, Span span) {
  if (span == Span::mixed_site() && name.size() <= std::numeric_limits<std::uint8_t>::max()) {
    return write_ident(out, name, span);
  }
  out.push(KAIRON_MACROS_WIRE_IDENT_SPANNED);
  write_handle(out, span);
  write_text(out, name);
}

void write_spanned_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span == Span::host_default()) return write_punct(out, ch, spacing, span);
  out.push(KAIRON_MACROS_WIRE_PUNCT_SPANNED);
  write_handle(out, span);
  out.push(static_cast<std::uint8_t>(ch));
  out.push(static_cast<std::uint8_t>(spacing));
}

void write_spanned_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                           Span span) {
  if (span == Span::host_default() && text.size() <= std::numeric_limits<std::uint32_t>::max()) {
    return write_literal(out, kind, integer, text, span);
  }
  if (span == Span::host_default()) {
    out.push(KAIRON_MACROS_WIRE_LITERAL);
  } else {
    out.push(KAIRON_MACROS_WIRE_LITERAL_SPANNED);
    write_handle(out, span);
  }
  out.push(static_cast<std::uint8_t>(kind));
  if (integer_width(kind) > 0) {
    out.append_le(static_cast<std::uint64_t>(integer), integer_width(kind));
  } else {
    write_text(out, text);
  }
}

// The path's records written in one go: its size is known up front.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments) {
  std::size_t size = 0;
  for (StringView segment : segments) {
    if (segment.size() > std::numeric_limits<std::uint8_t>::max()) {
      for (StringView each : segments) {
        write_punct(out, ':', Spacing::Joint, Span::host_default());
        write_punct(out, ':', Spacing::Alone, Span::host_default());
        write_ident(out, each, Span::mixed_site());
      }
      return;
    }
    size += 6 + segment.size();
  }
  std::uint8_t* record = out.extend(size);
  for (StringView segment : segments) {
    record[0] = KAIRON_MACROS_WIRE_PUNCT_JOINT;
    record[1] = ':';
    record[2] = KAIRON_MACROS_WIRE_PUNCT_ALONE;
    record[3] = ':';
    record[4] = KAIRON_MACROS_WIRE_IDENT_MIXED;
    record[5] = static_cast<std::uint8_t>(segment.size());
    std::memcpy(record + 6, segment.data(), segment.size());
    record += 6 + segment.size();
  }
}

void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end) {
  out.push(KAIRON_MACROS_WIRE_SUBSPAN);
  write_handle(out, literal);
  out.append_le(begin, 4);
  out.append_le(end, 4);
}

void write_diagnostic(ByteBuffer& out, const Diagnostic& record) {
  out.push(KAIRON_MACROS_WIRE_DIAGNOSTIC);
  out.push(record.error);
  write_handle(out, record.start);
  write_handle(out, record.end);
  write_text(out, record.message);
  write_handle(out, record.literal);
  out.append_le(record.begin, 4);
  out.append_le(record.end_byte, 4);
  out.append_le(record.source_begin, 4);
  out.append_le(record.source_end, 4);
  write_text(out, record.bytes);
  write_text(out, record.component);
  out.append_le(record.component_begin, 4);
  out.append_le(record.component_end, 4);
  write_text(out, record.key);
}

}  // namespace kairon_macros::wire
