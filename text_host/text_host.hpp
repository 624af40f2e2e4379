//===- text_host.hpp - Rust token text as a macro host ----------*- C++ -*-===//
//
// The core's host for tests and tools: Rust source text is lexed into the
// core's token model by the one Rust lexer (lexer.hpp), with a byte range
// recorded for the span of every input token; output token streams are
// printed back as Rust source; and a macro can be run on text, its failure
// (if any) read from the record the core leads its output with, and
// resolved to the message and the source range the compiler would show.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/adt/standard_types.hpp"
#include "core_extra/host/failure_record.hpp"
#include "format_description/pipeline.hpp"
#include "host/token.hpp"
#include "lexer.hpp"
#include "lib.hpp"
#include "string_literal/literal_map.hpp"

namespace kairon_text_host {

using kairon_macros::Span;
using kairon_macros::TokenStream;

// A range of a source text: byte offsets, `begin` to one past `end`.
using TextRange = kairon_macros::literal_map::TextRange;

// The source range of a token: its first byte to one past its last byte.
struct SourceRange {
  Position start;
  Position end;
  friend bool operator==(const SourceRange&, const SourceRange&) = default;
};

// What each span handle of one lexed input stands for: a byte range of the
// source, turned into lines and columns only when asked (by a binary
// search of the line starts, found once). The source must outlive the map.
class SourceMap {
 public:
  explicit SourceMap(std::string_view source = {}) : source_(source) {}

  // The bytes of the input token with `span`. The mixed-site span stands
  // for the whole input (the macro invocation); the default span has none.
  [[nodiscard]] std::optional<TextRange> bytes(Span span) const;
  // The same as lines and columns.
  [[nodiscard]] std::optional<SourceRange> lookup(Span span) const;
  [[nodiscard]] Position position(std::size_t offset) const;
  // Lines and columns from these line starts of the source (found on first
  // use when empty), which outlive the map: a tool lexing many pieces of
  // one file finds its lines once, and only if it shows a position.
  void use_line_starts(std::vector<std::uint32_t>& starts) { shared_lines_ = &starts; }

  // Used by the lexer.
  Span add(TextRange range);
  void set_end(Span span, std::size_t end);
  void set_whole_input(TextRange range) { whole_input_ = range; }

 private:
  std::string_view source_;
  std::vector<TextRange> ranges_;  // by handle - Span::kFirstInputHandle
  TextRange whole_input_;
  mutable std::vector<std::uint32_t> line_starts_;
  std::vector<std::uint32_t>* shared_lines_ = nullptr;
};

// Where the lines of `source` start, for `SourceMap::use_line_starts`.
[[nodiscard]] std::vector<std::uint32_t> line_starts(std::string_view source);

struct LexedInput {
  TokenStream stream;
  SourceMap map;
};

// Rust token text into trees: identifiers (raw ones too), punctuation with
// joint/alone spacing, every literal kind with its suffix, nested groups;
// comments and whitespace are skipped. Each input tree, groups included,
// gets its own span handle and its host text; `source` must outlive the
// map.
[[nodiscard]] kairon_macros::Expected<LexedInput, LexError> lex(std::string_view source);

// The tokens of `source` from byte `begin` to byte `end` as the compiler
// hands them to a macro: the top-level trees, a group as its host text
// without its trees (the macros never open one). Spans are byte ranges of
// `source`; the mixed-site span stands for `begin` to `end`.
[[nodiscard]] kairon_macros::Expected<LexedInput, LexError> lex_macro_input(
    std::string_view source, std::size_t begin = 0, std::size_t end = std::string_view::npos);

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

// A macro's failure, as the core reports it beside its `compile_error!`
// (core_extra/host/failure_record.hpp).
using kairon_macros::ErrorKind;
using kairon_macros::wire::Failure;
using kairon_macros::wire::read_failure;
using kairon_macros::wire::UnreadableRecord;
using DescriptionPlace = kairon_macros::wire::OwnedDescriptionPlace;

// A macro run on text.
struct Expansion {
  // The printed output; for a failure, its message instead.
  std::string text;
  // For a failure: the range from the start of its start span to the end
  // of its end span.
  std::optional<SourceRange> error_range;
  // The same range in bytes of the source.
  std::optional<TextRange> error_bytes;
  // The output itself: for a failure, the `compile_error!` the compiler
  // shows.
  TokenStream output;
  std::optional<Failure> failure;
  [[nodiscard]] bool is_error() const { return failure.has_value(); }
};

// Lexes `input` (the tokens between the invocation's delimiters), runs the
// macro on it and resolves the result. The input must lex.
[[nodiscard]] Expansion expand(kairon_macros::Macro which, std::string_view input);

// What an expansion keeps of a success's output: printed into
// `Expansion::text` as well, only as tokens, or nothing at all (a checker
// that only wants the errors: the output is never built, and a format
// description's items are dropped as they are validated).
enum class OutputText : std::uint8_t { Printed, Omitted, Unbuilt };

// Runs the macro on tokens already lexed; `map` resolves their spans. An
// output whose failure record cannot be read ends the run as an internal
// error (`kairon_macros::InternalError`, as the macro's own would).
[[nodiscard]] Expansion expand(kairon_macros::Macro which, TokenStream input, const SourceMap& map,
                               OutputText text = OutputText::Printed);

// The two halves of `expand`, for a host that reports an unreadable record
// itself: the macro's output (for `Unbuilt`, the failure alone, or nothing),
// and what it says.
[[nodiscard]] TokenStream run(kairon_macros::Macro which, TokenStream input, OutputText text);
[[nodiscard]] kairon_macros::Expected<Expansion, UnreadableRecord> resolve(
    TokenStream output, const SourceMap& map, OutputText text = OutputText::Printed);

// `format_description!`'s input compiled, keeping the item model (for
// `kairon-expand format_description --items`) or the compiler's own error.
struct CompiledDescription {
  kairon_macros::format_description::FormatDescriptionVersion version;
  // The string literal as written, and its span.
  std::string literal_text;
  Span literal_span;
  // The decoded string, which the byte ranges index.
  std::string bytes;
  kairon_macros::Expected<kairon_macros::Vec<kairon_macros::format_description::OwnedFormatItem>,
                          kairon_macros::format_description::DescriptionError>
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

// For each byte of a string literal's value, the text it was written with
// (an escape, a CR LF pair, one character); nothing for a literal that is
// not a string, byte string, raw string or raw byte string.
[[nodiscard]] std::optional<std::vector<TextRange>> decoded_byte_sources(
    std::string_view literal_text);

}  // namespace kairon_text_host
