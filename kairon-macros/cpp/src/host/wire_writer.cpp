//===- host/wire_writer.cpp - Token records written as bytes --------------===//
#include "host/wire_writer.hpp"

#include <limits>

namespace kairon_macros::wire {

void write_spanned_open(ByteBuffer& out, Delimiter delimiter, Span span, StringView host_text) {
  if (span == Span::host_default() && host_text.empty()) return put_open(out, delimiter);
  put(out, OpenSpannedRecord<>{.delimiter = delimiter, .span = span, .host_text = host_text});
}

void write_spanned_ident(ByteBuffer& out, StringView name, Span span) {
  if (span == Span::mixed_site() && name.size() <= std::numeric_limits<std::uint8_t>::max()) {
    return put_mixed_site_ident(out, name);
  }
  put(out, IdentSpannedRecord<>{.span = span, .name = name});
}

void write_spanned_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span == Span::host_default()) return put_punct(out, ch, spacing);
  put(out, PunctSpannedRecord<>{.span = span, .ch = ch, .spacing = spacing});
}

void write_spanned_literal(ByteBuffer& out, LiteralKind kind, std::int64_t integer, StringView text,
                           Span span) {
  const LiteralValue<StringView> literal{kind, static_cast<std::uint64_t>(integer), text};
  if (span == Span::host_default()) return put(out, LiteralRecord<>{.literal = literal});
  put(out, LiteralSpannedRecord<>{.span = span, .literal = literal});
}

// The path's records written in one go: its size is known up front.
void write_path(ByteBuffer& out, std::initializer_list<StringView> segments) {
  constexpr PunctJointRecord<> kJoint{.ch = ':'};
  constexpr PunctAloneRecord<> kAlone{.ch = ':'};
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
            encoded_size(IdentMixedRecord<>{.name = segment});
  }
  std::uint8_t* at = out.extend(size);
  for (StringView segment : segments) {
    at = encode_into(at, kJoint);
    at = encode_into(at, kAlone);
    at = encode_into(at, IdentMixedRecord<>{.name = segment});
  }
}

void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end) {
  put(out, SubspanRecord<>{.span = literal, .begin = begin, .end = end});
}

void write_diagnostic(ByteBuffer& out, const DiagnosticRecord<StringView>& record) {
  put(out, record);
}

}  // namespace kairon_macros::wire
