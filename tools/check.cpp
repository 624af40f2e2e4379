//===- check.cpp - kairon-expand check: the macros of Rust sources --------===//
//
// Lexes each file once, token by token (the lexer keeps nothing), and runs
// every invocation of this crate's five macros on its own tokens, reporting
// each compile error on its source. What counts as ours:
//
//  - a path through `kairon_macros` (`kairon_macros::date!`,
//    `::kairon_macros::date!`) or through a name the file gives the crate
//    (`extern crate kairon_macros as km;`, `use kairon_macros as km;`);
//  - a bare name imported from `kairon_macros`: `use` with `as` renames,
//    nested groups and globs;
//  - a bare `date!`, `time!`, ... imported from nowhere: it can only be
//    ours brought in elsewhere (a `#[macro_use]` at the crate root). One
//    imported from another path, one that a glob import from another crate
//    may bring in (`use other::prelude::*;`; std's, core's and alloc's bring
//    none of these names; `use super::*;` brings in what the module around
//    has), or one defined with `macro_rules!` is not ours.
//
// Imports hold in the module or block that makes them, from where they
// stand on (a file is read in one pass: an invocation above the `use` that
// renames it is not seen); a module (`mod m { ... }`) starts afresh, a block
// sees what is around it. A `macro_rules!` name holds in its block and in
// the modules inside it.
//
// As rustc, check does not expand what a macro receives unexpanded: the
// input of this crate's macros (`date!(time!(25:00))` is one invocation)
// and of `stringify!`. Inside another macro's input (`vec![...]`, a
// `macro_rules!` macro's arguments) invocations are expanded, as most such
// macros hand them on. Invocations inside a `macro_rules!` body are not
// expanded (their input is known only where the outer macro is used); an
// argument there that is a fragment of a kind the macros never accept
// (`$x:expr`, `$x:literal`, ...) is warned about, with the `$x:tt`
// workaround.
//
// Exit status: 0 when every invocation expands, 1 when any fails (or a
// file does not lex), 2 when a file cannot be read (or, with --fix, is not
// written back).
//
//===----------------------------------------------------------------------===//
#include <array>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "adt/internal_error.hpp"
#include "inputs.hpp"
#include "kairon_expand.hpp"
#include "lexer.hpp"
#include "macro_ids.h"
#include "save.hpp"
#include "unicode.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_text_host::SourceMap;
using kairon_text_host::TokenStream;

namespace {

// Each macro's name as a Rust macro, from the one list of the macros.
struct MacroName {
  std::string_view name;
  Macro macro;
};
#define KAIRON_EXPAND_MACRO_NAME(c_name, cpp_name, rust_name, number) \
  MacroName{#rust_name, Macro::cpp_name},
constexpr MacroName kMacroNames[] = {KAIRON_MACROS_EACH_MACRO(KAIRON_EXPAND_MACRO_NAME)};
#undef KAIRON_EXPAND_MACRO_NAME

}  // namespace

std::optional<Macro> macro_named(std::string_view name) {
  if (name.substr(0, 2) == "r#") name.remove_prefix(2);  // `r#date!(...)` is `date!`
  for (const MacroName& each : kMacroNames) {
    if (each.name == name) return each.macro;
  }
  return std::nullopt;
}

namespace {

using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

constexpr std::string_view kCrate = "kairon_macros";

[[nodiscard]] std::string_view unraw(std::string_view name) {
  return name.substr(0, 2) == "r#" ? name.substr(2) : name;
}

// Crates whose globs bring in none of the macros' names.
[[nodiscard]] bool is_standard_crate(std::string_view name) {
  return name == "std" || name == "core" || name == "alloc";
}

// What the imports of one module or block say about names.
struct Scope {
  bool module = false;
  std::map<std::string, Macro, std::less<>> ours;  // bare name -> macro
  std::set<std::string, std::less<>> foreign;      // bare names from elsewhere
  std::set<std::string, std::less<>> defined;      // `macro_rules!` names
  std::set<std::string, std::less<>> crate_names;  // names of kairon_macros
  // A glob import from another crate or module, which may bring in any
  // name.
  bool foreign_glob = false;
  // `use super::*;` in a module: what the module around it imports counts.
  bool sees_parent = false;
};

// The scopes open around the scan, innermost last.
class Scopes {
 public:
  Scopes() { scopes_.emplace_back().module = true; }

