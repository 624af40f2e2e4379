//===- host/token.hpp - The host's token model ------------------*- C++ -*-===//
//
// The macros read and write tokens in the shape of rustc's `proc_macro`:
// a `TokenStream` of `TokenTree`s, each a `Group`, `Ident`, `Punct` or
// `Literal` with a `Span`. The Rust bridge (or, in tests and tools, the text
// host) converts between these and the compiler's own tokens.
//
// A `TokenStream` holds its trees in the byte form that crosses the C ABI
// (host/wire_format.h): pushing a tree writes its bytes, so an output is
// written once, in the form it leaves in, and costs no allocation per
// token. A stream either owns its bytes or reads bytes it was lent in
// place (the host's input, which lives for the whole call); it copies them
// only when something is pushed onto it.
//
// Trees are small views: an identifier's name, a literal's text and a
// group's host text point into the bytes they were read from (or into the
// text they were made from), and a group read from a stream reads its
// content in place too. A tree read from a stream is valid as long as that
// stream's bytes; pushing a tree copies what it shows into the stream.
//
// Input tokens carry the host's text (what `text()` gives, for a group
// too); literals built here carry a kind and a value instead, and the host
// writes them with its own constructor (`Literal::u8_unsuffixed`, ...).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>

#include "adt/internal_error.hpp"
#include "adt/string_view.hpp"
#include "host/byte_buffer.hpp"
#include "host/fixed_records.hpp"
#include "host/span.hpp"
#include "host/wire_writer.hpp"

namespace kairon_macros {

class TokenTree;
class Literal;

class TokenStream {
 public:
  TokenStream() noexcept;
  // A copy owns its bytes, whether or not `other` does.
  TokenStream(const TokenStream& other);
  TokenStream(TokenStream&& other) noexcept;
  TokenStream& operator=(TokenStream other) noexcept;
  ~TokenStream();

  void push(TokenTree tree);
  void extend(TokenStream other);

  // Writing a tree without making it first; what `push` does for each kind.
  void push_ident(StringView name, Span span);
  void push_punct(char ch, Spacing spacing, Span span = Span::host_default());
  void push_literal(const Literal& literal);
  // `::a::b`: before each segment a joint then an alone `:` on the default
  // span; each segment a mixed-site identifier.
  void push_path(std::initializer_list<StringView> segments);
  // Records fixed in the program (host/fixed_records.hpp), written as they
  // are: they may open or close groups, as the pushes that made them would.
  void append_fixed(const wire::FixedRecords& records);
  // Not a tree, a note for the host (a SUBSPAN record): the trees pushed
  // after it that carry `literal`, an input literal's span, may be placed on
  // bytes `begin` to one past `end` of its source text where the host can
  // point inside a literal. Readers of the trees do not see it.
  void place_inside_literal(Span literal, std::uint32_t begin, std::uint32_t end);
  // Not a tree either: a failure as data (a DIAGNOSTIC record), for a host
  // that reports errors itself; it leads the output of a failed expansion.
  // Readers of the trees do not see it.
  void report_failure(const wire::DiagnosticRecord& record);
  // Every tree pushed until the matching `close_group` goes into one group;
  // `host_text` is the text of an input group (a host writing its input).
  void open_group(Delimiter delimiter, Span span = Span::host_default(), StringView host_text = {});
  void close_group();

  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  // The number of trees (a group counts as one). The macros read trees
  // through `PeekableTokens`.
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // The stream in byte form; every group must be closed.
  [[nodiscard]] StringView bytes() const;
  [[nodiscard]] ByteBuffer into_bytes() &&;

  // A stream that reads `bytes` in place, `size` trees of well-formed
  // records (wire::read_in_place checks them): the bytes must outlive the
  // stream and every tree read from it.
  [[nodiscard]] static TokenStream lent(StringView bytes, std::uint32_t size) noexcept;

 private:
  void start_tree() {
    if (open_groups_ == 0) ++size_;
    if (lent_.data() != nullptr) prepare_to_write();
  }
  // Takes lent bytes into a buffer of its own.
  void prepare_to_write();
  void require_closed() const;

  ByteBuffer bytes_;
  // The bytes read in place, when the stream was lent them; `bytes_` is
  // empty then.
  StringView lent_;
  std::uint32_t size_ = 0;
  std::uint32_t open_groups_ = 0;
};

class Group {
 public:
  Group(Delimiter delimiter, TokenStream stream);
  // An input group: the host's text of the whole group is kept, its content
  // may be left out (the macros never open a group).
  Group(Delimiter delimiter, TokenStream stream, Span span, StringView host_text);

