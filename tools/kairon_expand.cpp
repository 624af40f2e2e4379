//===- kairon_expand.cpp - kairon-expand: the macros on the command line --===//
//
// The driver: reads the command line and runs one command. See `kHelp`.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <iostream>

#include "adt/internal_error.hpp"
#include "cargo_command.hpp"
#include "check.hpp"
#include "core_extra/host/token_trees.hpp"
#include "diagnostic.hpp"
#include "expansion.hpp"
#include "help.hpp"
#include "inputs.hpp"
#include "lex_error.hpp"
#include "scopes.hpp"
#include "source_file.hpp"

namespace {

using kairon_macros::Macro;
using kairon_text_host::TokenStream;

// Printed on standard output by run for `--help`, `-h` and `help`. The exit statuses promised here
// are kept by the returns below: usage and an unreadable input give 2, a lexing or macro error
// gives 1. The raw literal ends at the first closing parenthesis directly followed by a double
// quote, so added text must not contain that pair.
constexpr std::string_view kHelp = R"(kairon-expand: the kairon-macros macros outside the compiler

USAGE:
    kairon-expand <MACRO> [--items] [INPUT]
    kairon-expand check [--message-format=human|short|json]
                        [--fix] [--fix-maybe-incorrect]
                        [--stdin-filename NAME] <PATH>...
    kairon-expand tokens [INPUT]
    kairon-expand cargo <CARGO COMMAND> [ARGS...]
    kairon-expand --help | --version
    kairon-expand <COMMAND> --help

COMMANDS:
    <MACRO> [INPUT]   Runs one macro (date, datetime, offset, time or
                      format_description) on INPUT, the text between the
                      invocation's parentheses (read from standard input when
                      it is not given), and prints the expansion as formatted
                      Rust source.
        --items       With format_description: prints the compiled item model
                      as a tree instead of the code.
    check PATH...     Reports every compile error of this crate's macros in
                      Rust sources, as the compiler would (see
                      `kairon-expand check --help`).
    tokens [INPUT]    Prints the tokens the macros receive for INPUT, one a
                      line, groups indented.
    cargo check ...   Runs the cargo command with every format-description
                      error placed inside its string literal, as check
                      places it (see `kairon-expand cargo --help`).

Errors go to standard error. Exit status: 0 on success; 1 when a macro
reports an error (or the input does not lex, or the tool fails on it); 2
for wrong usage or an input that cannot be read. `cargo` exits as cargo
does.

EXAMPLES:
    kairon-expand date 2024-03-15
    kairon-expand format_description --items 'version = 2, "[hour]:[minute]"'
    kairon-expand check src/
    kairon-expand cargo check --workspace --all-targets
)";

// The limit of 1024 MiB repeats kMaxFileSize (1 << 30 bytes) by hand, so the two have to change
// together. The option list likewise mirrors the parsing in check below.
constexpr std::string_view kCheckHelp =
    R"(kairon-expand check: this crate's macro errors in Rust sources

USAGE:
    kairon-expand check [--message-format=human|short|json]
                        [--fix] [--fix-maybe-incorrect]
                        [--stdin-filename NAME] <PATH>...

Each PATH is a Rust file, a directory (its `*.rs` files, `target/` and
hidden directories skipped, in sorted order) or `-` for standard input
(reported as <stdin>, or as NAME with --stdin-filename). A file that is not
a regular file, or is larger than 1024 MiB, is refused without being read.