  void open(bool module) { scopes_.emplace_back().module = module; }
  void close() {
    if (scopes_.size() > 1) scopes_.pop_back();
  }
  [[nodiscard]] Scope& innermost() { return scopes_.back(); }

  // `#[macro_use] extern crate kairon_macros;`: the macros for the whole
  // file, before any glob.
  void bring_all_in() {
    for (const MacroName& each : kMacroNames) scopes_.front().ours.emplace(each.name, each.macro);
  }

  // `extern crate kairon_macros as km;` names the crate for the whole file.
  void name_crate(std::string_view name) { crate_names_.emplace(name); }

  [[nodiscard]] bool is_crate(std::string_view name) const {
    name = unraw(name);
    if (name == kCrate || crate_names_.count(name) > 0) return true;
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      if (it->crate_names.count(name) > 0) return true;
      if (it->module) break;
    }
    return false;
  }

  // One leaf of a `use` tree: `path` (already joined with its prefix),
  // brought in as `alias`, or every name of it for a glob.
  void add_use(const std::vector<std::string_view>& path, std::string_view alias, bool glob) {
    if (path.empty()) return;
    Scope& scope = innermost();
    const bool from_us = is_crate(path[0]);
    if (glob) {
      if (from_us && path.size() == 1) {
        for (const MacroName& each : kMacroNames) scope.ours.emplace(each.name, each.macro);
      } else if (path.size() == 1 && unraw(path[0]) == "super") {
        scope.sees_parent = true;  // `use super::*;`: the names around the module
      } else if (!from_us && !is_standard_crate(unraw(path[0]))) {
        scope.foreign_glob = true;
      }
      return;
    }
    const std::string_view name = unraw(alias.empty() ? path.back() : alias);
    if (name == "_") return;
    if (from_us && path.size() == 1) {
      scope.crate_names.emplace(name);
    } else if (from_us && path.size() == 2 && macro_named(path[1])) {
      scope.ours.insert_or_assign(std::string(name), *macro_named(path[1]));
      scope.foreign.erase(std::string(name));
    } else {
      scope.foreign.emplace(name);
      scope.ours.erase(std::string(name));
    }
  }

  // The macro a bare name stands for, when it is ours.
  [[nodiscard]] std::optional<Macro> bare(std::string_view name) const {
    name = unraw(name);
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      if (it->defined.count(name) > 0) return std::nullopt;
    }
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      if (const auto found = it->ours.find(name); found != it->ours.end()) return found->second;
      if (it->foreign.count(name) > 0 || it->foreign_glob) return std::nullopt;
      if (it->module && !it->sees_parent) break;
    }
    return macro_named(name);
  }

 private:
  std::vector<Scope> scopes_;
  std::set<std::string, std::less<>> crate_names_;
};

// use-tree := '::'? ( segment '::' )* ( segment ( 'as' name )? | '*' | '{' use-tree,* '}' )
// `tokens[at..end)` is one tree; `prefix` the path of the groups around it.
void parse_use_tree(const Lexer& lexer, const std::vector<Token>& tokens, std::size_t at,
                    std::size_t end, std::vector<std::string_view> prefix, Scopes& scopes) {
  auto is = [&](std::size_t i, char ch) {
    return i < end && tokens[i].kind == TokenKind::Punct && tokens[i].ch == ch;
  };
  auto path_sep = [&](std::size_t i) { return is(i, ':') && is(i + 1, ':'); };
  if (path_sep(at)) at += 2;
  while (at < end && tokens[at].kind == TokenKind::Ident) {
    const std::string_view segment = lexer.text(tokens[at]);
    if (segment != "self" || prefix.empty()) prefix.push_back(segment);
    ++at;
    if (!path_sep(at)) break;
    at += 2;
  }
  if (is(at, '*')) return scopes.add_use(prefix, {}, true);
  if (at < end && tokens[at].kind == TokenKind::Open && tokens[at].ch == '{') {
    // The subtrees, split at the commas of this group.
    std::size_t depth = 0;
    std::size_t start = at + 1;
    for (std::size_t i = at + 1; i < end; ++i) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Open) ++depth;
      if (token.kind == TokenKind::Close && depth-- == 0) {
        if (i > start) parse_use_tree(lexer, tokens, start, i, prefix, scopes);
        return;
      }
      if (depth == 0 && is(i, ',')) {
        if (i > start) parse_use_tree(lexer, tokens, start, i, prefix, scopes);
        start = i + 1;
      }
    }
    return;
  }
  std::string_view alias;
  if (at + 1 < end && tokens[at].kind == TokenKind::Ident && lexer.text(tokens[at]) == "as") {
    alias = lexer.text(tokens[at + 1]);
  }
  // `use self::x` at the start of a path is `use x` for what it names.
  if (prefix.size() > 1 && prefix[0] == "self") prefix.erase(prefix.begin());
  scopes.add_use(prefix, alias, false);
}

