//===- host/wire.hpp - Token streams as bytes -------------------*- C++ -*-===//
//
// Writing and reading the byte form of host/wire_format.h. `TokenStream`
// writes through these as trees are pushed; the C ABI decodes the host's
// input with `decode`, and the output leaves as the stream's own bytes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/byte_buffer.hpp"
#include "host/token.hpp"

namespace kairon_macros::wire {

// One record each (a group: its OPEN record; `write_close` ends it).
void write_open(ByteBuffer& out, Delimiter delimiter, Span span, std::string_view host_text);
void write_close(ByteBuffer& out);
void write_ident(ByteBuffer& out, std::string_view name, Span span);
void write_punct(ByteBuffer& out, char ch, Spacing spacing, Span span);
void write_literal(ByteBuffer& out, const Literal& literal);
// A SUBSPAN record: the trees after it on `literal` placed on bytes `begin`
// to one past `end` of that literal's source text.
void write_subspan(ByteBuffer& out, Span literal, std::uint32_t begin, std::uint32_t end);

// One record of the byte form, as read.
struct Record {
  enum class Kind : std::uint8_t { Open, Close, Ident, Punct, Literal };
  Kind kind = Kind::Close;
  Span span;
  Delimiter delimiter = Delimiter::None;  // Open
  std::string_view text;                  // Open: host text; Ident: name; Literal: text
  char ch = 0;                            // Punct
  Spacing spacing = Spacing::Alone;       // Punct
  LiteralKind literal_kind = LiteralKind::Source;
  std::uint64_t bits = 0;  // an integer literal's value, in its kind's width
};

// The records of `bytes` in order, SUBSPAN records skipped, each checked:
// an unknown tag or code, a field past the end, a CLOSE without its OPEN, an
// OPEN left open at the end, or nesting deeper than any real stream are
// malformed, a broken invariant of the host that ends the expansion.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) noexcept : bytes_(bytes) {}

  // The next record into `record`; false at the end of the bytes.
  [[nodiscard]] bool next(Record& record);
  // Open groups around the position reached.
  [[nodiscard]] std::size_t depth() const noexcept { return depth_; }
  // The byte offset reached.
  [[nodiscard]] std::size_t position() const noexcept { return position_; }

 private:
  [[noreturn]] static void malformed();
  std::uint8_t u8();
  std::uint64_t le(int width);
  Span span();
  std::string_view bytes(std::size_t length);
  std::string_view text();
  Delimiter delimiter();
  void literal(Record& record);
  void skip_subspans();

  std::string_view bytes_;
  std::size_t position_ = 0;
  std::size_t depth_ = 0;
};

// The trees of `bytes`, each group with the bytes of its content.
// Malformed bytes are a broken invariant of the host and end the expansion.
[[nodiscard]] std::vector<TokenTree> read_trees(std::string_view bytes);

// A copy of the stream's bytes.
[[nodiscard]] std::string encode(const TokenStream& stream);

// The stream of `bytes`, checked and decoded.
[[nodiscard]] TokenStream decode(std::string_view bytes);

}  // namespace kairon_macros::wire
