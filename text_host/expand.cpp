//===- expand.cpp - A macro run on text -----------------------------------===//
//
// Lexes the text between an invocation's delimiters, runs the macro on it
// and reads the result the way the compiler does: an output that is the
// `::core::compile_error!("...")` invocation is a compile error, shown with
// the string's value as its message on the range from the start of the
// invocation's first token to the end of its argument group. Any other
// output is printed as Rust source.
//
//===----------------------------------------------------------------------===//
#include "text_host.hpp"

namespace kairon_text_host {

using kairon_macros::Delimiter;
using kairon_macros::LiteralKind;
using kairon_macros::TokenTree;

namespace {

// Where a range is unknown (a span the input never handed out).
constexpr Position kNoPosition{0, 0};

[[nodiscard]] bool is_ident(const TokenTree& tree, std::string_view name) {
  const auto* ident = tree.as_ident();
  return ident != nullptr && ident->text() == name;
}

// The string literal argument of `:: core :: compile_error ! ( "..." )`, or
// null when `output` is anything else.
[[nodiscard]] const kairon_macros::Literal* compile_error_message(const TokenStream& output) {
  if (output.size() != 8) return nullptr;
  const bool path = is_punct(output[0], ':') && is_punct(output[1], ':') &&
                    is_ident(output[2], "core") && is_punct(output[3], ':') &&
                    is_punct(output[4], ':') && is_ident(output[5], "compile_error") &&
                    is_punct(output[6], '!');
  if (!path) return nullptr;
  const auto* group = output[7].as_group();
  if (group == nullptr || group->delimiter() != Delimiter::Parenthesis) return nullptr;
  if (group->stream().size() != 1) return nullptr;
  const auto* literal = group->stream()[0].as_literal();
  if (literal == nullptr || literal->kind() != LiteralKind::String) return nullptr;
  return literal;
}

}  // namespace

Expansion expand(kairon_macros::Macro which, std::string_view input) {
  auto lexed = lex_macro_input(input);
  if (!lexed) {
    // Not a macro's error: the test or tool handed in text rustc rejects.
    const LexError& error = lexed.error();
    const auto at = static_cast<std::uint32_t>(error.offset);
    return Expansion{"input does not lex: " + error.message,
                     SourceRange{error.position, error.position}, TextRange{at, at}, TokenStream()};
  }
  return expand(which, std::move(lexed->stream), lexed->map);
}

Expansion expand(kairon_macros::Macro which, TokenStream input, const SourceMap& map,
                 OutputText text_wanted) {
  TokenStream output = kairon_macros::expand(which, std::move(input));

  if (const auto* message = compile_error_message(output)) {
    const auto start = map.bytes(output[0].span().location());
    const auto end = map.bytes(output[7].span().location());
    const TextRange bytes{start ? start->begin : 0, end ? end->end : 0};
    const SourceRange range{start ? map.position(start->begin) : kNoPosition,
                            end ? map.position(end->end) : kNoPosition};
    return Expansion{std::string(message->data()), range, bytes, std::move(output)};
  }
  std::string text = text_wanted == OutputText::Printed ? print(output) : std::string();
  return Expansion{std::move(text), std::nullopt, std::nullopt, std::move(output)};
}

}  // namespace kairon_text_host