// The fragment kinds that reach a macro as the tokens written.
[[nodiscard]] bool arrives_as_written(std::string_view kind) {
  return kind == "tt" || kind == "ident" || kind == "lifetime";
}

struct Totals {
  std::size_t files = 0;
  std::size_t unread = 0;
  std::size_t unwritten = 0;
  std::size_t invocations = 0;
  std::size_t errors = 0;
  std::size_t warnings = 0;
};

// Deeper nesting outside the macros' input is refused: real code stays far
// below it, and each group open there holds a frame of about a hundred
// bytes. The input of an invocation costs four bytes a level.
constexpr std::size_t kMostNesting = 4096;

// A group being scanned, and what it stands for.
struct Frame {
  enum class Role : std::uint8_t { Plain, Arguments, MacroBody, Matcher, Transcriber, Attribute };
  Role role = Role::Plain;
  // Whether the group is a block or module of its own.
  bool scope = false;
  // MacroBody: whether the next group is an arm's matcher.
  bool expect_matcher = true;
  // Attribute: its tokens are exactly `macro_use`.
  bool macro_use = true;
  // An attribute `#[macro_use]` stands before the next item.
  bool macro_use_pending = false;
  // The last tokens met directly in this group (a group counts as its
  // opening delimiter), for the path before a `!` and the like.
  std::array<Token, 8> recent{};
  std::size_t count = 0;

  void push(const Token& token) {
    recent[count % recent.size()] = token;
    ++count;
  }
  // The token `back` places before the last one (0: the last).
  [[nodiscard]] const Token* before(std::size_t back) const {
    if (back >= count || back >= recent.size()) return nullptr;
    return &recent[(count - 1 - back) % recent.size()];
  }
};

// An invocation whose input is being stepped over.
struct Invocation {
  // This crate's macro, or none (`stringify!`).
  std::optional<Macro> which;
  std::string_view name;
  // The path as rustc names the macro: its segments without `r#`.
  std::string path;
  std::size_t path_begin = 0;
  std::size_t input_begin = 0;
  // Inside a `macro_rules!` transcriber: its `$x` arguments are looked at.
  bool in_transcriber = false;
  // How deep the scan is inside the input (1: directly).
  std::size_t depth = 0;
  Token previous;
};

// The error of a macro run on `input` (lexed from `text`, its spans
// resolved by `map`; the invocation stands at `whole`) and, for one inside
// a format description, where in the literal it lies. The macro reads the
// input in place, which stays for the description's notes: a literal of
// many megabytes is not copied.
std::optional<Diagnostic> expanded_error(Macro which, const TokenStream& input,
                                         const SourceMap& map, std::string_view text,
                                         std::string_view macro_path, TextRange whole,
                                         std::optional<TextRange>& inside) {
  const auto expansion =
      run_macro(which, TokenStream::lent(input.bytes(), static_cast<std::uint32_t>(input.size())),
                map, kairon_text_host::OutputText::Unbuilt);
  if (!expansion) return unreadable_record_error(expansion.error(), whole);
  if (!expansion->is_error()) return std::nullopt;
  Diagnostic error{
      Level::Error, expansion->text, *expansion->error_bytes, {}, std::string(macro_path)};
  if (const auto place = description_error_range(*expansion->failure, map, text)) {
    error.children = description_notes(*expansion->failure, *place);
    inside = place->source;
  }
  return error;
}

