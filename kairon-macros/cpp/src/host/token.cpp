//===- host/token.cpp - The host's token model ----------------------------===//
#include "host/token.hpp"

#include <cstring>

#include "adt/internal_error.hpp"
#include "host/wire.hpp"

namespace kairon_macros {

//===----------------------------------------------------------------------===//
// TokenStream
//===----------------------------------------------------------------------===//

TokenStream::TokenStream() noexcept = default;
// Reads `bytes_` directly because `bytes()` panics on an open group; a half-written stream can be
// copied, and the copy carries on with the same groups open.
TokenStream::TokenStream(const TokenStream& other)
    : size_(other.size_), open_groups_(other.open_groups_) {
  bytes_.append(other.lent_.data() != nullptr ? other.lent_ : other.bytes_.view());
}
TokenStream& TokenStream::operator=(TokenStream other) noexcept {
  bytes_.swap(other.bytes_);
  std::swap(lent_, other.lent_);
  std::swap(size_, other.size_);
  std::swap(open_groups_, other.open_groups_);
  return *this;
}

TokenStream TokenStream::lent(StringView bytes, std::uint32_t size) noexcept {
  TokenStream stream;
  // Null `lent_` data means the stream owns its bytes, so null input is swapped for a non-null
  // empty view to keep the stream marked as lent.
  stream.lent_ = bytes.data() != nullptr ? bytes : StringView("", 0);
  stream.size_ = size;
  return stream;
}

// The trees stay the same, so `size_` does. `lent_` is cleared last: if the copy throws, the
// stream still reads the lent bytes.
void TokenStream::prepare_to_write() {
  if (lent_.data() == nullptr) return;
  bytes_.append(lent_);
  lent_ = {};
}

void TokenStream::require_closed() const {
  if (open_groups_ != 0) panic("internal error: token stream read with a group still open");
}

void TokenStream::push(TokenTree tree) {
  if (Group* group = tree.as_group()) {
    // Runs before the test of `bytes_` below, since it may first copy lent bytes into that buffer.
    start_tree();
    const TokenStream& content = group->stream();
    // Lent content has no buffer to take over. Content with a group still open goes to the other
    // branch, where `bytes()` panics.
    if (bytes_.empty() && content.open_groups_ == 0 && content.lent_.data() == nullptr) {
      // A group into an empty stream takes over the group's bytes instead of
      // copying them: a whole output wrapped in its brace group costs no
      // second buffer.
      ByteBuffer open;
      wire::write_open(open, group->delimiter(), group->span(), group->host_text());
      bytes_ = std::move(*group).into_stream().into_bytes();
      bytes_.prepend(open.view());
    } else {
      wire::write_open(bytes_, group->delimiter(), group->span(), group->host_text());
      bytes_.append(content.bytes());
    }
    wire::write_close(bytes_);
    return;
  }
  // `visit` compiles this for `Group` too, which matches no branch; groups have returned above.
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
  // An open group in `other` would leave an opening record that this stream's `open_groups_`
  // doesn't count.
  other.require_closed();
  if (other.empty()) return;
  if (lent_.data() != nullptr) prepare_to_write();
  // Only top-level trees count: 2 trees extended by 3 make 5, but inside an open group the count
  // stays 2.
  if (open_groups_ == 0) size_ += other.size_;
  if (bytes_.empty() && other.lent_.data() == nullptr) {
    bytes_ = std::move(other.bytes_);
  } else {
    bytes_.append(other.bytes());
  }
}

void TokenStream::push_path(std::initializer_list<StringView> segments) {
  if (lent_.data() != nullptr) prepare_to_write();
  // Two colons and an identifier per segment, so `::a::b` adds 6 trees.
  if (open_groups_ == 0) size_ += static_cast<std::uint32_t>(3 * segments.size());
  wire::write_path(bytes_, segments);
}

void TokenStream::open_group(Delimiter delimiter, Span span, StringView host_text) {
  // Must come before the increment: the group itself counts as a tree of the level it opens in,
  // while what is pushed into it doesn't.
  start_tree();
  ++open_groups_;
  wire::write_open(bytes_, delimiter, span, host_text);
}

void TokenStream::place_inside_literal(Span literal, std::uint32_t begin, std::uint32_t end) {
  // Skips `start_tree` because a note is no tree. Lent bytes must still be copied first, as
  // `bytes()` would otherwise go on returning `lent_` without the record.
  if (lent_.data() != nullptr) prepare_to_write();
  wire::write_subspan(bytes_, literal, begin, end);
}

void TokenStream::report_failure(const wire::DiagnosticRecord& record) {
  if (lent_.data() != nullptr) prepare_to_write();
  wire::write_diagnostic(bytes_, record);
}

void TokenStream::close_group() {
  if (open_groups_ == 0) panic("internal error: no group to close");
  --open_groups_;
  wire::write_close(bytes_);
}

StringView TokenStream::bytes() const {
  require_closed();
  return lent_.data() != nullptr ? lent_ : bytes_.view();
}

ByteBuffer TokenStream::into_bytes() && {
  require_closed();
  // Lent bytes are copied here, so the caller gets a buffer that owns its content either way.
  prepare_to_write();
  size_ = 0;
  return std::move(bytes_);
}

//===----------------------------------------------------------------------===//
// Trees
//===----------------------------------------------------------------------===//

Group::Group(Delimiter delimiter, TokenStream stream)
    : delimiter_(delimiter), stream_(std::move(stream)) {}

Group::Group(Delimiter delimiter, TokenStream stream, Span span, StringView host_text)
    : delimiter_(delimiter), span_(span), host_text_(host_text), stream_(std::move(stream)) {}

Span TokenTree::span() const {
  return visit([](const auto& node) { return node.span(); });
}

StringView TokenTree::text() const noexcept {
  // Nodes are taken by reference, so a mark's one-character view points into this tree and not
  // into a temporary.
  struct TextOf {
    StringView operator()(const Group& g) const noexcept { return g.host_text(); }
    StringView operator()(const Ident& i) const noexcept { return i.text(); }
    StringView operator()(const Punct& p) const noexcept { return p.text(); }
    StringView operator()(const Literal& l) const noexcept { return l.to_string(); }
  };
  return visit(TextOf{});
}

}  // namespace kairon_macros