  [[nodiscard]] Delimiter delimiter() const noexcept { return delimiter_; }
  [[nodiscard]] const TokenStream& stream() const noexcept { return stream_; }
  [[nodiscard]] TokenStream&& into_stream() && noexcept { return std::move(stream_); }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }
  // The host's text of an input group; empty for a group made here.
  [[nodiscard]] StringView host_text() const noexcept { return host_text_; }

 private:
  Delimiter delimiter_;
  Span span_ = Span::host_default();
  StringView host_text_;
  TokenStream stream_;
};

class Ident {
 public:
  // `name` is a valid identifier or keyword, as written (`r#` included).
  Ident(StringView name, Span span) noexcept : name_(name), span_(span) {}

  [[nodiscard]] StringView text() const noexcept { return name_; }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }

 private:
  StringView name_;
  Span span_;
};

class Punct {
 public:
  Punct(char ch, Spacing spacing) noexcept : ch_(ch), spacing_(spacing) {}
  Punct(char ch, Spacing spacing, Span span) noexcept : ch_(ch), spacing_(spacing), span_(span) {}

  [[nodiscard]] char as_char() const noexcept { return ch_; }
  [[nodiscard]] Spacing spacing() const noexcept { return spacing_; }
  // The mark as text, pointing into this `Punct`.
  [[nodiscard]] StringView text() const noexcept { return {&ch_, 1}; }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }
  friend bool operator==(const Punct& p, char c) noexcept { return p.ch_ == c; }

 private:
  char ch_;
  Spacing spacing_;
  Span span_ = Span::host_default();
};

class Literal {
 public:
  // A literal of the input, with the host's text of it.
  static Literal from_source(StringView text, Span span) noexcept;

  static Literal i8_unsuffixed(std::int8_t value) noexcept;
  static Literal u8_unsuffixed(std::uint8_t value) noexcept;
  static Literal u16_unsuffixed(std::uint16_t value) noexcept;
  static Literal i32_unsuffixed(std::int32_t value) noexcept;
  static Literal u32_unsuffixed(std::uint32_t value) noexcept;
  static Literal usize_unsuffixed(std::uint64_t value) noexcept;
  // A string literal whose value is `value` (UTF-8); the host escapes it.
  // The literal points into `value`, which must outlive it (push it where
  // it is made: the stream copies the bytes once).
  static Literal string(StringView value) noexcept;
  // A byte string literal of `bytes`, the same way; the host escapes it.
  static Literal byte_string(StringView bytes) noexcept;

  [[nodiscard]] LiteralKind kind() const noexcept { return kind_; }
  // The integer of an integer constructor.
  [[nodiscard]] std::int64_t integer() const noexcept { return integer_; }
  // The text as written for `Source`; the value for `String`/`ByteString`.
  [[nodiscard]] StringView data() const noexcept { return data_; }
  // The host's text of an input literal (`Source`): as written. Literals
  // made here are written by the host; the macros never read them back.
  [[nodiscard]] StringView to_string() const noexcept { return data_; }

  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }

 private:
  Literal(LiteralKind kind, std::int64_t integer, StringView data, Span span) noexcept
      : kind_(kind), span_(span), integer_(integer), data_(data) {}

  LiteralKind kind_;
  Span span_;
  std::int64_t integer_;
  StringView data_;
};