class FileChecker {
 public:
  // Each diagnostic goes to `report`.
  using Report = std::function<void(const Diagnostic&)>;
  FileChecker(const SourceFile& file, Report report, Totals& totals)
      : file_(file), lexer_(file.text()), report_(std::move(report)), totals_(totals) {}

  // Runs only the invocation whose input holds the bytes `range`.
  void only_around(TextRange range) { only_ = range; }
  // Where inside its literal the last format-description error lies.
  [[nodiscard]] std::optional<TextRange> inside() const { return inside_; }

  void run() {
    lexer_.skip_file_start();
    frames_.push_back(Frame{});
    while (true) {
      const Token token = lexer_.next();
      if (token.kind == TokenKind::End) break;
      if (token.kind == TokenKind::Error) {
        return lex_error(lexer_.error().message, lexer_.error().offset, lexer_.error().end);
      }
      if (!delimiters(token)) return;
      if (skipping_.depth > 0) {
        skip(token);
      } else if (!step(token)) {
        return;
      }
    }
    if (!open_offsets_.empty()) {
      const std::size_t offset = open_offsets_.back();
      lex_error("unclosed delimiter: `" + std::string(1, file_.text()[offset]) + "`", offset);
    }
  }

 private:
  enum class Collecting : std::uint8_t { None, Use, ExternCrate };

  [[nodiscard]] Frame& top() { return frames_.back(); }
  [[nodiscard]] std::string_view text(const Token& token) const { return lexer_.text(token); }
  [[nodiscard]] bool is_ident(const Token* token, std::string_view word) const {
    return token != nullptr && token->kind == TokenKind::Ident && text(*token) == word;
  }
  [[nodiscard]] static bool is_punct(const Token* token, char ch) {
    return token != nullptr && token->kind == TokenKind::Punct && token->ch == ch;
  }

  // Whether a group of that role is open around the scan.
  [[nodiscard]] bool in_role(Frame::Role role) const {
    return open_roles_[static_cast<std::size_t>(role)] > 0;
  }

