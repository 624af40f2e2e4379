//===- host/wire.cpp - Token streams read from bytes ----------------------===//
#include "host/wire.hpp"

#include <limits>

#include "adt/internal_error.hpp"

namespace kairon_macros::wire {

Literal literal_of(const Record& record) {
  const std::uint64_t bits = record.bits;
  Literal literal = [&] {
    switch (record.literal_kind) {
      case LiteralKind::Source: return Literal::from_source(record.text, record.span);
      case LiteralKind::String: return Literal::string(record.text);
      case LiteralKind::ByteString: return Literal::byte_string(record.text);
      case LiteralKind::I8Unsuffixed: return Literal::i8_unsuffixed(static_cast<std::int8_t>(bits));
      case LiteralKind::U8Unsuffixed:
        return Literal::u8_unsuffixed(static_cast<std::uint8_t>(bits));
      case LiteralKind::U16Unsuffixed:
        return Literal::u16_unsuffixed(static_cast<std::uint16_t>(bits));
      case LiteralKind::I32Unsuffixed:
        return Literal::i32_unsuffixed(static_cast<std::int32_t>(bits));
      case LiteralKind::U32Unsuffixed:
        return Literal::u32_unsuffixed(static_cast<std::uint32_t>(bits));
      case LiteralKind::UsizeUnsuffixed: return Literal::usize_unsuffixed(bits);
    }
    unreachable("a literal of no kind");
  }();
  literal.set_span(record.span);
  return literal;
}

Group group_of(RecordReader& reader, const Record& open) {
  const StringView bytes = reader.source();
  const std::size_t start = reader.position();
  std::size_t end = start;
  std::uint32_t trees = 0;
  std::size_t depth = 0;
  Record record;
  while (true) {
    end = reader.position();
    if (!reader.next(record)) unreachable("a group without its CLOSE record");
    if (record.kind == Record::Kind::Close) {
      if (depth == 0) break;
      --depth;
    } else {
      if (depth == 0) ++trees;
      if (record.kind == Record::Kind::Open) ++depth;
    }
  }
  return Group(open.delimiter, TokenStream::lent(bytes.substr(start, end - start), trees),
               open.span, open.text);
}

void close_outside_group() { unreachable("a CLOSE record outside a group"); }

void RecordReader::malformed() { panic("internal error: malformed token stream from the host"); }

std::uint64_t RecordReader::le(int width) {
  if (bytes_.size() - position_ < static_cast<std::size_t>(width)) malformed();
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[position_ + i])} << (8 * i);
  }
  position_ += static_cast<std::size_t>(width);
  return value;
}

Delimiter RecordReader::delimiter() {
  const std::uint8_t code = u8();
  if (code >= KAIRON_MACROS_DELIMITER_COUNT) malformed();
  return static_cast<Delimiter>(code);
}

void RecordReader::literal(Record& record) {
  const std::uint8_t code = u8();
  if (code >= KAIRON_MACROS_LITERAL_KIND_COUNT) malformed();
  record.kind = Record::Kind::Literal;
  record.literal_kind = static_cast<LiteralKind>(code);
  if (const int width = integer_width(record.literal_kind); width > 0) {
    record.bits = le(width);
  } else {
    record.text = text();
  }
}

// A placement and a failure's account are for the host; the trees are the
// same without them.
void RecordReader::skip_notes() {
  while (position_ < bytes_.size()) {
    const std::uint8_t tag = std::uint8_t(bytes_[position_]);
    if (tag == KAIRON_MACROS_WIRE_SUBSPAN) {
      ++position_;
      (void)u32();
      (void)u32();
      (void)u32();
    } else if (tag == KAIRON_MACROS_WIRE_DIAGNOSTIC) {
      ++position_;
      (void)bytes(9);   // error, start, end
      (void)text();     // message
      (void)bytes(20);  // literal, begin, end, source_begin, source_end
      (void)text();     // bytes
      (void)text();     // component
      (void)bytes(8);   // component_begin, component_end
      (void)text();     // key
    } else {
      return;
    }
  }
}

bool RecordReader::next(Record& record) {
  skip_notes();
  if (position_ == bytes_.size()) {
    if (depth_ != 0) malformed();
    return false;
  }
  record.span = Span::host_default();
  record.text = {};
  switch (u8()) {
    case KAIRON_MACROS_WIRE_CLOSE:
      if (depth_ == 0) malformed();
      --depth_;
      record.kind = Record::Kind::Close;
      return true;
    case KAIRON_MACROS_WIRE_OPEN:
    case KAIRON_MACROS_WIRE_OPEN_SPANNED: {
      const bool spanned = bytes_[position_ - 1] == KAIRON_MACROS_WIRE_OPEN_SPANNED;
      if (++depth_ > kMaxDepth) malformed();
      record.kind = Record::Kind::Open;
      record.delimiter = delimiter();
      if (spanned) {
        record.span = span();
        record.text = text();
      }
      return true;
    }
    case KAIRON_MACROS_WIRE_IDENT_MIXED:
      record.kind = Record::Kind::Ident;
      record.span = Span::mixed_site();
      record.text = bytes(u8());
      return true;
    case KAIRON_MACROS_WIRE_IDENT_SPANNED:
      record.kind = Record::Kind::Ident;
      record.span = span();
      record.text = text();
      return true;
    case KAIRON_MACROS_WIRE_PUNCT_ALONE:
    case KAIRON_MACROS_WIRE_PUNCT_JOINT:
      record.kind = Record::Kind::Punct;
      record.spacing =
          bytes_[position_ - 1] == KAIRON_MACROS_WIRE_PUNCT_JOINT ? Spacing::Joint : Spacing::Alone;
      record.ch = static_cast<char>(u8());
      return true;
    case KAIRON_MACROS_WIRE_PUNCT_SPANNED: {
      record.kind = Record::Kind::Punct;
      record.span = span();
      record.ch = static_cast<char>(u8());
      const std::uint8_t spacing = u8();
      if (spacing >= KAIRON_MACROS_SPACING_COUNT) malformed();
      record.spacing = static_cast<Spacing>(spacing);
      return true;
    }
    case KAIRON_MACROS_WIRE_LITERAL: literal(record); return true;
    case KAIRON_MACROS_WIRE_LITERAL_SPANNED:
      record.span = span();
      literal(record);
      return true;
    default: malformed();
  }
}