Every invocation of this crate's five macros is run and each compile error
reported as rustc reports it: `error: MESSAGE`, then ` --> FILE:LINE:COLUMN`
(the line and column the compiler gives) and the source line with carets;
for a format description also the bytes of the string that the error
concerns, and help on what would be right; for a date, time or offset help
on the usual slips (a missing sign, `W11` for `W 11`, `2pm` for `2 pm`, a
`T` between date and time, a day past the month's end); each fix shown on
the line where there is one.

Which invocations are this crate's, their names resolved as the compiler
resolves them:
  - a path through kairon_macros (`kairon_macros::date!(...)`, with or
    without a leading `::`), or through a name the file gives the crate
    (`extern crate kairon_macros as km;`, `use kairon_macros as km;`);
  - a bare name the file imports from kairon_macros: `use` with `as`
    renames, nested groups and globs, or `#[macro_use] extern crate
    kairon_macros;`;
  - a path through the modules and imports of the file: `self::`,
    `crate::` (the file's top taken for the crate's root), `super::`, a
    module it declares (`crate::kdate!` after `pub use
    kairon_macros::date as kdate;`, `dt::date!` after `mod dt { pub use
    kairon_macros::*; }`);
  - a bare `date!`, `datetime!`, `offset!`, `time!` or
    `format_description!` that the file imports from nowhere (it can only
    come from a `#[macro_use]` elsewhere in the crate). One the file
    imports from another path, one a glob import from another crate or
    module may bring in (`use other::prelude::*;`; std's bring none), or
    one defined with macro_rules! above it, is not ours.
An import counts throughout the module or block that makes it, wherever
it stands, and an explicit one before a glob. What the file cannot show
is not ours: a path through a module whose items are in another file
(`mod dt;`), through `super::` at the file's top, or another crate.

Code that no build compiles is not checked: what an attribute whose
predicate is false whatever the build stands on (`#[cfg(any())]`,
`#[cfg(not(all()))]`, `#[cfg(false)]`, `#[cfg_attr(all(), cfg(any()))]`):
an item, a statement, a field, an element, a match arm, or the rest of a
module, block or file after `#![cfg(any())]`. Code under any other
predicate is checked, since some build compiles it: `#[cfg(test)]`
modules and `#[test]` functions (`cargo test` compiles them),
`#[cfg(feature = "x")]`, `#[cfg(unix)]`. Attributes in a macro's input
are the macro's.

What a macro receives unexpanded is not expanded, as the compiler does not
expand it: the input of this crate's macros (`date!(time!(25:00))` is one
invocation, of date!) and of stringify!. Inside other macros' input
(`vec![...]`, a macro_rules! macro's arguments) invocations are expanded,
as most such macros hand them on to the compiler.

Invocations inside macro_rules! bodies are not expanded (their input is
known only where the macro is used); an argument there that is a fragment
the macros never accept (`$x:expr`, `$x:literal`, ...) gets a warning with
the `$x:tt` workaround.

A file that is not UTF-8 is refused, as the compiler refuses it.

OPTIONS:
    --message-format=human  rustc's layout, on standard error (the default).
    --message-format=short  One line an error, `FILE:LINE:COLUMN: error:
                            MESSAGE`, without notes or help (rustc's and
                            cargo's `short`, for CI annotators that read
                            lines).
    --message-format=json   One JSON object a line on standard output, in
                            rustc's diagnostic format, instead of text on
                            standard error; a help's fixes are the spans of
                            a child, each with its `suggested_replacement`
                            and `suggestion_applicability`, for editors to
                            offer and rustfix to apply.
    --fix                   Applies the fixes that cannot change what was
                            meant (rustc's `MachineApplicable`: a keyword in
                            another case, spacing the grammar requires, a
                            name one edit from the only word it can be) to
                            the files; one line a change on standard error.
                            The errors that remain are reported as without
                            --fix, their other fixes shown. Not for `-`.
                            A file is written back as an editor saves it:
                            not at all when it changed since it was read, or
                            when its permission bits do not let you write it
                            (root included); to a new file beside it renamed
                            over it when the new file can be given all the
                            old one has (a single name, owner, group, mode,
                            ACL, extended attributes; on Linux), else in
                            place, which keeps them all.
    --fix-maybe-incorrect   As --fix, and applies the guesses too (rustc's
                            `MaybeIncorrect`: a value, a number, a word
                            farther away); a help that offers several fixes
                            to choose from is left to you.
    --stdin-filename NAME   Reports standard input (`-`) as NAME, e.g. the
                            staged copy of a file in a pre-commit hook:
                            `git show :PATH | kairon-expand check
                            --stdin-filename PATH -`.

Exit status: 0 when every invocation expands, 1 when any reports an error
(or a file does not lex, or the tool fails on an invocation), 2 when a file
cannot be read or is not written back, or for wrong usage. With --fix,
errors that were fixed count for none.
)";

constexpr std::string_view kTokensHelp = R"(kairon-expand tokens: the tokens a macro receives

USAGE:
    kairon-expand tokens [INPUT]

Prints the token trees of INPUT (standard input when it is not given) as
the compiler hands them to a macro: one a line, a group's trees indented
under it.
)";

