//===- kairon_expand.cpp - kairon-expand: the macros on the command line --===//
//
// The driver: reads the command line and runs one command. See `kHelp`.
//
//===----------------------------------------------------------------------===//
#include "kairon_expand.hpp"

#include <iostream>
#include <iterator>

#include "host/internal_error.hpp"

namespace {

using kairon_macros::Macro;
using kairon_text_host::TokenStream;

constexpr std::string_view kHelp = R"(kairon-expand: the kairon-macros macros outside the compiler

USAGE:
    kairon-expand <MACRO> [--items] [INPUT]
    kairon-expand check <FILE.rs>...
    kairon-expand tokens [INPUT]
    kairon-expand --help

COMMANDS:
    <MACRO> [INPUT]   Runs one macro (date, datetime, offset, time or
                      format_description) on INPUT, the text between the
                      invocation's parentheses (read from standard input when
                      it is not given), and prints the expansion as formatted
                      Rust source.
        --items       With format_description: prints the compiled item model
                      as a tree instead of the code.
    check FILE.rs...  Finds every invocation of the five macros in the Rust
                      sources (`date!(...)`, `kairon_macros::date!(...)`, at any
                      depth) and reports each compile error as
                      FILE:LINE:COLUMN with the source line and carets; for a
                      format description also the bytes of the string that
                      the error concerns. Invocations inside macro_rules!
                      bodies (holding a `$`) are skipped.
    tokens [INPUT]    Prints the tokens the macros receive for INPUT, one a
                      line, groups indented.

Errors go to standard error. Exit status: 0 on success; 1 when a macro
reports an error (or the input does not lex); 2 for wrong usage or a file
that cannot be read.

EXAMPLES:
    kairon-expand date 2024-03-15
    kairon-expand format_description --items 'version = 2, "[hour]:[minute]"'
    kairon-expand check src/*.rs
)";

int usage(std::string_view problem) {
  std::cerr << "kairon-expand: " << problem << "\n(kairon-expand --help lists the commands)\n";
  return 2;
}

[[nodiscard]] std::string read_stdin() {
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

// `tokens`: each tree on its own line, in the form the token corpus uses.
void print_tokens(const TokenStream& stream, std::size_t depth, std::ostream& out) {
  for (const kairon_macros::TokenTree& tree : stream) {
    out << std::string(depth * 2, ' ');
    if (const auto* group = tree.as_group()) {
      static constexpr std::string_view kNames[] = {"Parenthesis", "Brace", "Bracket", "None"};
      out << "Group " << kNames[static_cast<int>(group->delimiter())] << ' ' << tree.to_string()
          << '\n';
      print_tokens(group->stream(), depth + 1, out);
    } else if (const auto* punct = tree.as_punct()) {
      out << "Punct " << punct->as_char() << ' '
          << (punct->spacing() == kairon_macros::Spacing::Joint ? "Joint" : "Alone") << '\n';
    } else if (const auto* ident = tree.as_ident()) {
      out << "Ident " << ident->text() << '\n';
    } else {
      out << "Literal " << tree.to_string() << '\n';
    }
  }
}

// The input's tokens, or nothing once the lexer's error has been reported.
[[nodiscard]] std::optional<kairon_text_host::LexedInput> lex_input(
    const kairon_expand::SourceFile& file) {
  auto lexed = kairon_text_host::lex(file.text());
  if (lexed) return std::move(*lexed);
  const auto at = lexed.error().position;
  kairon_expand::report(std::cerr, file, "the input does not lex: " + lexed.error().message,
                        {at, at}, std::nullopt);
  return std::nullopt;
}

int tokens(const std::string& input) {
  const kairon_expand::SourceFile file("<input>", input);
  const auto lexed = lex_input(file);
  if (!lexed) return 1;
  print_tokens(lexed->stream, 0, std::cout);
  return 0;
}

int expand(Macro which, bool items, const std::string& input) {
  const kairon_expand::SourceFile file("<input>", input);
  auto lexed = lex_input(file);
  if (!lexed) return 1;
  const TokenStream input_tokens = lexed->stream;
  const kairon_text_host::Expansion expansion =
      kairon_text_host::expand(which, std::move(lexed->stream), lexed->map);
  if (expansion.is_error()) {
    std::optional<kairon_expand::DescriptionRange> inside;
    if (which == Macro::FormatDescription) {
      inside = kairon_expand::description_error_range(file, input_tokens, lexed->map);
    }
    kairon_expand::report(std::cerr, file, expansion.text, *expansion.error_range, inside);
    return 1;
  }
  if (items) {
    const auto compiled = kairon_text_host::compile_description(input_tokens);
    if (!compiled || !compiled->items) return usage("the description did not compile");
    std::cout << kairon_text_host::items_tree(*compiled->items);
    return 0;
  }
  // An output beyond a few hundred KiB is printed as one line, written out
  // in chunks: laid out it would be unreadable anyway, and laying it out
  // holds every token as a tree.
  constexpr std::size_t kLayoutLimit = 256 << 10;
  if (expansion.output.bytes().size() > kLayoutLimit) {
    kairon_text_host::print(expansion.output, std::cout);
    std::cout << '\n';
    return 0;
  }
  std::cout << kairon_text_host::format(expansion.output) << '\n';
  return 0;
}

int run(const std::vector<std::string>& args) {
  if (args.empty()) return usage("no command given");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kHelp;
    return 0;
  }
  if (args[0] == "check") {
    if (args.size() < 2) return usage("check needs at least one file");
    return kairon_expand::check({args.begin() + 1, args.end()});
  }
  if (args[0] == "tokens") {
    if (args.size() > 2) return usage("tokens takes one input");
    return tokens(args.size() == 2 ? args[1] : read_stdin());
  }
  const std::optional<Macro> which = kairon_expand::macro_named(args[0]);
  if (!which) return usage("unknown command or macro `" + args[0] + "`");
  bool items = false;
  std::vector<std::string> rest;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--items") {
      items = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (items && which != Macro::FormatDescription) return usage("--items is for format_description");
  if (rest.size() > 1) return usage("one input at most (quote it)");
  return expand(*which, items, rest.empty() ? read_stdin() : rest[0]);
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing escapes: an internal error of a macro is reported like rustc
  // reports a macro that panicked.
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const kairon_macros::InternalError& error) {
    std::cerr << "error: proc macro panicked\n  = help: message: " << error.message() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "error: proc macro panicked\n  = help: message: " << error.what() << '\n';
    return 1;
  }
}