  // Every delimiter closes the one opened last; false once they do not.
  [[nodiscard]] bool delimiters(const Token& token) {
    if (token.kind == TokenKind::Open) {
      open_offsets_.push_back(token.begin);
      return true;
    }
    if (token.kind != TokenKind::Close) return true;
    if (open_offsets_.empty()) {
      lex_error("unexpected closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
      return false;
    }
    const char open = file_.text()[open_offsets_.back()];
    const char close = open == '(' ? ')' : open == '[' ? ']' : '}';
    if (close != token.ch) {
      lex_error("mismatched closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
      return false;
    }
    open_offsets_.pop_back();
    return true;
  }

  // One token of an input that is not expanded.
  void skip(const Token& token) {
    Invocation& input = skipping_;
    if (token.kind == TokenKind::Open) ++input.depth;
    if (token.kind == TokenKind::Close && --input.depth == 0) {
      if (input.which && input.in_transcriber) return;  // warned about as it came
      if (input.which) invocation(*input.which, input, token);
      return;
    }
    if (input.which && input.in_transcriber && token.kind == TokenKind::Ident &&
        is_punct(&input.previous, '$') && input.previous.end == token.begin) {
      forwarded_fragment(input.name, input.previous, token);
    }
    input.previous = token;
  }

  // One token; false once the file turned out not to lex.
  [[nodiscard]] bool step(const Token& token) {
    if (collecting_ != Collecting::None) return collect(token);
    switch (token.kind) {
      case TokenKind::Open: return open(token);
      case TokenKind::Close: return close();
      case TokenKind::Ident: ident(token); break;
      case TokenKind::Punct:
        if (token.ch != '#') top().macro_use_pending = false;
        break;
      default: top().macro_use_pending = false; break;
    }
    if (top().role == Frame::Role::Attribute &&
        (top().count > 0 || token.kind != TokenKind::Ident || text(token) != "macro_use"))
      top().macro_use = false;
    top().push(token);
    return true;
  }

  void ident(const Token& token) {
    const std::string_view word = text(token);
    Frame& frame = top();
    if (word == "use" && !in_role(Frame::Role::MacroBody)) {
      start_collecting(Collecting::Use);
    } else if (word == "crate" && is_ident(frame.before(0), "extern")) {
      start_collecting(Collecting::ExternCrate);
      extern_macro_use_ = frame.macro_use_pending;
    } else if (in_role(Frame::Role::Matcher) && is_punct(frame.before(0), ':') &&
               frame.before(1) != nullptr && frame.before(1)->kind == TokenKind::Ident &&
               is_punct(frame.before(2), '$')) {
      fragments_[std::string(text(*frame.before(1)))] = std::string(word);
    }
    if (word != "extern" && word != "pub" && word != "crate") frame.macro_use_pending = false;
  }

  void start_collecting(Collecting what) {
    collecting_ = what;
    collected_.clear();
    collect_depth_ = 0;
  }

  // The tokens of a `use` or `extern crate` up to its `;`.
  [[nodiscard]] bool collect(const Token& token) {
    if (collecting_ == Collecting::Use && collected_.empty() && is_punct(&token, '<')) {
      collecting_ = Collecting::None;  // `use<'a>`, precise capturing in a type
      return step(token);
    }
    if (token.kind == TokenKind::Open) ++collect_depth_;
    if (token.kind == TokenKind::Close) {
      if (collect_depth_ == 0) {
        collecting_ = Collecting::None;  // a `use` cut short: not one
        return step(token);
      }
      --collect_depth_;
    }
    if (collect_depth_ > 0 || !is_punct(&token, ';')) {
      collected_.push_back(token);
      return true;
    }
    if (collecting_ == Collecting::Use) {
      parse_use_tree(lexer_, collected_, 0, collected_.size(), {}, scopes_);
    } else if (!collected_.empty() && text(collected_[0]) == kCrate) {
      if (collected_.size() >= 3 && text(collected_[1]) == "as") {
        scopes_.name_crate(unraw(text(collected_[2])));
      }
      if (extern_macro_use_) scopes_.bring_all_in();
    }
    collecting_ = Collecting::None;
    top().macro_use_pending = false;
    top().push(token);
    return true;
  }

  [[nodiscard]] bool open(const Token& token) {
    if (frames_.size() > kMostNesting) {
      lex_error("more than " + std::to_string(kMostNesting) + " groups nested", token.begin);
      return false;
    }
    Frame& outer = top();
    Frame frame;
    const Token* last = outer.before(0);
    if (is_punct(last, '#') && token.ch == '[') {
      frame.role = Frame::Role::Attribute;
    } else if (outer.role == Frame::Role::MacroBody) {
      frame.role = outer.expect_matcher ? Frame::Role::Matcher : Frame::Role::Transcriber;
      if (outer.expect_matcher) fragments_.clear();
      outer.expect_matcher = !outer.expect_matcher;
    } else if (last != nullptr && last->kind == TokenKind::Ident &&
               is_punct(outer.before(1), '!') && is_ident(outer.before(2), "macro_rules")) {
      frame.role = Frame::Role::MacroBody;
      scopes_.innermost().defined.emplace(unraw(text(*last)));
    } else if (is_punct(last, '!') && outer.before(1) != nullptr &&
               outer.before(1)->kind == TokenKind::Ident &&
               !is_ident(outer.before(1), "macro_rules")) {
      if (invocation_input(outer, token)) {
        outer.macro_use_pending = false;
        outer.push(token);
        return true;
      }
      frame.role = Frame::Role::Arguments;
    }
    if (token.ch == '{' && frame.role == Frame::Role::Plain) {
      frame.scope = true;
      scopes_.open(is_ident(outer.before(1), "mod"));
    }
    if (!(is_punct(last, '#') && token.ch == '[')) outer.macro_use_pending = false;
    outer.push(token);
    ++open_roles_[static_cast<std::size_t>(frame.role)];
    frames_.push_back(frame);
    return true;
  }

  // The invocation whose `!` stands before the group `open`: when its input
  // is not expanded (this crate's macros, `stringify!`), the scan steps
  // over it, and true is returned.
  [[nodiscard]] bool invocation_input(const Frame& outer, const Token& open) {
    const Token* name = outer.before(1);
    Invocation input;
    input.name = unraw(text(*name));
    input.path_begin = name->begin;
    std::string_view first = input.name;
    bool has_path = false;
    std::size_t back = 1;
    input.path = input.name;
    while (is_punct(outer.before(back + 1), ':') && is_punct(outer.before(back + 2), ':') &&
           outer.before(back + 2)->joint) {
      const Token* segment = outer.before(back + 3);
      has_path = true;
      input.path.insert(0, "::");
      if (segment == nullptr || segment->kind != TokenKind::Ident) {
        input.path_begin = outer.before(back + 2)->begin;  // a leading `::`
        break;
      }
      first = text(*segment);
      input.path.insert(0, unraw(first));
      input.path_begin = segment->begin;
      back += 3;
    }
    if (has_path) {
      if (scopes_.is_crate(first)) input.which = macro_named(input.name);
    } else {
      input.which = scopes_.bare(input.name);
    }
    const bool stringify =
        input.name == "stringify" && (!has_path || unraw(first) == "std" || unraw(first) == "core");
    if (!input.which && !stringify) return false;
    if (input.which && in_role(Frame::Role::MacroBody) && !in_role(Frame::Role::Transcriber)) {
      input.which.reset();  // in a matcher: nothing to expand or to warn about
    }
    input.in_transcriber = in_role(Frame::Role::Transcriber);
    input.input_begin = open.end;
    input.depth = 1;
    skipping_ = input;
    return true;
  }

  [[nodiscard]] bool close() {
    Frame frame = frames_.back();
    frames_.pop_back();
    --open_roles_[static_cast<std::size_t>(frame.role)];
    if (frame.scope) scopes_.close();
    if (frame.role == Frame::Role::Attribute && frame.macro_use && frame.count == 1) {
      top().macro_use_pending = true;
    }
    return true;
  }

  // `$name` as an argument of a macro in a macro body, whose fragment
  // arrives as one invisible group.
  void forwarded_fragment(std::string_view macro, const Token& dollar, const Token& name_token) {
    const auto it = fragments_.find(std::string(text(name_token)));
    if (it == fragments_.end() || arrives_as_written(it->second)) return;
    const std::string name(text(name_token));
    ++totals_.warnings;
    Diagnostic warning{Level::Warning,
                       "`$" + name + ":" + it->second + "` reaches `" + std::string(macro) +
                           "!` as one invisible group, which no input of the macro accepts",
                       text_range(dollar.begin, name_token.end),
                       {}};
    warning.children.push_back(
        {Level::Help,
         "declare it `$" + name +
             ":tt` (one `$x:tt` per token, or `$($x:tt)*` for several): a `tt` fragment "
             "reaches the macro as it was written",
         std::nullopt, std::nullopt});
    report_(warning);
  }

  void lex_error(const std::string& message, std::size_t offset) {
    lex_error(message, offset, offset);
  }
  void lex_error(const std::string& message, std::size_t offset, std::size_t end) {
    ++totals_.errors;
    report_(lex_diagnostic(message, offset, end));
  }
  [[nodiscard]] static Diagnostic lex_diagnostic(const std::string& message, std::size_t offset,
                                                 std::size_t end) {
    return Diagnostic{
        Level::Error, "the file does not lex: " + message, text_range(offset, end), {}};
  }

  // Runs the macro on the tokens of its input, up to the closing delimiter
  // `close`.
  void invocation(Macro which, const Invocation& input, const Token& close) {
    if (only_ && (only_->begin < input.input_begin || only_->end > close.begin)) return;
    ++totals_.invocations;
    const TextRange whole = text_range(input.path_begin, close.end);
    try {
      if (std::optional<Diagnostic> error = expansion_error(which, input, close)) {
        ++totals_.errors;
        report_(*error);
      }
    } catch (const kairon_macros::InternalError& failure) {
      internal_error(failure.message(), whole);
    } catch (const std::exception& failure) {
      internal_error(failure.what(), whole);
    }
  }

  // The error of an invocation's expansion, if any. The input and what the
  // macro made of it are let go before the error is shown: rendering a
  // fix on a line of many megabytes needs that line again.
  std::optional<Diagnostic> expansion_error(Macro which, const Invocation& invocation,
                                            const Token& close) {
    const std::string_view text = file_.text();
    auto lexed = kairon_text_host::lex_macro_input(text, invocation.input_begin, close.begin);
    if (!lexed)
      return lex_diagnostic(lexed.error().message, lexed.error().offset, lexed.error().offset);
    SourceMap& map = lexed->map;
    map.set_whole_input({static_cast<std::uint32_t>(invocation.path_begin), close.end});
    // The file's lines, found once for all its invocations.
    map.use_line_starts(line_starts_);
    return expanded_error(which, lexed->stream, map, text, invocation.path,
                          text_range(invocation.path_begin, close.end), inside_);
  }

  void internal_error(std::string_view message, TextRange range) {
    ++totals_.errors;
    report_(Diagnostic{Level::Error, "proc macro panicked: " + std::string(message), range, {}});
  }

  const SourceFile& file_;
  Lexer lexer_;
  Report report_;
  Totals& totals_;
  Scopes scopes_;
  std::vector<Frame> frames_;
  std::array<std::size_t, 6> open_roles_{};
  // Where each group open around the scan starts.
  std::vector<std::uint32_t> open_offsets_;
  Invocation skipping_;
  Collecting collecting_ = Collecting::None;
  std::vector<Token> collected_;
  std::size_t collect_depth_ = 0;
  bool extern_macro_use_ = false;
  std::vector<std::uint32_t> line_starts_;
  std::optional<TextRange> only_;
  std::optional<TextRange> inside_;
  // The fragments the current `macro_rules!` arm declares: name -> kind.
  std::map<std::string, std::string> fragments_;
};

[[nodiscard]] std::string plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + ' ' + std::string(word) + (count == 1 ? "" : "s");
}

// The most rounds of fixes on one file: a fix can show an error that the
// one it fixed hid, which the next round may fix in turn.
constexpr int kMostFixRounds = 8;

// The text shown in a line about a fix, its control characters escaped.
[[nodiscard]] std::string shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "`";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + '`';
}

