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
// token. Reading a stream's trees decodes them on first use.
//
// Spans are opaque handles. Two are fixed: the host's default span for new
// tokens and the mixed-site span. Every other handle names the span of one
// input token and means something only to the host that handed it out.
//
// Input tokens carry the host's text (what `to_string` gives, for a group
// too); literals built here carry a kind and a value instead, and the host
// writes them with its own constructor (`Literal::u8_unsuffixed`, ...).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/byte_buffer.hpp"
#include "host/internal_error.hpp"
#include "host/wire_format.h"

namespace kairon_macros {

class Span {
 public:
  static constexpr std::uint32_t kDefaultHandle = KAIRON_MACROS_SPAN_DEFAULT;
  static constexpr std::uint32_t kMixedSiteHandle = KAIRON_MACROS_SPAN_MIXED_SITE;
  // The first handle that names an input token's span.
  static constexpr std::uint32_t kFirstInputHandle = KAIRON_MACROS_SPAN_FIRST_INPUT;
  // Set on an input handle: that token's location, resolved at the mixed site.
  static constexpr std::uint32_t kResolvedAtMixedSiteBit =
      KAIRON_MACROS_SPAN_RESOLVED_AT_MIXED_SITE;

  // The span the host gives tokens made without one.
  static constexpr Span host_default() noexcept { return Span(kDefaultHandle); }
  // `Span::mixed_site()`: the only span the macros create.
  static constexpr Span mixed_site() noexcept { return Span(kMixedSiteHandle); }
  static constexpr Span from_handle(std::uint32_t handle) noexcept { return Span(handle); }

  constexpr Span() noexcept = default;
  [[nodiscard]] constexpr std::uint32_t handle() const noexcept { return handle_; }
  friend constexpr bool operator==(Span, Span) noexcept = default;

  // `span.resolved_at(Span::mixed_site())`: this span's location with the
  // macro's own hygiene, so that names resolve the same in every edition.
  // The fixed spans are returned unchanged.
  [[nodiscard]] constexpr Span resolved_at_mixed_site() const noexcept {
    return handle_ < kFirstInputHandle ? *this : Span(handle_ | kResolvedAtMixedSiteBit);
  }
  // The span whose location this one has (itself unless resolved elsewhere).
  [[nodiscard]] constexpr Span location() const noexcept {
    return Span(handle_ & ~kResolvedAtMixedSiteBit);
  }

 private:
  constexpr explicit Span(std::uint32_t handle) noexcept : handle_(handle) {}
  std::uint32_t handle_ = kDefaultHandle;
};

enum class Delimiter : std::uint8_t {
  Parenthesis = KAIRON_MACROS_PARENTHESIS,
  Brace = KAIRON_MACROS_BRACE,
  Bracket = KAIRON_MACROS_BRACKET,
  None = KAIRON_MACROS_NONE,
};
enum class Spacing : std::uint8_t { Alone = KAIRON_MACROS_ALONE, Joint = KAIRON_MACROS_JOINT };

class TokenTree;
class Literal;

class TokenStream {
 public:
  TokenStream() noexcept;
  explicit TokenStream(TokenTree tree);
  TokenStream(const TokenStream& other);
  TokenStream(TokenStream&& other) noexcept;
  TokenStream& operator=(TokenStream other) noexcept;
  ~TokenStream();

  void push(TokenTree tree);
  void extend(TokenStream other);

