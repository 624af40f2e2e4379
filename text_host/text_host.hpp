//===- text_host.hpp - Rust token text as a macro host ----------*- C++ -*-===//
//
// The core's host for tests and tools: Rust source text is lexed into the
// core's token model, with a line:column range recorded for the span of
// every input token; output token streams are printed back as Rust source;
// and a macro can be run on text, its compile error (if any) resolved to the
// message and the source range the compiler would show.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format_description/pipeline.hpp"
#include "host/token.hpp"
#include "lib.hpp"

namespace kairon_text_host {

using kairon_macros::Span;
using kairon_macros::TokenStream;

// 1-based line and column (in bytes) of a source position.
struct Position {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// The source range of a token: its first byte to one past its last byte.
struct SourceRange {
  Position start;
  Position end;
  friend bool operator==(const SourceRange&, const SourceRange&) = default;
};

// What each span handle of one lexed input stands for.
class SourceMap {
 public:
  // The range of the input token with `span`. The mixed-site span stands
  // for the whole input (the macro invocation); the default span has none.
  [[nodiscard]] std::optional<SourceRange> lookup(Span span) const;

  // Used by the lexer.
  Span add(SourceRange range);
  void set_whole_input(SourceRange range) { whole_input_ = range; }

 private:
  std::vector<SourceRange> ranges_;  // by handle - Span::kFirstInputHandle
  SourceRange whole_input_;
};

struct LexedInput {
  TokenStream stream;
  SourceMap map;
};

struct LexError {
  std::string message;
  Position position;
};

// Rust token text into trees: identifiers (raw ones too), punctuation with
// joint/alone spacing, every literal kind with its suffix, nested groups;
// comments and whitespace are skipped. Each input tree, groups included,
// gets its own span handle and its host text.
[[nodiscard]] kairon_macros::Expected<LexedInput, LexError> lex(std::string_view source);

// A stream, a tree or a literal as Rust source text (the `to_string` of
// `proc_macro`): a space between trees, none after a joint mark, a brace
// group's content padded by a space, string literals escaped as the host
// escapes them.
[[nodiscard]] std::string print(const TokenStream& stream);
[[nodiscard]] std::string print(const kairon_macros::TokenTree& tree);
[[nodiscard]] std::string print(const kairon_macros::Literal& literal);
// The same text written to `out` in chunks, for outputs of any size.
void print(const TokenStream& stream, std::ostream& out);

// Whether `tree` is the punctuation mark `ch`.
[[nodiscard]] bool is_punct(const kairon_macros::TokenTree& tree, char ch);

// A stream as formatted Rust source for people to read: blocks and long
// lists one statement or element a line, Rust's usual spacing. Lexing the
// text again gives the same tokens.
[[nodiscard]] std::string format(const TokenStream& stream);

// A macro run on text.
struct Expansion {
  // The printed output; for a compile error, the error's message instead.
  std::string text;
  // For a compile error: the range from the start of its first token's span
  // to the end of its argument group's span.
  std::optional<SourceRange> error_range;
  // The output itself.
  TokenStream output;
  [[nodiscard]] bool is_error() const { return error_range.has_value(); }
};

// Lexes `input` (the tokens between the invocation's delimiters), runs the
// macro on it and resolves the result. The input must lex.
[[nodiscard]] Expansion expand(kairon_macros::Macro which, std::string_view input);

// Whether an expansion prints its output into `Expansion::text`: a checker
// that only wants the errors spares the text.
enum class OutputText : std::uint8_t { Printed, Omitted };

// Runs the macro on tokens already lexed; `map` resolves their spans.
[[nodiscard]] Expansion expand(kairon_macros::Macro which, TokenStream input, const SourceMap& map,
                               OutputText text = OutputText::Printed);

// `format_description!`'s input compiled, keeping the item model or the
// compiler's own error with the byte range it concerns.
struct CompiledDescription {
  kairon_macros::format_description::FormatDescriptionVersion version;
  // The string literal as written, and its span.
  std::string literal_text;
  Span literal_span;
  // The decoded string, which the byte ranges index.
  std::string bytes;
  kairon_macros::Expected<kairon_macros::Vec<kairon_macros::format_description::OwnedFormatItem>,
                          kairon_macros::format_description::Error>
      items;
};

// Nothing when the version argument or the string literal is wrong (the
// macro's own compile error says what).
[[nodiscard]] std::optional<CompiledDescription> compile_description(const TokenStream& input);

// Bytes as a Rust string literal's text for messages: `"` and `\` escaped,
// control characters as `\n`, `\t`, `\r` or `\xNN`, well-formed UTF-8 as it
// is, and every other byte (of a byte string) as `\xNN`, so that the text is
// always UTF-8.
[[nodiscard]] std::string quote_bytes(std::string_view bytes);

// The item model as an indented tree, one item a line.
[[nodiscard]] std::string items_tree(
    const kairon_macros::Vec<kairon_macros::format_description::OwnedFormatItem>& items);

// A range of a literal's text: `begin` to one past `end`, byte offsets.
struct TextRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// For each byte of a string literal's value, the text it was written with
// (an escape, a CR LF pair, one character); nothing for a literal that is
// not a string, byte string, raw string or raw byte string.
[[nodiscard]] std::optional<std::vector<TextRange>> decoded_byte_sources(
    std::string_view literal_text);

}  // namespace kairon_text_host
