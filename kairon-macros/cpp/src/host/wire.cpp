//===- host/wire.cpp - Token streams as bytes -----------------------------===//
#include "host/wire.hpp"

#include <limits>
#include <utility>

#include "host/internal_error.hpp"

namespace kairon_macros::wire {

namespace {

enum class Kind : std::uint8_t { Group = 0, Ident = 1, Punct = 2, Literal = 3 };

// Deeper than any stream the host or the macros produce.
constexpr int kMaxDepth = 4096;

class Writer {
 public:
  void u8(std::uint8_t value) { out_ += static_cast<char>(value); }
  void u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void i64(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void text(std::string_view value) {
    u32(static_cast<std::uint32_t>(value.size()));
    out_.append(value);
  }
  void stream(const TokenStream& stream) {
    u32(static_cast<std::uint32_t>(stream.size()));
    for (const TokenTree& tree : stream) this->tree(tree);
  }
  void tree(const TokenTree& tree) {
    tree.visit([this](const auto& node) { write(node); });
  }
  std::string take() { return std::move(out_); }

 private:
  void header(Kind kind, Span span) {
    u8(static_cast<std::uint8_t>(kind));
    u32(span.handle());
  }
  void write(const Group& group) {
    header(Kind::Group, group.span());
    u8(static_cast<std::uint8_t>(group.delimiter()));
    text(group.host_text());
    stream(group.stream());
  }
  void write(const Ident& ident) {
    header(Kind::Ident, ident.span());
    text(ident.text());
  }
  void write(const Punct& punct) {
    header(Kind::Punct, punct.span());
    u8(static_cast<std::uint8_t>(punct.as_char()));
    u8(static_cast<std::uint8_t>(punct.spacing()));
  }
  void write(const Literal& literal) {
    header(Kind::Literal, literal.span());
    u8(static_cast<std::uint8_t>(literal.kind()));
    switch (literal.kind()) {
      case LiteralKind::Source:
      case LiteralKind::String:
      case LiteralKind::ByteString: text(literal.data()); break;
      default: i64(literal.integer()); break;
    }
  }

  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  TokenStream stream(int depth) {
    if (depth > kMaxDepth) malformed();
    const std::uint32_t count = u32();
    // Every tree takes at least five bytes: a count beyond that is a lie.
    if (count > bytes_.size() / 5) malformed();
    TokenStream stream;
    for (std::uint32_t i = 0; i < count; ++i) stream.push(tree(depth));
    return stream;
  }
  bool at_end() const { return bytes_.empty(); }

 private:
  [[noreturn]] static void malformed() {
    panic("internal error: malformed token stream from the host");
  }

  std::uint8_t u8() {
    if (bytes_.empty()) malformed();
    const auto value = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return value;
  }
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(u8()) << (8 * i);
    return value;
  }
  std::int64_t i64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return static_cast<std::int64_t>(value);
  }
  // An integer of type N: a value outside N is none the host could have
  // written for the literal's kind.
  template <class N>
  N integer() {
    const std::int64_t value = i64();
    if (std::cmp_less(value, std::numeric_limits<N>::min()) ||
        std::cmp_greater(value, std::numeric_limits<N>::max())) {
      malformed();
    }
    return static_cast<N>(value);
  }
  std::string text() {
    const std::uint32_t length = u32();
    if (length > bytes_.size()) malformed();
    std::string value(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return value;
  }

  TokenTree tree(int depth) {
    const std::uint8_t kind = u8();
    const Span span = Span::from_handle(u32());
    switch (static_cast<Kind>(kind)) {
      case Kind::Group: {
        const std::uint8_t delimiter = u8();
        if (delimiter > static_cast<std::uint8_t>(Delimiter::None)) malformed();
        std::string host_text = text();
        TokenStream inner = stream(depth + 1);
        return Group(static_cast<Delimiter>(delimiter), std::move(inner), span,
                     std::move(host_text));
      }
      case Kind::Ident: return Ident(text(), span);
      case Kind::Punct: {
        const auto ch = static_cast<char>(u8());
        const std::uint8_t spacing = u8();
        if (spacing > 1) malformed();
        return Punct(ch, static_cast<Spacing>(spacing), span);
      }
      case Kind::Literal: return literal(span);
    }
    malformed();
  }

  TokenTree literal(Span span) {
    Literal literal = [this] {
      switch (static_cast<LiteralKind>(u8())) {
        case LiteralKind::Source: return Literal::from_source(text(), Span::host_default());
        case LiteralKind::String: return Literal::string(text());
        case LiteralKind::ByteString: return Literal::byte_string(text());
        case LiteralKind::I8Unsuffixed: return Literal::i8_unsuffixed(integer<std::int8_t>());
        case LiteralKind::U8Unsuffixed: return Literal::u8_unsuffixed(integer<std::uint8_t>());
        case LiteralKind::U16Unsuffixed: return Literal::u16_unsuffixed(integer<std::uint16_t>());
        case LiteralKind::I32Unsuffixed: return Literal::i32_unsuffixed(integer<std::int32_t>());
        case LiteralKind::U32Unsuffixed: return Literal::u32_unsuffixed(integer<std::uint32_t>());
        case LiteralKind::UsizeUnsuffixed:
          return Literal::usize_unsuffixed(static_cast<std::uint64_t>(i64()));
      }
      malformed();
    }();
    literal.set_span(span);
    return literal;
  }

  std::string_view bytes_;
};

}  // namespace

std::string encode(const TokenStream& stream) {
  Writer writer;
  writer.stream(stream);
  return writer.take();
}

TokenStream decode(std::string_view bytes) {
  Reader reader(bytes);
  TokenStream stream = reader.stream(0);
  if (!reader.at_end()) panic("internal error: malformed token stream from the host");
  return stream;
}

}  // namespace kairon_macros::wire
