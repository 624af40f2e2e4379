//===- check.cpp - kairon-expand check: the macros of Rust sources --------===//
//
// Lexes each file, finds every invocation of the five macros in it (at any
// depth, with or without a path before the name: `date!(...)`,
// `kairon_macros::date![...]`), runs the macro on the invocation's tokens
// and reports each compile error on its source. An invocation whose tokens
// hold a `$` is a `macro_rules!` body's and is left alone: its input is
// known only where the outer macro is used.
//
// Exit status: 0 when every invocation expands, 1 when any fails (or a
// file does not lex), 2 when a file cannot be read.
//
//===----------------------------------------------------------------------===//
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/internal_error.hpp"
#include "kairon_expand.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_macros::TokenTree;
using kairon_text_host::is_punct;
using kairon_text_host::SourceMap;
using kairon_text_host::TokenStream;

std::optional<Macro> macro_named(std::string_view name) {
  if (name == "date") return Macro::Date;
  if (name == "datetime") return Macro::Datetime;
  if (name == "offset") return Macro::Offset;
  if (name == "time") return Macro::Time;
  if (name == "format_description") return Macro::FormatDescription;
  return std::nullopt;
}

namespace {

[[nodiscard]] bool holds_dollar(const TokenStream& stream) {
  for (const TokenTree& tree : stream) {
    if (is_punct(tree, '$')) return true;
    if (const auto* group = tree.as_group(); group != nullptr && holds_dollar(group->stream()))
      return true;
  }
  return false;
}

[[nodiscard]] bool is_path_sep(const TokenStream& stream, std::size_t end) {
  if (end < 2 || !is_punct(stream[end - 1], ':') || !is_punct(stream[end - 2], ':')) return false;
  const auto* first = stream[end - 2].as_punct();
  return first->spacing() == kairon_macros::Spacing::Joint;
}

// The first tree of the path that ends with the macro's name at `name`:
// `kairon_macros::date`, `::kairon_macros::date` or `date` itself. The
// compiler's mixed-site span covers the invocation from there.
[[nodiscard]] std::size_t path_start(const TokenStream& stream, std::size_t name) {
  std::size_t start = name;
  while (is_path_sep(stream, start) && start >= 3 && stream[start - 3].as_ident() != nullptr) {
    start -= 3;
  }
  if (is_path_sep(stream, start)) start -= 2;
  return start;
}

struct Totals {
  std::size_t invocations = 0;
  std::size_t errors = 0;
};

class FileChecker {
 public:
  FileChecker(const SourceFile& file, SourceMap& map, Totals& totals)
      : file_(file), map_(map), totals_(totals) {}

  // Every invocation in `stream` and in the groups it holds.
  void walk(const TokenStream& stream) {
    for (std::size_t i = 0; i < stream.size(); ++i) {
      const auto* group = stream[i].as_group();
      if (group != nullptr) {
        walk(group->stream());
        continue;
      }
      const auto* ident = stream[i].as_ident();
      if (ident == nullptr || i + 2 >= stream.size() || !is_punct(stream[i + 1], '!')) continue;
      const auto* args = stream[i + 2].as_group();
      std::string_view name = ident->text();
      if (name.substr(0, 2) == "r#") name.remove_prefix(2);  // `r#date!(...)` is `date!`
      const std::optional<Macro> which = macro_named(name);
      if (args == nullptr || !which || holds_dollar(args->stream())) continue;
      invocation(*which, stream[path_start(stream, i)], *args);
      i += 2;
    }
  }

 private:
  void invocation(Macro which, const TokenTree& name, const kairon_macros::Group& args) {
    ++totals_.invocations;
    const auto start = map_.lookup(name.span());
    const auto end = map_.lookup(args.span());
    if (start && end) map_.set_whole_input(SourceRange{start->start, end->end});
    try {
      const kairon_text_host::Expansion expansion =
          kairon_text_host::expand(which, TokenStream(args.stream()), map_);
      if (!expansion.is_error()) return;
      ++totals_.errors;
      std::optional<DescriptionRange> inside;
      if (which == Macro::FormatDescription) {
        inside = description_error_range(file_, args.stream(), map_);
      }
      report(std::cerr, file_, expansion.text, *expansion.error_range, inside);
    } catch (const kairon_macros::InternalError& error) {
      internal_error(error.message(), start, end);
    } catch (const std::exception& error) {
      internal_error(error.what(), start, end);
    }
  }

  void internal_error(std::string_view message, std::optional<SourceRange> start,
                      std::optional<SourceRange> end) {
    ++totals_.errors;
    const SourceRange range{start ? start->start : Position{1, 1}, end ? end->end : Position{1, 1}};
    report(std::cerr, file_, "proc macro panicked: " + std::string(message), range, std::nullopt);
  }

  const SourceFile& file_;
  SourceMap& map_;
  Totals& totals_;
};

[[nodiscard]] std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

int check(const std::vector<std::string>& paths) {
  Totals totals;
  bool unreadable = false;
  for (const std::string& path : paths) {
    std::optional<std::string> text = read_file(path);
    if (!text) {
      std::cerr << "kairon-expand: cannot read " << path << '\n';
      unreadable = true;
      continue;
    }
    const SourceFile file(path, std::move(*text));
    auto lexed = kairon_text_host::lex(file.text());
    if (!lexed) {
      ++totals.errors;
      const Position at = lexed.error().position;
      report(std::cerr, file, "the file does not lex: " + lexed.error().message, {at, at},
             std::nullopt);
      continue;
    }
    FileChecker(file, lexed->map, totals).walk(lexed->stream);
  }
  std::cerr << "kairon-expand: " << totals.invocations << " invocation"
            << (totals.invocations == 1 ? "" : "s") << " checked in " << paths.size() << " file"
            << (paths.size() == 1 ? "" : "s") << ", " << totals.errors << " error"
            << (totals.errors == 1 ? "" : "s") << '\n';
  if (unreadable) return 2;
  return totals.errors > 0 ? 1 : 0;
}

}  // namespace kairon_expand
