//===- expand.cpp - A macro run on text -----------------------------------===//
//
// Lexes the text between an invocation's delimiters, runs the macro on it
// as the compiler's bridge does, and reads the result: an output led by a
// DIAGNOSTIC record is a failure, shown with the record's message on the
// range from the start of its start span to the end of its end span; one
// led by a record that cannot be read is an internal error, never a
// success. Any other output is printed as Rust source.
//
//===----------------------------------------------------------------------===//
#include "adt/internal_error.hpp"
#include "core_extra/lib_entry.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace {

// Where a range is unknown (a span the input never handed out).
constexpr Position kNoPosition{0, 0};

}  // namespace

Expansion expand(kairon_macros::Macro which, std::string_view input) {
  auto lexed = lex_macro_input(input);
  if (!lexed) {
    // Not a macro's error: the test or tool handed in text rustc rejects.
    const LexError& error = lexed.error();
    std::string message = "input does not lex: " + error.message;
    const auto at = static_cast<std::uint32_t>(error.offset);
    Failure failure;
    failure.error = ErrorKind::Message;
    failure.start = failure.end = Span::mixed_site();
    failure.message = message;
    return Expansion{std::move(message), SourceRange{error.position, error.position},
                     TextRange{at, at}, TokenStream(), std::move(failure)};
  }
  return expand(which, std::move(lexed->stream), lexed->map);
}

Expansion expand(kairon_macros::Macro which, TokenStream input, const SourceMap& map,
                 OutputText text_wanted) {
  auto expansion = resolve(run(which, std::move(input), text_wanted), map, text_wanted);
  if (!expansion) {
    kairon_macros::panic("the macro's failure record cannot be read (" + expansion.error().reason +
                         ")");
  }
  return std::move(*expansion);
}

TokenStream run(kairon_macros::Macro which, TokenStream input, OutputText text_wanted) {
  return text_wanted == OutputText::Unbuilt
             ? kairon_macros::check_with_diagnostic(which, std::move(input))
             : kairon_macros::expand_with_diagnostic(which, std::move(input));
}

kairon_macros::Expected<Expansion, UnreadableRecord> resolve(TokenStream output,
                                                             const SourceMap& map,
                                                             OutputText text_wanted) {
  auto record = read_failure(output.bytes());
  if (!record) return std::move(record).error();
  if (std::optional<Failure>& failure = *record) {
    const auto start = map.bytes(failure->start);
    const auto end = map.bytes(failure->end);
    const TextRange bytes{start ? start->begin : 0, end ? end->end : 0};
    const SourceRange range{start ? map.position(start->begin) : kNoPosition,
                            end ? map.position(end->end) : kNoPosition};
    std::string message = failure->message;
    return Expansion{std::move(message), range, bytes, std::move(output), std::move(failure)};
  }
  std::string text = text_wanted == OutputText::Printed ? print(output) : std::string();
  return Expansion{std::move(text), std::nullopt, std::nullopt, std::move(output), std::nullopt};
}

}  // namespace kairon_text_host
