//===- host/token.hpp - The host's token model ------------------*- C++ -*-===//
//
// The macros read and write tokens in the shape of rustc's `proc_macro`:
// a `TokenStream` of `TokenTree`s, each a `Group`, `Ident`, `Punct` or
// `Literal` with a `Span`. The Rust bridge (or, in tests and tools, the text
// host) converts between these and the compiler's own tokens.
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
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kairon_macros {

class Span {
 public:
  static constexpr std::uint32_t kDefaultHandle = 0;
  static constexpr std::uint32_t kMixedSiteHandle = 1;
  // The first handle that names an input token's span.
  static constexpr std::uint32_t kFirstInputHandle = 2;

  // The span the host gives tokens made without one.
  static constexpr Span host_default() noexcept { return Span(kDefaultHandle); }
  // `Span::mixed_site()`: the only span the macros create.
  static constexpr Span mixed_site() noexcept { return Span(kMixedSiteHandle); }
  static constexpr Span from_handle(std::uint32_t handle) noexcept { return Span(handle); }

  constexpr Span() noexcept = default;
  [[nodiscard]] constexpr std::uint32_t handle() const noexcept { return handle_; }
  friend constexpr bool operator==(Span, Span) noexcept = default;

 private:
  constexpr explicit Span(std::uint32_t handle) noexcept : handle_(handle) {}
  std::uint32_t handle_ = kDefaultHandle;
};

enum class Delimiter : std::uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : std::uint8_t { Alone, Joint };

class TokenTree;

class TokenStream {
 public:
  TokenStream() = default;
  explicit TokenStream(TokenTree tree);

  void push(TokenTree tree);
  void extend(TokenStream other);

  [[nodiscard]] bool empty() const noexcept;
  [[nodiscard]] std::size_t size() const noexcept;
  [[nodiscard]] const TokenTree& operator[](std::size_t i) const;
  [[nodiscard]] std::vector<TokenTree>::const_iterator begin() const noexcept;
  [[nodiscard]] std::vector<TokenTree>::const_iterator end() const noexcept;
  [[nodiscard]] std::vector<TokenTree> into_trees() &&;

 private:
  std::vector<TokenTree> trees_;
};

class Group {
 public:
  Group(Delimiter delimiter, TokenStream stream);
  // An input group: the host's text of the whole group is kept, its content
  // may be left out (the macros never open a group).
  Group(Delimiter delimiter, TokenStream stream, Span span, std::string host_text);

  [[nodiscard]] Delimiter delimiter() const noexcept { return delimiter_; }
  [[nodiscard]] const TokenStream& stream() const noexcept { return stream_; }
  [[nodiscard]] Span span() const noexcept { return span_; }
  void set_span(Span span) noexcept { span_ = span; }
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
  Source,
  I8Unsuffixed,
  U8Unsuffixed,
  U16Unsuffixed,
  I32Unsuffixed,
  U32Unsuffixed,
  UsizeUnsuffixed,
  String,
  ByteString,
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
  // The literal as source text (`to_string`): as written for `Source`,
  // rendered with Rust's escapes for the constructed kinds.
  [[nodiscard]] std::string to_string() const;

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

  [[nodiscard]] Span span() const;
  void set_span(Span span);

  // The tree as the host renders it (`Display` of `proc_macro::TokenTree`).
  [[nodiscard]] std::string to_string() const;

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), node_);
  }

 private:
  std::variant<Group, Ident, Punct, Literal> node_;
};

inline bool TokenStream::empty() const noexcept { return trees_.empty(); }
inline std::size_t TokenStream::size() const noexcept { return trees_.size(); }
inline const TokenTree& TokenStream::operator[](std::size_t i) const { return trees_.at(i); }
inline std::vector<TokenTree>::const_iterator TokenStream::begin() const noexcept {
  return trees_.begin();
}
inline std::vector<TokenTree>::const_iterator TokenStream::end() const noexcept {
  return trees_.end();
}
inline std::vector<TokenTree> TokenStream::into_trees() && { return std::move(trees_); }

// Source text of a stream, tokens separated the way `proc_macro` prints
// them: a space between trees, none after a joint punctuation mark.
[[nodiscard]] std::string to_string(const TokenStream& stream);

}  // namespace kairon_macros