// `check --fix` on one file: its text with every fix applied, round after
// round, written back (save.hpp) when anything changed; each change a line
// on standard error. The file's text as it now is (as it was read when it
// was not written).
[[nodiscard]] std::string fix_file(const std::string& path, const ReadFile& read, std::string text,
                                   Totals& totals) {
  std::vector<std::string> lines;
  std::string fixed = text;
  for (int round = 0; round < kMostFixRounds; ++round) {
    const SourceFile file(path, fixed);
    std::vector<Diagnostic> found;
    Totals ignored;
    FileChecker(
        file, [&](const Diagnostic& diagnostic) { found.push_back(diagnostic); }, ignored)
        .run();
    std::vector<AppliedFix> applied;
    std::string next = apply_fixes(file.text(), found, applied);
    if (applied.empty()) break;
    for (const AppliedFix& change : applied) {
      const LineColumn at = file.line_column(change.range.begin);
      lines.push_back("kairon-expand: fixed " + path + ':' + std::to_string(at.line) + ':' +
                      std::to_string(at.column) + ": " + shown(change.original) + " -> " +
                      shown(change.replacement));
    }
    fixed = std::move(next);
  }
  if (lines.empty()) return text;
  if (auto saved = save(read, text, fixed, path); !saved) {
    std::cerr << "kairon-expand: " << saved.error() << '\n';
    ++totals.unwritten;
    return text;
  }
  for (const std::string& line : lines) std::cerr << line << '\n';
  return fixed;
}

}  // namespace