constexpr std::string_view kMacroHelp = R"(kairon-expand <MACRO>: one macro's expansion

USAGE:
    kairon-expand <MACRO> [--items] [INPUT]

MACRO is date, datetime, offset, time or format_description; INPUT the
text between the invocation's parentheses (standard input when it is not
given). Prints the expansion as formatted Rust source, or the compile
error as the compiler would show it, with exit status 1.

OPTIONS:
    --items   With format_description: prints the compiled item model as a
              tree instead of the code.
)";

// A wrong command line: the problem, then where to read what is right.
int usage(std::string_view problem,
          std::string_view where = "kairon-expand --help lists the commands") {
  // The problem goes to standard error, so a caller that pipes the expansion or the tokens gets no
  // stray text. The status is returned so that callers can write `return usage(...)` and stop
  // there.
  std::cerr << "kairon-expand: " << problem << "\n(" << where << ")\n";
  return 2;
}

// A command's input: its argument, else standard input, bounded as `check
// -` bounds it; nothing once the reason it cannot be read is reported.
[[nodiscard]] std::optional<std::string> command_input(const std::string* argument) {
  // Null means that no argument was given. An empty argument still counts as input: `tokens ""`
  // lexes the empty text instead of reading standard input.
  if (argument != nullptr) return *argument;
  kairon_expand::Read read = kairon_expand::read_input("-");
  if (!read.text) {
    // The format is fixed to Human because the commands that read their input here, `tokens` and
    // the macros, take no --message-format. Callers print nothing more and only return 2.
    kairon_expand::render_message(std::cerr, kairon_expand::MessageFormat::Human,
                                  "cannot read <stdin>: " + read.problem);
  }
  // A member of a local is not moved implicitly on return, so without std::move the whole input
  // would be copied.
  return std::move(read.text);
}

// `tokens`: each tree on its own line, in the form the token corpus uses.
void print_tokens(const TokenStream& stream, std::size_t depth, std::ostream& out) {
  // Trees are written depth first: a group's own line, then its contents one level deeper, then
  // its next sibling. A tree at depth 2 is therefore indented by four spaces.
  for (const kairon_macros::TokenTree& tree : kairon_macros::trees(stream)) {
    out << std::string(depth * 2, ' ');
    if (const auto* group = tree.as_group()) {
      // The delimiter's numeric value indexes this table directly, so the names must stand in the
      // order of the enumerators, and a new delimiter needs an entry here.
      static constexpr std::string_view kNames[] = {"Parenthesis", "Brace", "Bracket", "None"};
      out << "Group " << kNames[static_cast<int>(group->delimiter())] << ' ' << tree.text() << '\n';
      print_tokens(group->stream(), depth + 1, out);
    } else if (const auto* punct = tree.as_punct()) {
      out << "Punct " << punct->as_char() << ' '
          << (punct->spacing() == kairon_macros::Spacing::Joint ? "Joint" : "Alone") << '\n';
    } else if (const auto* ident = tree.as_ident()) {
      out << "Ident " << ident->text() << '\n';
    } else {
      // Reached by whatever is no group, punct or identifier, so a further kind of tree would be
      // printed as a literal until it gets a branch of its own.
      out << "Literal " << tree.text() << '\n';
    }
  }
}