class TokenTree {
 public:
  TokenTree(Group group) : kind_(Kind::Group) {  // NOLINT: implicit by design
    ::new (static_cast<void*>(&group_)) Group(std::move(group));
  }
  TokenTree(Ident ident) noexcept : kind_(Kind::Ident), ident_(ident) {}  // NOLINT: implicit
  TokenTree(Punct punct) noexcept : kind_(Kind::Punct), punct_(punct) {}  // NOLINT: implicit
  TokenTree(Literal literal) noexcept  // NOLINT: implicit by design
      : kind_(Kind::Literal), literal_(literal) {}
  TokenTree(const TokenTree& other) : kind_(other.kind_) { construct_from(other); }
  TokenTree(TokenTree&& other) noexcept : kind_(other.kind_) { construct_from(std::move(other)); }
  TokenTree& operator=(const TokenTree& other) {
    if (this != &other) {
      TokenTree copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  TokenTree& operator=(TokenTree&& other) noexcept {
    if (this != &other) {
      destroy();
      kind_ = other.kind_;
      construct_from(std::move(other));
    }
    return *this;
  }
  ~TokenTree() { destroy(); }

  [[nodiscard]] const Group* as_group() const noexcept {
    return kind_ == Kind::Group ? &group_ : nullptr;
  }
  [[nodiscard]] const Ident* as_ident() const noexcept {
    return kind_ == Kind::Ident ? &ident_ : nullptr;
  }
  [[nodiscard]] const Punct* as_punct() const noexcept {
    return kind_ == Kind::Punct ? &punct_ : nullptr;
  }
  [[nodiscard]] const Literal* as_literal() const noexcept {
    return kind_ == Kind::Literal ? &literal_ : nullptr;
  }
  [[nodiscard]] Group* as_group() noexcept { return kind_ == Kind::Group ? &group_ : nullptr; }

  [[nodiscard]] Span span() const;

  // The host's text of an input tree (`Display` of `proc_macro::TokenTree`):
  // a group's host text, an identifier's name, the mark, a literal as
  // written, as a view into the tree's bytes, or into the tree itself for a
  // punctuation mark. The text host prints trees made here.
  [[nodiscard]] StringView text() const noexcept;

  // `visitor` called with the node: a `const Group&`, `Ident`, `Punct` or
  // `Literal`.
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    switch (kind_) {
      case Kind::Group: return visitor(group_);
      case Kind::Ident: return visitor(ident_);
      case Kind::Punct: return visitor(punct_);
      case Kind::Literal: break;
    }
    return visitor(literal_);
  }

 private:
  enum class Kind : std::uint8_t { Group, Ident, Punct, Literal };

  template <class Other>
  void construct_from(Other&& other) {
    switch (kind_) {
      case Kind::Group:
        ::new (static_cast<void*>(&group_)) Group(static_cast<Other&&>(other).group_);
        return;
      case Kind::Ident: ::new (static_cast<void*>(&ident_)) Ident(other.ident_); return;
      case Kind::Punct: ::new (static_cast<void*>(&punct_)) Punct(other.punct_); return;
      case Kind::Literal: ::new (static_cast<void*>(&literal_)) Literal(other.literal_); return;
    }
  }
  void destroy() noexcept {
    if (kind_ == Kind::Group) group_.~Group();
  }

  Kind kind_;
  union {
    Group group_;
    Ident ident_;
    Punct punct_;
    Literal literal_;
  };
};

// Inline, so that passing the input down by value costs little.
inline TokenStream::TokenStream(TokenStream&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      lent_(other.lent_),
      size_(other.size_),
      open_groups_(other.open_groups_) {
  other.lent_ = {};
  other.size_ = other.open_groups_ = 0;
}
inline TokenStream::~TokenStream() = default;

inline void TokenStream::append_fixed(const wire::FixedRecords& records) {
  if (lent_.data() != nullptr) prepare_to_write();
  if (open_groups_ < records.closes) panic("internal error: no group to close");
  // The records' trees at the stream's top level, when they reach it.
  if (open_groups_ == records.closes) size_ += records.outer_trees;
  open_groups_ += static_cast<std::uint32_t>(records.depth);
  bytes_.append(records.bytes, records.size);
}

inline void TokenStream::push_ident(StringView name, Span span) {
  start_tree();
  wire::write_ident(bytes_, name, span);
}

inline void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  start_tree();
  wire::write_punct(bytes_, ch, spacing, span);
}

inline Literal Literal::from_source(StringView text, Span span) noexcept {
  return Literal(LiteralKind::Source, 0, text, span);
}
inline Literal Literal::i8_unsuffixed(std::int8_t value) noexcept {
  return Literal(LiteralKind::I8Unsuffixed, value, {}, Span::host_default());
}
inline Literal Literal::u8_unsuffixed(std::uint8_t value) noexcept {
  return Literal(LiteralKind::U8Unsuffixed, value, {}, Span::host_default());
}
inline Literal Literal::u16_unsuffixed(std::uint16_t value) noexcept {
  return Literal(LiteralKind::U16Unsuffixed, value, {}, Span::host_default());
}
inline Literal Literal::i32_unsuffixed(std::int32_t value) noexcept {
  return Literal(LiteralKind::I32Unsuffixed, value, {}, Span::host_default());
}
inline Literal Literal::u32_unsuffixed(std::uint32_t value) noexcept {
  return Literal(LiteralKind::U32Unsuffixed, value, {}, Span::host_default());
}
inline Literal Literal::usize_unsuffixed(std::uint64_t value) noexcept {
  // The host's `usize` is at most 64 bits; the value travels as its bit pattern.
  return Literal(LiteralKind::UsizeUnsuffixed, static_cast<std::int64_t>(value), {},
                 Span::host_default());
}
inline Literal Literal::string(StringView value) noexcept {
  return Literal(LiteralKind::String, 0, value, Span::host_default());
}
inline Literal Literal::byte_string(StringView bytes) noexcept {
  return Literal(LiteralKind::ByteString, 0, bytes, Span::host_default());
}

inline void TokenStream::push_literal(const Literal& literal) {
  start_tree();
  wire::write_literal(bytes_, literal.kind(), literal.integer(), literal.data(), literal.span());
}

}  // namespace kairon_macros
