//===- host/token.cpp - The host's token model ----------------------------===//
#include "host/token.hpp"

#include <charconv>

namespace kairon_macros {

TokenStream::TokenStream(TokenTree tree) { trees_.push_back(std::move(tree)); }

void TokenStream::push(TokenTree tree) { trees_.push_back(std::move(tree)); }

void TokenStream::extend(TokenStream other) {
  if (trees_.empty()) {
    trees_ = std::move(other.trees_);
    return;
  }
  trees_.reserve(trees_.size() + other.trees_.size());
  for (TokenTree& tree : other.trees_) trees_.push_back(std::move(tree));
}

Group::Group(Delimiter delimiter, TokenStream stream)
    : delimiter_(delimiter), stream_(std::move(stream)) {}

Group::Group(Delimiter delimiter, TokenStream stream, Span span, std::string host_text)
    : delimiter_(delimiter),
      stream_(std::move(stream)),
      span_(span),
      host_text_(std::move(host_text)) {}

Ident::Ident(std::string name, Span span) : name_(std::move(name)), span_(span) {}

Punct::Punct(char ch, Spacing spacing) : ch_(ch), spacing_(spacing) {}
Punct::Punct(char ch, Spacing spacing, Span span) : ch_(ch), spacing_(spacing), span_(span) {}

Literal::Literal(LiteralKind kind, std::int64_t integer, std::string data, Span span)
    : kind_(kind), integer_(integer), data_(std::move(data)), span_(span) {}

Literal Literal::from_source(std::string text, Span span) {
  return Literal(LiteralKind::Source, 0, std::move(text), span);
}
Literal Literal::i8_unsuffixed(std::int8_t value) {
  return Literal(LiteralKind::I8Unsuffixed, value, {}, Span::host_default());
}
Literal Literal::u8_unsuffixed(std::uint8_t value) {
  return Literal(LiteralKind::U8Unsuffixed, value, {}, Span::host_default());
}
Literal Literal::u16_unsuffixed(std::uint16_t value) {
  return Literal(LiteralKind::U16Unsuffixed, value, {}, Span::host_default());
}
Literal Literal::i32_unsuffixed(std::int32_t value) {
  return Literal(LiteralKind::I32Unsuffixed, value, {}, Span::host_default());
}
Literal Literal::u32_unsuffixed(std::uint32_t value) {
  return Literal(LiteralKind::U32Unsuffixed, value, {}, Span::host_default());
}
Literal Literal::usize_unsuffixed(std::uint64_t value) {
  // The host's `usize` is at most 64 bits; the value travels as its bit pattern.
  return Literal(LiteralKind::UsizeUnsuffixed, static_cast<std::int64_t>(value), {},
                 Span::host_default());
}
Literal Literal::string(std::string_view value) {
  return Literal(LiteralKind::String, 0, std::string(value), Span::host_default());
}
Literal Literal::byte_string(std::string_view bytes) {
  return Literal(LiteralKind::ByteString, 0, std::string(bytes), Span::host_default());
}

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_hex_escape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

// Rust's `escape_default` of one byte: what `Literal::byte_string` writes.
void append_escaped_byte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\\': out += "\\\\"; return;
    case '\'': out += "\\'"; return;
    case '"': out += "\\\""; return;
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
  } else {
    append_hex_escape(out, byte);
  }
}

// Escapes of a string literal's text: the ASCII control characters, quote
// and backslash; other characters stay as they are.
void append_escaped_char(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\0': out += "\\0"; return;
    case '\\': out += "\\\\"; return;
    case '"': out += "\\\""; return;
    default: break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    out += "\\u{";
    if (byte >= 0x10) out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
    out += '}';
  } else {
    out += static_cast<char>(byte);
  }
}

std::string decimal(std::int64_t value, bool as_unsigned) {
  char buffer[24];
  auto result =
      as_unsigned ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value))
                  : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* open_delimiter(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Parenthesis: return "(";
    case Delimiter::Brace: return "{";
    case Delimiter::Bracket: return "[";
    case Delimiter::None: return "";
  }
  return "";
}

const char* close_delimiter(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Parenthesis: return ")";
    case Delimiter::Brace: return "}";
    case Delimiter::Bracket: return "]";
    case Delimiter::None: return "";
  }
  return "";
}

}  // namespace

std::string Literal::to_string() const {
  switch (kind_) {
    case LiteralKind::Source: return data_;
    case LiteralKind::UsizeUnsuffixed: return decimal(integer_, true);
    case LiteralKind::I8Unsuffixed:
    case LiteralKind::U8Unsuffixed:
    case LiteralKind::U16Unsuffixed:
    case LiteralKind::I32Unsuffixed:
    case LiteralKind::U32Unsuffixed: return decimal(integer_, false);
    case LiteralKind::String: {
      std::string out = "\"";
      for (char c : data_) append_escaped_char(out, static_cast<unsigned char>(c));
      out += '"';
      return out;
    }
    case LiteralKind::ByteString: {
      std::string out = "b\"";
      for (char c : data_) append_escaped_byte(out, static_cast<unsigned char>(c));
      out += '"';
      return out;
    }
  }
  return data_;
}

Span TokenTree::span() const {
  return std::visit([](const auto& node) { return node.span(); }, node_);
}

void TokenTree::set_span(Span span) {
  std::visit([span](auto& node) { node.set_span(span); }, node_);
}

std::string TokenTree::to_string() const {
  struct Render {
    std::string operator()(const Group& g) const {
      if (!g.host_text().empty()) return g.host_text();
      std::string out = open_delimiter(g.delimiter());
      std::string inner = kairon_macros::to_string(g.stream());
      if (g.delimiter() == Delimiter::Brace && !inner.empty()) inner = " " + inner + " ";
      out += inner;
      out += close_delimiter(g.delimiter());
      return out;
    }
    std::string operator()(const Ident& i) const { return i.text(); }
    std::string operator()(const Punct& p) const { return std::string(1, p.as_char()); }
    std::string operator()(const Literal& l) const { return l.to_string(); }
  };
  return visit(Render{});
}

std::string to_string(const TokenStream& stream) {
  std::string out;
  bool glue = true;  // nothing before the first tree
  for (const TokenTree& tree : stream) {
    if (!glue) out += ' ';
    out += tree.to_string();
    const Punct* punct = tree.as_punct();
    glue = punct != nullptr && punct->spacing() == Spacing::Joint;
  }
  return out;
}

}  // namespace kairon_macros