// The input's tokens, or nothing once the lexer's error has been reported.
[[nodiscard]] std::optional<kairon_text_host::LexedInput> lex_input(
    const kairon_expand::SourceFile& file, bool trees) {
  // The `tokens` command passes true and the macro commands pass false. Both lexers read
  // file.text() rather than a separate copy, so the positions in an error match the file that
  // render_human shows.
  auto lexed =
      trees ? kairon_text_host::lex(file.text()) : kairon_text_host::lex_macro_input(file.text());
  if (lexed) return std::move(*lexed);
  kairon_expand::render_human(std::cerr, file, kairon_expand::lex_diagnostic(lexed.error()));
  return std::nullopt;
}

int tokens(std::string input) {
  // The input is moved into the SourceFile, which holds the only text from here on; `input` must
  // not be read again. `<input>` is the file name that diagnostics show.
  const kairon_expand::SourceFile file("<input>", std::move(input));
  const auto lexed = lex_input(file, true);
  if (!lexed) return 1;
  print_tokens(lexed->stream, 0, std::cout);
  return 0;
}

// Lexes the input, runs the macro and then ends in one of two error reports or one of three kinds
// of output: the item tree, the formatted source, or a single line when the output is large. Both
// kinds of error exit with 1.
int expand(Macro which, bool items, std::string input) {
  const kairon_expand::SourceFile file("<input>", std::move(input));
  auto lexed = lex_input(file, false);
  if (!lexed) return 1;
  // Taken before the stream is moved into run_macro on the next statement, because --items
  // compiles the same tokens a second time further down.
  const TokenStream input_tokens = lexed->stream;
  // Only the stream is given away; the map is passed by reference and is needed again by
  // failure_notes. OutputText::Omitted fits the success paths, which print from expansion.output,
  // while expansion.text is read only as an error's message.
  const auto run = kairon_expand::run_macro(which, std::move(lexed->stream), lexed->map,
                                            kairon_text_host::OutputText::Omitted);
  // This is not the macro rejecting its input but a failure record that could not be read, an
  // internal error of the tool. With no surrounding source, the whole input stands for the
  // invocation: `2024-13-01` gives the range 0 to 10.
  if (!run) {
    kairon_expand::render_human(std::cerr, file,
                                kairon_expand::unreadable_record_error(
                                    run.error(), kairon_expand::text_range(0, file.text().size())));
    return 1;
  }
  const kairon_text_host::Expansion& expansion = *run;
  // A macro that rejects its input still counts as a successful run, so this second test is
  // needed. error_bytes and failure are dereferenced only inside this branch, which relies on both
  // being set whenever is_error() holds.
  if (expansion.is_error()) {
    // The values are matched to Diagnostic's fields by position: level, message, range, children.
    // Reordering that struct changes what is built here. macro_path stays empty, so the report has
    // no closing note naming an invocation.
    const kairon_expand::Diagnostic error{
        kairon_expand::Level::Error, expansion.text, *expansion.error_bytes,
        kairon_expand::failure_notes(which, *expansion.failure, lexed->map, file.text(),
                                     kairon_expand::text_range(0, file.text().size()))};
    kairon_expand::render_human(std::cerr, file, error);
    return 1;
  }
  if (items) {
    // By now the expansion has succeeded, so a faulty description was already reported with its
    // position and help. The check that follows only guards the two dereferences. run lets `items`
    // through for format_description alone.
    const auto compiled = kairon_text_host::compile_description(input_tokens);
    if (!compiled || !compiled->items) return usage("the description did not compile");
    std::cout << kairon_text_host::items_tree(*compiled->items);
    return 0;
  }
  // An output beyond a few hundred KiB is printed as one line, written out
  // in chunks as it is printed: laid out it would be unreadable anyway, and
  // laying it out holds every token as a tree.
  constexpr std::size_t kLayoutLimit = 256 << 10;
  // The limit is 256 * 1024 = 262144 bytes and is compared with the size of the output's own
  // bytes, not of the text printed from them. An output of exactly that size is still laid out.
  if (expansion.output.bytes().size() > kLayoutLimit) {
    kairon_text_host::print(expansion.output, std::cout);
    std::cout << '\n';
    return 0;
  }
  std::cout << kairon_text_host::format(expansion.output) << '\n';
  return 0;
}

