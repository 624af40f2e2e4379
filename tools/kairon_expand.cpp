//===- kairon_expand.cpp - Expand a macro from the command line -----------===//
//
//   kairon-expand <macro> [input]
//
// Runs one of the macros (`date`, `datetime`, `offset`, `time`,
// `format_description`) on the input, given as the second argument or read
// from standard input; the input is the text between the invocation's
// delimiters. Prints the expansion as Rust source and exits 0, or prints
//
//   error: <message>
//    --> <line>:<column>-<line>:<column>
//
// and exits 1 for a compile error, for input that does not lex and for an
// internal error of the macro. Wrong usage exits 2.
//
//===----------------------------------------------------------------------===//
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "host/internal_error.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Macro;
using kairon_text_host::Position;

[[nodiscard]] std::optional<Macro> macro_named(std::string_view name) {
  if (name == "date") return Macro::Date;
  if (name == "datetime") return Macro::Datetime;
  if (name == "offset") return Macro::Offset;
  if (name == "time") return Macro::Time;
  if (name == "format_description") return Macro::FormatDescription;
  return std::nullopt;
}

[[nodiscard]] std::string format(Position position) {
  return std::to_string(position.line) + ":" + std::to_string(position.column);
}

int usage() {
  std::cerr << "usage: kairon-expand <date|datetime|offset|time|format_description> [input]\n"
               "       (the input is read from standard input when it is not given)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usage();
  const std::optional<Macro> which = macro_named(argv[1]);
  if (!which) {
    std::cerr << "kairon-expand: unknown macro `" << argv[1] << "`\n";
    return usage();
  }
  std::string input;
  if (argc == 3) {
    input = argv[2];
  } else {
    input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }

  try {
    const kairon_text_host::Expansion expansion = kairon_text_host::expand(*which, input);
    if (!expansion.is_error()) {
      std::cout << expansion.text << '\n';
      return 0;
    }
    std::cout << "error: " << expansion.text << '\n'
              << " --> " << format(expansion.error_range->start) << '-'
              << format(expansion.error_range->end) << '\n';
    return 1;
  } catch (const kairon_macros::InternalError& error) {
    std::cout << "error: proc macro panicked\n"
              << "  = help: message: " << error.message() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cout << "error: proc macro panicked\n"
              << "  = help: message: " << error.what() << '\n';
    return 1;
  }
}