  // Writing a tree without making it first; what `push` does for each kind.
  void push_ident(std::string_view name, Span span);
  void push_punct(char ch, Spacing spacing, Span span = Span::host_default());
  void push_literal(const Literal& literal);
  // `::a::b`: before each segment a joint then an alone `:` on the default
  // span; each segment a mixed-site identifier.
  void push_path(std::initializer_list<std::string_view> segments);
  // Records already in byte form, made ahead for code written often:
  // `trees` trees begin at their own top level, and they leave `groups`
  // groups open (a negative count closes that many of the stream's).
  void push_records(std::string_view records, std::uint32_t trees, std::int32_t groups = 0) {
    if (trees_) forget_trees();
    if (open_groups_ == 0) size_ += trees;
    if (groups < 0 && open_groups_ < static_cast<std::uint32_t>(-groups)) {
      panic("internal error: no group to close");
    }
    open_groups_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(open_groups_) + groups);
    bytes_.append(records);
  }
  // Every tree pushed until the matching `close_group` goes into one group.
  void open_group(Delimiter delimiter, Span span = Span::host_default());
  void close_group();

  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  // The number of trees (a group counts as one).
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] const TokenTree& operator[](std::size_t i) const;
  [[nodiscard]] std::vector<TokenTree>::const_iterator begin() const;
  [[nodiscard]] std::vector<TokenTree>::const_iterator end() const;
  [[nodiscard]] std::vector<TokenTree> into_trees() &&;

  // The stream in byte form; every group must be closed.
  [[nodiscard]] std::string_view bytes() const;
  [[nodiscard]] ByteBuffer into_bytes() &&;

  // A stream already in byte form, with its trees decoded (wire::decode).
  TokenStream(ByteBuffer bytes, std::vector<TokenTree> trees);

 private:
  void start_tree() {
    if (open_groups_ == 0) ++size_;
    if (trees_) forget_trees();
  }
  void forget_trees() noexcept;
  void push_spanned_ident(std::string_view name, Span span);
  void push_spanned_punct(char ch, Spacing spacing, Span span);
  void require_closed() const;
  [[nodiscard]] const std::vector<TokenTree>& trees() const;

  ByteBuffer bytes_;
  std::uint32_t size_ = 0;
  std::uint32_t open_groups_ = 0;
  // The trees of `bytes_`, decoded on first read; null until then.
  mutable std::unique_ptr<std::vector<TokenTree>> trees_;
};

class Group {
 public:
  Group(Delimiter delimiter, TokenStream stream);
  // An input group: the host's text of the whole group is kept, its content
  // may be left out (the macros never open a group).
  Group(Delimiter delimiter, TokenStream stream, Span span, std::string host_text);

  [[nodiscard]] Delimiter delimiter() const noexcept { return delimiter_; }
  [[nodiscard]] const TokenStream& stream() const noexcept { return stream_; }
  [[nodiscard]] TokenStream&& into_stream() && noexcept { return std::move(stream_); }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }
  // The host's text of an input group; empty for a group made here.
  [[nodiscard]] const std::string& host_text() const noexcept { return host_text_; }

 private:
  Delimiter delimiter_;
  TokenStream stream_;
  Span span_ = Span::host_default();
  std::string host_text_;
};

class Ident {
 public:
  // `name` is a valid identifier or keyword, as written (`r#` included).
  Ident(std::string name, Span span);

  [[nodiscard]] const std::string& text() const noexcept { return name_; }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }

 private:
  std::string name_;
  Span span_;
};

class Punct {
 public:
  Punct(char ch, Spacing spacing);
  Punct(char ch, Spacing spacing, Span span);

  [[nodiscard]] char as_char() const noexcept { return ch_; }
  [[nodiscard]] Spacing spacing() const noexcept { return spacing_; }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }
  friend bool operator==(const Punct& p, char c) noexcept { return p.ch_ == c; }

 private:
  char ch_;
  Spacing spacing_;
  Span span_ = Span::host_default();
};

// How a literal came to be: written in the input (`Source`, with the text
// as written), or made by one of the host's constructors.
enum class LiteralKind : std::uint8_t {
  Source = KAIRON_MACROS_LITERAL_SOURCE,
  I8Unsuffixed = KAIRON_MACROS_LITERAL_I8,
  U8Unsuffixed = KAIRON_MACROS_LITERAL_U8,
  U16Unsuffixed = KAIRON_MACROS_LITERAL_U16,
  I32Unsuffixed = KAIRON_MACROS_LITERAL_I32,
  U32Unsuffixed = KAIRON_MACROS_LITERAL_U32,
  UsizeUnsuffixed = KAIRON_MACROS_LITERAL_USIZE,
  String = KAIRON_MACROS_LITERAL_STRING,
  ByteString = KAIRON_MACROS_LITERAL_BYTE_STRING,
};

