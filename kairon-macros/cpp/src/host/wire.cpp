//===- host/wire.cpp - Token streams as bytes -----------------------------===//
#include "host/wire.hpp"

#include <limits>

#include "host/internal_error.hpp"

namespace kairon_macros::wire {

namespace {

// Deeper than any stream the host or the macros produce.
constexpr std::size_t kMaxDepth = 1024;

void write_u32(ByteBuffer& out, std::uint32_t value) { out.append_le(value, 4); }

void write_text(ByteBuffer& out, std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    panic("internal error: token text too long");
  }
  write_u32(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// The width in bytes of an integer literal's payload; 0 for text.
int integer_width(LiteralKind kind) {
  switch (kind) {
    case LiteralKind::I8Unsuffixed:
    case LiteralKind::U8Unsuffixed: return 1;
    case LiteralKind::U16Unsuffixed: return 2;
    case LiteralKind::I32Unsuffixed:
    case LiteralKind::U32Unsuffixed: return 4;
    case LiteralKind::UsizeUnsuffixed: return 8;
    case LiteralKind::Source:
    case LiteralKind::String:
    case LiteralKind::ByteString: return 0;
  }
  return 0;
}

// Trees from records: each group with a copy of its content's bytes.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view bytes) : bytes_(bytes), reader_(bytes) {}

  std::vector<TokenTree> top() {
    std::vector<TokenTree> trees;
    trees.reserve(16);
    Record record;
    while (reader_.next(record)) trees.push_back(tree(record));
    return trees;
  }

 private:
  TokenTree tree(const Record& record) {
    switch (record.kind) {
      case Record::Kind::Open: return group(record);
      case Record::Kind::Ident: return Ident(std::string(record.text), record.span);
      case Record::Kind::Punct: return Punct(record.ch, record.spacing, record.span);
      case Record::Kind::Literal: return literal(record);
      case Record::Kind::Close: break;
    }
    unreachable("a CLOSE record outside a group");
  }

  TokenTree group(const Record& open) {
    const std::size_t start = reader_.position();
    std::vector<TokenTree> trees;
    Record record;
    std::size_t end = start;
    while (true) {
      end = reader_.position();
      if (!reader_.next(record)) unreachable("a group without its CLOSE record");
      if (record.kind == Record::Kind::Close) break;
      trees.push_back(tree(record));
    }
    ByteBuffer content;
    content.append(bytes_.substr(start, end - start));
    return Group(open.delimiter, TokenStream(std::move(content), std::move(trees)), open.span,
                 std::string(open.text));
  }

  static TokenTree literal(const Record& record) {
    const std::uint64_t bits = record.bits;
    Literal literal = [&] {
      switch (record.literal_kind) {
        case LiteralKind::Source:
          return Literal::from_source(std::string(record.text), record.span);
        case LiteralKind::String: return Literal::string(record.text);
        case LiteralKind::ByteString: return Literal::byte_string(record.text);
        case LiteralKind::I8Unsuffixed:
          return Literal::i8_unsuffixed(static_cast<std::int8_t>(bits));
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

  std::string_view bytes_;
  RecordReader reader_;
};

}  // namespace

void write_open(ByteBuffer& out, Delimiter delimiter, Span span, std::string_view host_text) {
  if (span == Span::host_default() && host_text.empty()) {
    out.push(KAIRON_MACROS_WIRE_OPEN);
    out.push(static_cast<std::uint8_t>(delimiter));
    return;
  }
  out.push(KAIRON_MACROS_WIRE_OPEN_SPANNED);
  out.push(static_cast<std::uint8_t>(delimiter));
  write_u32(out, span.handle());
  write_text(out, host_text);
}

void write_close(ByteBuffer& out) { out.push(KAIRON_MACROS_WIRE_CLOSE); }

void write_ident(ByteBuffer& out, std::string_view name, Span span) {
  if (span == Span::mixed_site() && name.size() <= std::numeric_limits<std::uint8_t>::max()) {
    out.push(KAIRON_MACROS_WIRE_IDENT_MIXED);
    out.push(static_cast<std::uint8_t>(name.size()));
    out.append(name);
    return;
  }
  out.push(KAIRON_MACROS_WIRE_IDENT_SPANNED);
  write_u32(out, span.handle());
  write_text(out, name);
}

void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span) {
  if (span == Span::host_default()) {
    out.push(spacing == Spacing::Joint ? KAIRON_MACROS_WIRE_PUNCT_JOINT
                                       : KAIRON_MACROS_WIRE_PUNCT_ALONE);
    out.push(static_cast<std::uint8_t>(ch));
    return;
  }
  out.push(KAIRON_MACROS_WIRE_PUNCT_SPANNED);
  write_u32(out, span.handle());
  out.push(static_cast<std::uint8_t>(ch));
  out.push(static_cast<std::uint8_t>(spacing));
}

void write_literal(ByteBuffer& out, const Literal& literal) {
  if (literal.span() == Span::host_default()) {
    out.push(KAIRON_MACROS_WIRE_LITERAL);
  } else {
    out.push(KAIRON_MACROS_WIRE_LITERAL_SPANNED);
    write_u32(out, literal.span().handle());
  }
  out.push(static_cast<std::uint8_t>(literal.kind()));
  if (const int width = integer_width(literal.kind()); width > 0) {
    out.append_le(static_cast<std::uint64_t>(literal.integer()), width);
  } else {
    write_text(out, literal.data());
  }
}

void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end) {
  out.push(KAIRON_MACROS_WIRE_SUBSPAN);
  write_u32(out, literal.handle());
  write_u32(out, begin);
  write_u32(out, end);
}

void RecordReader::malformed() { panic("internal error: malformed token stream from the host"); }

std::uint8_t RecordReader::u8() {
  if (position_ == bytes_.size()) malformed();
  return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::uint64_t RecordReader::le(int width) {
  if (bytes_.size() - position_ < static_cast<std::size_t>(width)) malformed();
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[position_ + i])} << (8 * i);
  }
  position_ += static_cast<std::size_t>(width);
  return value;
}

Span RecordReader::span() { return Span::from_handle(static_cast<std::uint32_t>(le(4))); }

std::string_view RecordReader::bytes(std::size_t length) {
  if (bytes_.size() - position_ < length) malformed();
  const std::string_view value = bytes_.substr(position_, length);
  position_ += length;
  return value;
}

std::string_view RecordReader::text() { return bytes(static_cast<std::size_t>(le(4))); }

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

// A placement is for the host; the trees are the same without it.
void RecordReader::skip_subspans() {
  while (position_ < bytes_.size() &&
         std::uint8_t(bytes_[position_]) == KAIRON_MACROS_WIRE_SUBSPAN) {
    ++position_;
    (void)le(4);
    (void)le(4);
    (void)le(4);
  }
}

bool RecordReader::next(Record& record) {
  skip_subspans();
  if (position_ == bytes_.size()) {
    if (depth_ != 0) malformed();
    return false;
  }
  record = Record{};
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

std::vector<TokenTree> read_trees(std::string_view bytes) { return TreeBuilder(bytes).top(); }

std::string encode(const TokenStream& stream) { return std::string(stream.bytes()); }

TokenStream decode(std::string_view bytes) {
  std::vector<TokenTree> trees = read_trees(bytes);
  ByteBuffer copy;
  copy.append(bytes);
  return TokenStream(std::move(copy), std::move(trees));
}

}  // namespace kairon_macros::wire
