//===- printer.cpp - Token streams as Rust source -------------------------===//
//
// A stream printed the way `proc_macro::TokenStream::to_string` prints it:
// a space between trees and none after a joint punctuation mark, groups
// with their delimiters (a brace group's content padded by a space), and
// literals as the host writes them (`Literal::string` and
// `Literal::byte_string` with Rust's escapes). The printer walks the
// stream's records, so printing a huge output holds no trees.
//
//===----------------------------------------------------------------------===//
#include <charconv>
#include <ostream>
#include <vector>

#include "core_extra/host/token_builders.hpp"
#include "escapes.hpp"
#include "host/wire.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

using kairon_macros::Delimiter;
using kairon_macros::Literal;
using kairon_macros::LiteralKind;
using kairon_macros::Spacing;
using kairon_macros::TokenTree;
using kairon_macros::wire::Record;

namespace {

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

void append_decimal(std::string& out, std::int64_t value, bool as_unsigned) {
  char buffer[24];
  auto result =
      as_unsigned ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value))
                  : std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The literal's text from its kind and value.
void append_literal(std::string& out, LiteralKind kind, std::int64_t integer,
                    std::string_view data) {
  switch (kind) {
    case LiteralKind::Source: out += data; return;
    case LiteralKind::UsizeUnsuffixed: append_decimal(out, integer, true); return;
    case LiteralKind::I8Unsuffixed:
    case LiteralKind::U8Unsuffixed:
    case LiteralKind::U16Unsuffixed:
    case LiteralKind::I32Unsuffixed:
    case LiteralKind::U32Unsuffixed: append_decimal(out, integer, false); return;
    case LiteralKind::String:
      // The ASCII control characters, quote and backslash escaped; other
      // characters as they are.
      out += '"';
      append_debug_escaped(out, data, false);
      out += '"';
      return;
    case LiteralKind::ByteString:
      out += "b\"";
      for (char c : data) append_escaped_byte(out, static_cast<unsigned char>(c));
      out += '"';
      return;
  }
}

// The integer of a literal record, sign-extended from its kind's width.
std::int64_t record_integer(const Record& record) {
  switch (record.literal_kind) {
    case LiteralKind::I8Unsuffixed: return static_cast<std::int8_t>(record.bits);
    case LiteralKind::I32Unsuffixed: return static_cast<std::int32_t>(record.bits);
    default: return static_cast<std::int64_t>(record.bits);
  }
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

// Prints records one at a time.
class Printer {
 public:
  explicit Printer(std::string& out) : out_(out) {}

  void record(const Record& record) {
    if (skipping_ > 0) {
      // Inside an input group printed as its host text.
      if (record.kind == Record::Kind::Open) ++skipping_;
      if (record.kind == Record::Kind::Close) --skipping_;
      return;
    }
    if (record.kind == Record::Kind::Close) {
      const Open open = open_.back();
      open_.pop_back();
      if (open.delimiter == Delimiter::Brace && open.nonempty) out_ += ' ';
      out_ += close_delimiter(open.delimiter);
      glue_ = false;
      return;
    }
    separate();
    switch (record.kind) {
      case Record::Kind::Open:
        if (!record.text.empty()) {
          out_ += record.text;
          skipping_ = 1;
          glue_ = false;
          return;
        }
        out_ += open_delimiter(record.delimiter);
        open_.push_back(Open{record.delimiter, false});
        glue_ = record.delimiter != Delimiter::Brace;
        return;
      case Record::Kind::Ident: out_ += record.text; break;
      case Record::Kind::Punct:
        out_ += record.ch;
        glue_ = record.spacing == Spacing::Joint;
        return;
      case Record::Kind::Literal:
        append_literal(out_, record.literal_kind, record_integer(record), record.text);
        break;
      case Record::Kind::Close: break;
    }
    glue_ = false;
  }

 private:
  struct Open {
    Delimiter delimiter;
    bool nonempty;
  };

  // The space before a tree, unless it follows a joint mark or opens a
  // group's content (a brace group's content starts with a space).
  void separate() {
    if (!open_.empty()) open_.back().nonempty = true;
    if (!glue_) out_ += ' ';
    glue_ = false;
  }

  std::string& out_;
  std::vector<Open> open_;
  bool glue_ = true;  // nothing before the first tree
  std::size_t skipping_ = 0;
};

}  // namespace

std::string print(const TokenStream& stream) {
  std::string out;
  // The text is about as long as the byte form: reserving that much spares
  // the growth by doubling on a huge output.
  out.reserve(stream.bytes().size());
  Printer printer(out);
  kairon_macros::wire::RecordReader reader(stream.bytes());
  Record record;
  while (reader.next(record)) printer.record(record);
  return out;
}

void print(const TokenStream& stream, std::ostream& out) {
  // Written out in chunks, so that printing a huge output holds no copy.
  constexpr std::size_t kChunk = 1 << 16;
  std::string buffer;
  buffer.reserve(2 * kChunk);
  Printer printer(buffer);
  kairon_macros::wire::RecordReader reader(stream.bytes());
  Record record;
  while (reader.next(record)) {
    printer.record(record);
    if (buffer.size() >= kChunk) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

std::string print(const TokenTree& tree) { return print(kairon_macros::stream_of(tree)); }

std::string print(const Literal& literal) {
  std::string out;
  append_literal(out, literal.kind(), literal.integer(), literal.data());
  return out;
}

}  // namespace kairon_text_host