// Index 0 is the command's name and is skipped. Help is recognised at every later position and
// before the other arguments are judged, so `check --bogus --help` prints the help and exits with
// 0.
[[nodiscard]] bool asks_for_help(const std::vector<std::string>& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") return true;
  }
  return false;
}

// `--name=VALUE` or `--name VALUE`: the value, or nothing when `arg` is
// not that option (`i` then stays where it was).
[[nodiscard]] std::optional<std::string> option_value(const std::vector<std::string>& args,
                                                      std::size_t& i, std::string_view name,
                                                      bool& missing) {
  const std::string& arg = args[i];
  // An argument shorter than the name compares unequal too, so what follows can rely on the whole
  // name being there.
  if (arg.compare(0, name.size(), name) != 0) return std::nullopt;
  // `--message-format` has 16 characters, so in `--message-format=json` the equals sign is at
  // index 16 and the value starts at 17. `--stdin-filename=` yields an empty value with `missing`
  // still false.
  if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
  // A longer word that merely begins with the name, such as `--message-formats`, is another option
  // and ends up reported as unknown.
  if (arg.size() != name.size()) return std::nullopt;
  if (i + 1 >= args.size()) {
    // An empty string is returned rather than nothing, so that the caller enters this option's
    // branch and complains about its value instead of calling the option unknown.
    missing = true;
    return std::string();
  }
  // Advancing the caller's index consumes the value, so the loop does not take it for a path. The
  // next argument is accepted whatever it looks like: `--stdin-filename --fix` names standard
  // input `--fix`.
  return args[++i];
}

// Turns the arguments into CheckOptions, refuses combinations that make no sense, and hands over
// to the function of the same name in kairon_expand, which does the checking. Wrong usage returns
// before any path is handed on.
int check(const std::vector<std::string>& args) {
  kairon_expand::CheckOptions options;
  bool only_paths = false;
  // Records that a name was given, which stdin_name alone cannot tell, as it starts out as
  // `<stdin>`.
  bool named_stdin = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool missing = false;
    // A lone `-` is a path, as is everything after `--`, even with a leading dash. An empty
    // argument also becomes a path, so `check ""` passes the test for at least one path further
    // down.
    if (only_paths || arg == "-" || arg.empty() || arg[0] != '-') {
      options.paths.push_back(arg);
    } else if (arg == "--") {
      only_paths = true;
    } else if (arg == "--fix") {
      // Leaves an earlier --fix-maybe-incorrect in force, while that option overwrites this one.
      // The two together therefore mean the wider choice in either order.
      if (!options.fix) options.fix = kairon_expand::FixesApplied::MachineApplicable;
    } else if (arg == "--fix-maybe-incorrect") {
      options.fix = kairon_expand::FixesApplied::MaybeIncorrect;
    } else if (auto format = option_value(args, i, "--message-format", missing)) {
      if (*format == "json") {
        options.format = kairon_expand::MessageFormat::Json;
      } else if (*format == "human") {
        options.format = kairon_expand::MessageFormat::Human;
      } else if (*format == "short") {
        options.format = kairon_expand::MessageFormat::Short;
      } else {
        return usage("check: --message-format takes `human`, `short` or `json`");
      }
    } else if (auto name = option_value(args, i, "--stdin-filename", missing)) {
      // Both tests are made so that the option standing last and `--stdin-filename=` get the same
      // message. When the option is repeated, the last name wins.
      if (missing || name->empty()) return usage("check: --stdin-filename takes a file name");
      options.stdin_name = std::move(*name);
      named_stdin = true;
    } else {
      return usage("check: unknown option `" + arg + "`");
    }
  }
  if (options.paths.empty()) {
    return usage("check needs at least one file", "kairon-expand check --help says what it takes");
  }
  // Looked up only after the loop, because `-` may stand before or after the options that depend
  // on it.
  const bool reads_stdin =
      std::find(options.paths.begin(), options.paths.end(), "-") != options.paths.end();
  if (named_stdin && !reads_stdin) {
    return usage("check: --stdin-filename names standard input, which is read only for `-`");
  }
  if (options.fix && reads_stdin) {
    return usage("check: --fix rewrites files in place, and standard input is none");
  }
  return kairon_expand::check(options);
}