class Literal {
 public:
  // A literal of the input, with the host's text of it.
  static Literal from_source(std::string text, Span span);

  static Literal i8_unsuffixed(std::int8_t value);
  static Literal u8_unsuffixed(std::uint8_t value);
  static Literal u16_unsuffixed(std::uint16_t value);
  static Literal i32_unsuffixed(std::int32_t value);
  static Literal u32_unsuffixed(std::uint32_t value);
  static Literal usize_unsuffixed(std::uint64_t value);
  // A string literal whose value is `value` (UTF-8); the host escapes it.
  static Literal string(std::string_view value);
  // A byte string literal of `bytes`; the host escapes it.
  static Literal byte_string(std::string_view bytes);

  [[nodiscard]] LiteralKind kind() const noexcept { return kind_; }
  // The integer of an integer constructor.
  [[nodiscard]] std::int64_t integer() const noexcept { return integer_; }
  // The text as written for `Source`; the value for `String`/`ByteString`.
  [[nodiscard]] const std::string& data() const noexcept { return data_; }
  // The host's text of an input literal (`Source`): as written. Literals
  // made here are written by the host; the macros never read them back.
  [[nodiscard]] const std::string& to_string() const noexcept { return data_; }

  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }

 private:
  Literal(LiteralKind kind, std::int64_t integer, std::string data, Span span);

  LiteralKind kind_;
  std::int64_t integer_;
  std::string data_;
  Span span_;
};

class TokenTree {
 public:
  TokenTree(Group group) : node_(std::move(group)) {}
  TokenTree(Ident ident) : node_(std::move(ident)) {}
  TokenTree(Punct punct) : node_(std::move(punct)) {}
  TokenTree(Literal literal) : node_(std::move(literal)) {}

  [[nodiscard]] const Group* as_group() const noexcept { return std::get_if<Group>(&node_); }
  [[nodiscard]] const Ident* as_ident() const noexcept { return std::get_if<Ident>(&node_); }
  [[nodiscard]] const Punct* as_punct() const noexcept { return std::get_if<Punct>(&node_); }
  [[nodiscard]] const Literal* as_literal() const noexcept { return std::get_if<Literal>(&node_); }
  [[nodiscard]] Group* as_group() noexcept { return std::get_if<Group>(&node_); }

  [[nodiscard]] Span span() const;
  void set_span(Span span);

  // The host's text of an input tree (`Display` of `proc_macro::TokenTree`):
  // a group's host text, an identifier's name, the mark, a literal as
  // written. The text host prints trees made here.
  [[nodiscard]] std::string to_string() const;

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), node_);
  }

 private:
  std::variant<Group, Ident, Punct, Literal> node_;
};

// The records written most, inline: a mixed-site identifier and a mark on
// the default span.
inline void TokenStream::push_ident(std::string_view name, Span span) {
  if (span != Span::mixed_site() || name.size() > 0xFF) return push_spanned_ident(name, span);
  start_tree();
  const std::uint8_t header[2] = {KAIRON_MACROS_WIRE_IDENT_MIXED,
                                  static_cast<std::uint8_t>(name.size())};
  bytes_.append(header, 2);
  bytes_.append(name);
}

inline void TokenStream::push_punct(char ch, Spacing spacing, Span span) {
  if (span != Span::host_default()) return push_spanned_punct(ch, spacing, span);
  start_tree();
  const std::uint8_t record[2] = {spacing == Spacing::Joint
                                      ? std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_JOINT}
                                      : std::uint8_t{KAIRON_MACROS_WIRE_PUNCT_ALONE},
                                  static_cast<std::uint8_t>(ch)};
  bytes_.append(record, 2);
}

}  // namespace kairon_macros
