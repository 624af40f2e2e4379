//===- host/token.cpp - The host's token model ----------------------------===//
#include "host/token.hpp"

#include <charconv>
#include <cstring>

#include "host/internal_error.hpp"
#include "host/wire.hpp"

namespace kairon_macros {

//===----------------------------------------------------------------------===//
// TokenStream
//===----------------------------------------------------------------------===//

TokenStream::TokenStream() noexcept = default;
TokenStream::TokenStream(TokenTree tree) { push(std::move(tree)); }
TokenStream::TokenStream(const TokenStream& other)
    : bytes_(other.bytes_), size_(other.size_), open_groups_(other.open_groups_) {}
TokenStream::TokenStream(TokenStream&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(other.size_),
      open_groups_(other.open_groups_),
      trees_(std::move(other.trees_)) {
  other.size_ = other.open_groups_ = 0;
}
TokenStream& TokenStream::operator=(TokenStream other) noexcept {
  bytes_.swap(other.bytes_);
  std::swap(size_, other.size_);
  std::swap(open_groups_, other.open_groups_);
  trees_.swap(other.trees_);
  return *this;
}
TokenStream::~TokenStream() = default;

TokenStream::TokenStream(ByteBuffer bytes, std::vector<TokenTree> trees)
    : bytes_(std::move(bytes)),
      size_(static_cast<std::uint32_t>(trees.size())),
      trees_(std::make_unique<std::vector<TokenTree>>(std::move(trees))) {
  if (trees_->size() > UINT32_MAX) panic("internal error: token stream too long");
}

void TokenStream::forget_trees() noexcept { trees_.reset(); }

void TokenStream::require_closed() const {
  if (open_groups_ != 0) panic("internal error: token stream read with a group still open");
}

void TokenStream::push(TokenTree tree) {
  if (Group* group = tree.as_group()) {
    start_tree();
    if (bytes_.empty() && group->stream().open_groups_ == 0) {
      // A group into an empty stream takes over the group's bytes instead of
      // copying them: a whole output wrapped in its brace group costs no
      // second buffer.
      ByteBuffer open;
      wire::write_open(open, group->delimiter(), group->span(), group->host_text());
      bytes_ = std::move(*group).into_stream().into_bytes();
      bytes_.prepend(open.view());
    } else {
      wire::write_open(bytes_, group->delimiter(), group->span(), group->host_text());
      bytes_.append(group->stream().bytes());
    }
    wire::write_close(bytes_);
    return;
  }
  tree.visit([this](const auto& node) {
    using Node = std::decay_t<decltype(node)>;
    if constexpr (std::is_same_v<Node, Ident>) {
      push_ident(node.text(), node.span());
    } else if constexpr (std::is_same_v<Node, Punct>) {
      push_punct(node.as_char(), node.spacing(), node.span());
    } else if constexpr (std::is_same_v<Node, Literal>) {
      push_literal(node);
    }
  });
}

void TokenStream::extend(TokenStream other) {
  other.require_closed();
  if (other.empty()) return;
  forget_trees();
  if (open_groups_ == 0) size_ += other.size_;
  if (bytes_.empty()) {
    bytes_ = std::move(other.bytes_);
  } else {
    bytes_.append(other.bytes_.view());
  }
}

// The path's records written in one go: its size is known up front.
void TokenStream::push_path(std::initializer_list<std::string_view> segments) {
  std::size_t count = 0;
  for (std::string_view segment : segments) {
    if (segment.size() > 0xFF) {
      for (std::string_view each : segments) {
        push_punct(':', Spacing::Joint);
        push_punct(':', Spacing::Alone);
        push_ident(each, Span::mixed_site());
      }
      return;
    }
    count += 6 + segment.size();
  }
  if (trees_) forget_trees();
  if (open_groups_ == 0) size_ += static_cast<std::uint32_t>(3 * segments.size());
  std::uint8_t* out = bytes_.extend(count);
  for (std::string_view segment : segments) {
    out[0] = KAIRON_MACROS_WIRE_PUNCT_JOINT;
    out[1] = ':';
    out[2] = KAIRON_MACROS_WIRE_PUNCT_ALONE;
    out[3] = ':';
    out[4] = KAIRON_MACROS_WIRE_IDENT_MIXED;
    out[5] = static_cast<std::uint8_t>(segment.size());
    std::memcpy(out + 6, segment.data(), segment.size());
    out += 6 + segment.size();
  }
}

void TokenStream::push_spanned_ident(std::string_view name, Span span) {
  start_tree();
  wire::write_ident(bytes_, name, span);
}

void TokenStream::push_spanned_punct(char ch, Spacing spacing, Span span) {
  start_tree();
  wire::write_punct(bytes_, ch, spacing, span);
}

void TokenStream::push_literal(const Literal& literal) {
  start_tree();
  wire::write_literal(bytes_, literal);
}

void TokenStream::open_group(Delimiter delimiter, Span span) {
  start_tree();
  ++open_groups_;
  wire::write_open(bytes_, delimiter, span, {});
}

void TokenStream::place_inside_literal(Span literal, std::uint32_t begin, std::uint32_t end) {
  wire::write_subspan(bytes_, literal, begin, end);
}

void TokenStream::close_group() {
  if (open_groups_ == 0) panic("internal error: no group to close");
  --open_groups_;
  wire::write_close(bytes_);
}

const std::vector<TokenTree>& TokenStream::trees() const {
  require_closed();
  if (!trees_) trees_ = std::make_unique<std::vector<TokenTree>>(wire::read_trees(bytes_.view()));
  return *trees_;
}

const TokenTree& TokenStream::operator[](std::size_t i) const { return trees().at(i); }
std::vector<TokenTree>::const_iterator TokenStream::begin() const { return trees().begin(); }
std::vector<TokenTree>::const_iterator TokenStream::end() const { return trees().end(); }

std::vector<TokenTree> TokenStream::into_trees() && {
  std::vector<TokenTree> trees = std::move(const_cast<std::vector<TokenTree>&>(this->trees()));
  trees_.reset();
  bytes_.clear();
  size_ = 0;
  return trees;
}

std::string_view TokenStream::bytes() const {
  require_closed();
  return bytes_.view();
}

ByteBuffer TokenStream::into_bytes() && {
  require_closed();
  size_ = 0;
  trees_.reset();
  return std::move(bytes_);
}

//===----------------------------------------------------------------------===//
// Trees
//===----------------------------------------------------------------------===//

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

Span TokenTree::span() const {
  return std::visit([](const auto& node) { return node.span(); }, node_);
}

void TokenTree::set_span(Span span) {
  std::visit([span](auto& node) { node.set_span(span); }, node_);
}

std::string TokenTree::to_string() const {
  struct Text {
    std::string operator()(const Group& g) const { return g.host_text(); }
    std::string operator()(const Ident& i) const { return i.text(); }
    std::string operator()(const Punct& p) const { return std::string(1, p.as_char()); }
    std::string operator()(const Literal& l) const { return l.to_string(); }
  };
  return visit(Text{});
}

}  // namespace kairon_macros