// Here args[0] is the command, since main has dropped the program's name; `self` carries that name
// on to cargo_command. Fixed command words are tried first and macro names last.
int run(const std::vector<std::string>& args, const char* self) {
  if (args.empty()) return usage("no command given");
  // Comes before any search for help, so `cargo check --help` reaches cargo_command with all its
  // arguments untouched.
  if (args[0] == "cargo") return kairon_expand::cargo_command(args, self);
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kHelp;
    return 0;
  }
  if (args[0] == "--version" || args[0] == "-V") {
    std::cout << "kairon-expand " << KAIRON_VERSION << '\n';
    return 0;
  }
  if (args[0] == "check") {
    // The comma operator prints the help and then yields 0 as the value returned; the same form
    // serves the other two help texts.
    if (asks_for_help(args)) return std::cout << kCheckHelp, 0;
    return check(args);
  }
  if (args[0] == "tokens") {
    if (asks_for_help(args)) return std::cout << kTokensHelp, 0;
    if (args.size() > 2) return usage("tokens takes one input");
    auto input = command_input(args.size() == 2 ? &args[1] : nullptr);
    // An empty optional means that command_input has already reported the reason, so only the
    // status is left to give.
    return input ? tokens(std::move(*input)) : 2;
  }
  const std::optional<Macro> which = kairon_expand::macro_named(args[0]);
  if (!which) return usage("unknown command or macro `" + args[0] + "`");
  if (asks_for_help(args)) return std::cout << kMacroHelp, 0;
  bool items = false;
  std::vector<std::string> rest;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // `--items` is picked out wherever it stands. Any other argument counts as input, even with a
    // leading dash, because `offset -5` is a value and not an option; a mistyped option is
    // therefore handed to the macro as text.
    if (args[i] == "--items") {
      items = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (items && which != Macro::FormatDescription) return usage("--items is for format_description");
  // An unquoted input with spaces arrives as several arguments: `datetime 2024-03-15 12:00` gives
  // two. They are refused rather than joined, since the shell has already removed the original
  // spacing and quotes.
  if (rest.size() > 1) return usage("one input at most (quote it)");
  auto input = command_input(rest.empty() ? nullptr : &rest[0]);
  return input ? expand(*which, items, std::move(*input)) : 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing escapes: an internal error of a macro is reported like rustc
  // reports a macro that panicked.
  try {
    // Copies the arguments without the program's name, so indices in the rest of the driver are
    // one lower than in argv.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Must come before run: when started as a wrapper, the arguments are not this tool's commands
    // and run would reject them as unknown.
    if (kairon_expand::started_as_wrapper(args)) return kairon_expand::rustc_wrapper(args);
    return run(args, argv[0]);
  } catch (const kairon_macros::InternalError& error) {
    // The status is 1, the one the help text gives for the tool failing on its input. Both
    // handlers print the same two lines and differ only in where the message comes from.
    std::cerr << "error: proc macro panicked\n  = help: message: " << error.message() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "error: proc macro panicked\n  = help: message: " << error.what() << '\n';
    return 1;
  }
}