namespace {

// The number of top-level trees of `bytes`, every record checked as
// `RecordReader` checks it, in one pass that builds nothing.
std::uint32_t checked_tree_count(StringView bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  std::size_t depth = 0;
  std::uint64_t trees = 0;
  // Whether `count` more bytes follow `at`.
  auto has = [&](std::size_t count) { return size - at >= count; };
  auto u32_at = [&](std::size_t offset) {
    return std::uint32_t{data[offset]} | std::uint32_t{data[offset + 1]} << 8 |
           std::uint32_t{data[offset + 2]} << 16 | std::uint32_t{data[offset + 3]} << 24;
  };
  // text := u32 length, bytes; `at` on its length.
  auto skip_text = [&] {
    if (!has(4)) return false;
    const std::uint32_t length = u32_at(at);
    at += 4;
    if (!has(length)) return false;
    at += length;
    return true;
  };
  auto skip_literal = [&] {
    if (!has(1) || data[at] >= KAIRON_MACROS_LITERAL_KIND_COUNT) return false;
    const int width = integer_width(static_cast<LiteralKind>(data[at++]));
    if (width == 0) return skip_text();
    if (!has(static_cast<std::size_t>(width))) return false;
    at += static_cast<std::size_t>(width);
    return true;
  };
  while (at < size) {
    const std::uint8_t tag = data[at++];
    const bool note = tag == KAIRON_MACROS_WIRE_SUBSPAN || tag == KAIRON_MACROS_WIRE_DIAGNOSTIC;
    if (tag != KAIRON_MACROS_WIRE_CLOSE && !note && depth == 0) ++trees;
    bool ok = true;
    switch (tag) {
      case KAIRON_MACROS_WIRE_CLOSE:
        ok = depth > 0;
        if (ok) --depth;
        break;
      case KAIRON_MACROS_WIRE_OPEN:
      case KAIRON_MACROS_WIRE_OPEN_SPANNED:
        ok = ++depth <= kMaxDepth && has(1) && data[at] < KAIRON_MACROS_DELIMITER_COUNT;
        ++at;
        if (ok && tag == KAIRON_MACROS_WIRE_OPEN_SPANNED) ok = has(4) && (at += 4, skip_text());
        break;
      case KAIRON_MACROS_WIRE_IDENT_MIXED:
        ok = has(1) && size - at - 1 >= data[at];
        if (ok) at += 1 + data[at];
        break;
      case KAIRON_MACROS_WIRE_IDENT_SPANNED: ok = has(4) && (at += 4, skip_text()); break;
      case KAIRON_MACROS_WIRE_PUNCT_ALONE:
      case KAIRON_MACROS_WIRE_PUNCT_JOINT:
        ok = has(1);
        ++at;
        break;
      case KAIRON_MACROS_WIRE_PUNCT_SPANNED:
        ok = has(6) && data[at + 5] < KAIRON_MACROS_SPACING_COUNT;
        at += 6;
        break;
      case KAIRON_MACROS_WIRE_LITERAL: ok = skip_literal(); break;
      case KAIRON_MACROS_WIRE_LITERAL_SPANNED: ok = has(4) && (at += 4, skip_literal()); break;
      // A placement for the host, no tree: skipped as `RecordReader` skips it.
      case KAIRON_MACROS_WIRE_SUBSPAN:
        ok = has(12);
        at += 12;
        break;
      // A failure's account for the host: error, start, end, message,
      // literal, begin, end, source_begin, source_end, bytes, component,
      // component_begin, component_end, key.
      case KAIRON_MACROS_WIRE_DIAGNOSTIC:
        ok = has(9) && (at += 9, skip_text()) && has(20) && (at += 20, skip_text()) &&
             skip_text() && has(8) && (at += 8, skip_text());
        break;
      default: ok = false;
    }
    if (!ok) panic("internal error: malformed token stream from the host");
  }
  if (depth != 0) panic("internal error: malformed token stream from the host");
  if (trees > std::numeric_limits<std::uint32_t>::max()) {
    panic("internal error: token stream too long");
  }
  return static_cast<std::uint32_t>(trees);
}

}  // namespace

TokenStream read_in_place(StringView bytes) {
  return TokenStream::lent(bytes, checked_tree_count(bytes));
}

}  // namespace kairon_macros::wire