std::optional<InvocationError> invocation_error(const SourceFile& file, TextRange range) {
  std::optional<Diagnostic> error;
  Totals totals;
  FileChecker checker(
      file,
      [&](const Diagnostic& diagnostic) {
        if (diagnostic.level == Level::Error && !error) error = diagnostic;
      },
      totals);
  checker.only_around(range);
  checker.run();
  if (totals.invocations == 0 || !error) return std::nullopt;  // none, or a lexing error
  return InvocationError{std::move(*error), checker.inside()};
}

std::optional<InvocationError> description_literal_error(const SourceFile& file, TextRange range,
                                                         std::string_view macro_path) {
  auto lexed = kairon_text_host::lex_macro_input(file.text(), range.begin, range.end);
  if (!lexed || lexed->stream.size() != 1) return std::nullopt;
  const auto* literal = lexed->stream.begin()->as_literal();
  if (literal == nullptr) return std::nullopt;
  lexed->map.set_whole_input(range);
  std::optional<InvocationError> agreed;
  std::string agreed_json;
  for (const bool second_version : {false, true}) {
    TokenStream input;
    if (second_version) {
      input.push_ident("version", kairon_macros::Span::mixed_site());
      input.push_punct('=', kairon_macros::Spacing::Alone);
      input.push_literal(
          kairon_macros::Literal::from_source("2", kairon_macros::Span::mixed_site()));
      input.push_punct(',', kairon_macros::Spacing::Alone);
    }
    input.push_literal(*literal);
    std::optional<TextRange> inside;
    std::optional<Diagnostic> error = expanded_error(Macro::FormatDescription, input, lexed->map,
                                                     file.text(), macro_path, range, inside);
    if (!error || !inside) return std::nullopt;
    // The same error, notes and help, wherever they were shown.
    std::ostringstream json;
    render_json(json, file, *error);
    if (agreed && json.str() != agreed_json) return std::nullopt;
    agreed_json = std::move(json).str();
    agreed = InvocationError{std::move(*error), inside};
  }
  return agreed;
}

int check(const CheckOptions& options) {
  Totals totals;
  std::ostream& out = options.format == MessageFormat::Json ? std::cout : std::cerr;
  InputPaths inputs(options.paths);
  while (const std::optional<InputPath> next = inputs.next()) {
    const InputPath& input = *next;
    const bool from_stdin = input.path == "-";
    const std::string name = from_stdin ? options.stdin_name : input.path;
    const bool fixing = options.fix && !from_stdin;
    Read read = input.problem.empty() ? read_input(input.path, fixing)
                                      : Read{std::nullopt, input.problem, std::nullopt};
    if (!read.text) {
      render_message(out, options.format,
                     "cannot read " + kairon_text_host::lossy_utf8(name) + ": " + read.problem);
      ++totals.unread;
      continue;
    }
    if (std::size_t invalid = 0; !kairon_text_host::is_utf8(*read.text, &invalid)) {
      // Refused as rustc refuses it, at the first byte that is not UTF-8.
      ++totals.unread;
      const SourceFile file(name, std::move(*read.text));
      const std::size_t end = invalid + kairon_text_host::lossy_length(file.text(), invalid);
      render(out, options.format, file,
             Diagnostic{Level::Error,
                        "couldn't read `" + kairon_text_host::lossy_utf8(name) +
                            "`: stream did not contain valid UTF-8",
                        text_range(invalid, end),
                        {}});
      continue;
    }
    ++totals.files;
    std::string text = std::move(*read.text);
    if (fixing) text = fix_file(input.path, *read.file, std::move(text), totals);
    const SourceFile file(name, std::move(text));
    FileChecker(
        file, [&](const Diagnostic& diagnostic) { render(out, options.format, file, diagnostic); },
        totals)
        .run();
  }
  std::cerr << "kairon-expand: " << plural(totals.invocations, "invocation") << " checked in "
            << plural(totals.files, "file") << ", " << plural(totals.errors, "error");
  if (totals.warnings > 0) std::cerr << ", " << plural(totals.warnings, "warning");
  if (totals.unread > 0) std::cerr << "; " << plural(totals.unread, "file") << " not read";
  if (totals.unwritten > 0) {
    std::cerr << "; " << plural(totals.unwritten, "file") << " not written";
  }
  std::cerr << '\n';
  if (totals.unread > 0 || totals.unwritten > 0) return 2;
  return totals.errors > 0 ? 1 : 0;
}

}  // namespace kairon_expand
