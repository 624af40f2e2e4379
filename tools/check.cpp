//===- check.cpp - kairon-expand check: the macros of Rust sources --------===//
//
// Lexes each file token by token (the lexer keeps nothing) and runs every
// invocation of this crate's five macros on its own tokens, reporting each
// compile error on its source. Which invocations are ours is the business
// of scopes.hpp, fed by the scan with the file's modules, blocks, imports
// and `macro_rules!`; a file whose names are declared below where they are
// used is scanned twice, the second time with every name known.
//
// Code that no build compiles is not looked at: what an attribute whose
// predicate is always false stands on (`#[cfg(any())]`, `#[cfg(not(all()))]`,
// `#![cfg(any())]` for the rest of a module or block; fixed_cfg.hpp), as far
// as attribute_target.hpp finds its end. Code under any other predicate
// (`#[cfg(test)]`, `#[cfg(feature = "x")]`) is checked: some build compiles
// it. Attributes in a macro's input or body are the macro's business.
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
#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "adt/internal_error.hpp"
#include "attribute_target.hpp"
#include "core_extra/host/token_trees.hpp"
#include "fixed_cfg.hpp"
#include "inputs.hpp"
#include "kairon_expand.hpp"
#include "lexer.hpp"
#include "save.hpp"
#include "scopes.hpp"
#include "terminal_text.hpp"
#include "unicode.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_text_host::SourceMap;
using kairon_text_host::TokenStream;

namespace {

using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;
using Context = AttributeTarget::Context;

[[nodiscard]] std::string_view unraw(std::string_view name) {
  return name.substr(0, 2) == "r#" ? name.substr(2) : name;
}

// The words the scan acts on, told apart by their length and first letter
// before their text: the scan asks this of every identifier.
enum class Keyword : std::uint8_t { None, Use, Crate, Extern, Pub, Fn, Definition, Match };
[[nodiscard]] Keyword keyword_of(std::string_view word) {
  struct Row {
    std::string_view word;
    Keyword keyword;
  };
  static constexpr Row kRows[] = {
      {"fn", Keyword::Fn},
      {"use", Keyword::Use},
      {"pub", Keyword::Pub},
      {"enum", Keyword::Definition},
      {"crate", Keyword::Crate},
      {"match", Keyword::Match},
      {"union", Keyword::Definition},
      {"extern", Keyword::Extern},
      {"struct", Keyword::Definition},
  };
  if (word.size() < 2 || word.size() > 6) return Keyword::None;
  for (const Row& row : kRows) {
    if (row.word.size() == word.size() && row.word[0] == word[0] && row.word == word) {
      return row.keyword;
    }
  }
  return Keyword::None;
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
  // Fixes that `--fix` left for being guesses.
  std::size_t guesses_left = 0;
};

// Deeper nesting outside the macros' input is refused: real code stays far
// below it, and each group open there holds a frame of about 130 bytes.
// The input of an invocation costs four bytes a level.
constexpr std::size_t kMostNesting = 4096;

// A group being scanned, and what it stands for.
struct Frame {
  enum class Role : std::uint8_t { Plain, Arguments, MacroBody, Matcher, Transcriber, Attribute };
  // The group the next one at this level is: `fn name(` parameters, a
  // definition's fields or variants, a `match`'s arms.
  enum class Next : std::uint8_t { Other, Parameters, Definition, Arms };
  Role role = Role::Plain;
  // What the group holds, for the code an attribute in it stands on.
  Context context = Context::Items;
  Next next = Next::Other;
  // Whether the group is a block or module of its own.
  bool scope = false;
  // MacroBody: whether the next group is an arm's matcher.
  bool expect_matcher = true;
  // Attribute: its tokens are exactly `macro_use`.
  bool macro_use = true;
  // An attribute `#[macro_use]` stands before the next item.
  bool macro_use_pending = false;
  // An attribute here would stand on code of its own: the group just
  // opened, or a `;`, a block (items), a `,` (lists, arms) or another
  // attribute came last.
  bool boundary = true;
  // Attribute: `#![...]`; its first word is `cfg` or `cfg_attr`.
  bool inner = false;
  bool cfg = false;
  // Items: the group's first token is an identifier (a struct expression's
  // braces hold `name: value` and `name,`).
  bool starts_with_name = false;
  // Where the group's text starts, after its delimiter.
  std::uint32_t begin = 0;
  // The last tokens met directly in this group (a group counts as its
  // opening delimiter), for the name before a `!` and the like.
  std::array<Token, 8> recent{};
  std::size_t count = 0;
  // Where the run of identifiers and `:` that the last token ends or
  // follows starts: the path before a `!`.
  std::uint32_t path_begin = 0;
  bool in_path = false;

  void push(const Token& token) {
    recent[count % recent.size()] = token;
    ++count;
    const bool path =
        token.kind == TokenKind::Ident || (token.kind == TokenKind::Punct && token.ch == ':');
    if (path && !in_path) path_begin = token.begin;
    in_path = path;
  }
  // The token `back` places before the last one (0: the last).
  [[nodiscard]] const Token* before(std::size_t back) const {
    if (back >= count || back >= recent.size()) return nullptr;
    return &recent[(count - 1 - back) % recent.size()];
  }
  // Whether that token was met but is no longer kept.
  [[nodiscard]] bool forgotten(std::size_t back) const {
    return back < count && back >= recent.size();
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

// The error of a macro run on `input` (lexed from bytes `input_bytes` of
// `text`, its spans resolved by `map`; the invocation stands at `whole`)
// and, for one inside a format description, where in the literal it lies.
// The macro reads the input in place, which stays for the description's
// notes: a literal of many megabytes is not copied.
std::optional<Diagnostic> expanded_error(Macro which, const TokenStream& input,
                                         const SourceMap& map, std::string_view text,
                                         TextRange input_bytes, std::string_view macro_path,
                                         TextRange whole, std::optional<TextRange>& inside) {
  const auto expansion =
      run_macro(which, TokenStream::lent(input.bytes(), static_cast<std::uint32_t>(input.size())),
                map, kairon_text_host::OutputText::Unbuilt);
  if (!expansion) return unreadable_record_error(expansion.error(), whole);
  if (!expansion->is_error()) return std::nullopt;
  Diagnostic error{
      Level::Error, expansion->text, *expansion->error_bytes, {}, std::string(macro_path)};
  error.children = failure_notes(which, *expansion->failure, map, text, input_bytes, &inside);
  return error;
}

// The most bytes of diagnostics a first scan holds back; beyond them its
// diagnostics are dropped, and a second scan reports them as it goes.
constexpr std::size_t kMostHeldBack = std::size_t{1} << 20;

class FileChecker {
 public:
  // Each diagnostic goes to `report`, or with `hold_back` to `release()`.
  using Report = std::function<void(const Diagnostic&)>;
  FileChecker(const SourceFile& file, Scopes& scopes, Report report, Totals& totals, bool hold_back)
      : file_(file),
        lexer_(file.text()),
        scopes_(scopes),
        report_(std::move(report)),
        totals_(totals),
        hold_back_(hold_back) {}

  // After `run()`: reports what was held back and returns true, unless
  // the file must be scanned again on the finished scopes (or more was
  // held back than is kept).
  [[nodiscard]] bool release() {
    if (scopes_.changed_after_use() || held_back_bytes_ > kMostHeldBack) return false;
    for (const Diagnostic& diagnostic : held_back_) report_(diagnostic);
    return true;
  }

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
        ++totals_.errors;
        return emit(kairon_expand::lex_diagnostic(lexer_.error()));
      }
      if (!delimiters(token)) return;
      if (token.emoji) emoji_identifiers_.push_back(token);
      if (skipping_.depth > 0) {
        skip(token);
      } else if (configured_out_ ? !configured_out(token) : !step(token)) {
        return;
      }
    }
    if (!open_offsets_.empty()) {
      const std::size_t offset = open_offsets_.back();
      lex_error("unclosed delimiter: `" + std::string(1, file_.text()[offset]) + "`", offset);
      return;
    }
    report_emoji_identifiers();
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
    Frame& frame = top();
    switch (token.kind) {
      case TokenKind::Open: return open(token);
      case TokenKind::Close: return close(token);
      case TokenKind::Ident: ident(token); break;
      case TokenKind::Punct:
        if (token.ch != '#') frame.macro_use_pending = false;
        if (token.ch == ';') semicolon();
        break;
      default: frame.macro_use_pending = false; break;
    }
    if (frame.role == Frame::Role::Attribute) {
      const bool first = frame.count == 0 && token.kind == TokenKind::Ident;
      if (!first || text(token) != "macro_use") frame.macro_use = false;
      frame.cfg = frame.cfg || (first && (text(token) == "cfg" || text(token) == "cfg_attr"));
    }
    // What the group holds, and whether an attribute could start here.
    if (frame.count == 0) frame.starts_with_name = token.kind == TokenKind::Ident;
    if (frame.count == 1 && frame.starts_with_name && frame.context == Context::Items &&
        (is_punct(&token, ',') || (is_punct(&token, ':') && !token.joint))) {
      frame.context = Context::List;  // a struct expression's fields
    }
    if (token.kind != TokenKind::OuterDoc && token.kind != TokenKind::InnerDoc &&
        !is_punct(&token, '#') && !(is_punct(&token, '!') && is_punct(frame.before(0), '#'))) {
      frame.boundary =
          is_punct(&token, ';') || (is_punct(&token, ',') && frame.context != Context::Items);
    }
    frame.push(token);
    return true;
  }

  void ident(const Token& token) {
    const std::string_view word = text(token);
    const Keyword keyword = keyword_of(word);
    Frame& frame = top();
    if (keyword == Keyword::Use && !in_role(Frame::Role::MacroBody)) {
      start_collecting(Collecting::Use);
    } else if (keyword == Keyword::Crate && is_ident(frame.before(0), "extern")) {
      start_collecting(Collecting::ExternCrate);
      extern_macro_use_ = frame.macro_use_pending;
    } else if (in_role(Frame::Role::Matcher) && is_punct(frame.before(0), ':') &&
               frame.before(1) != nullptr && frame.before(1)->kind == TokenKind::Ident &&
               is_punct(frame.before(2), '$')) {
      fragments_[std::string(text(*frame.before(1)))] = std::string(word);
    } else if (keyword == Keyword::Fn) {
      frame.next = Frame::Next::Parameters;
    } else if (keyword == Keyword::Definition) {
      frame.next = Frame::Next::Definition;
    } else if (keyword == Keyword::Match) {
      frame.next = Frame::Next::Arms;
    }
    if (keyword != Keyword::Extern && keyword != Keyword::Pub && keyword != Keyword::Crate) {
      frame.macro_use_pending = false;
    }
  }

  // A `;` directly in the group: `mod name;` declares a module of another
  // file.
  void semicolon() {
    Frame& frame = top();
    frame.next = Frame::Next::Other;
    const Token* name = frame.before(0);
    if (name != nullptr && name->kind == TokenKind::Ident && is_ident(frame.before(1), "mod") &&
        !in_role(Frame::Role::MacroBody)) {
      scopes_.add_external_module(text(*name));
    }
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
    if (token.kind == TokenKind::Open && frames_.size() + ++collect_depth_ > kMostNesting) {
      lex_error("more than " + std::to_string(kMostNesting) + " groups nested", token.begin);
      return false;
    }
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
      scopes_.add_use(lexer_, collected_);
    } else if (!collected_.empty()) {
      const bool renamed = collected_.size() >= 3 && text(collected_[1]) == "as";
      scopes_.add_extern_crate(text(collected_[0]), renamed ? text(collected_[2]) : "",
                               extern_macro_use_);
    }
    collecting_ = Collecting::None;
    Frame& frame = top();
    frame.macro_use_pending = false;
    frame.next = Frame::Next::Other;
    frame.boundary = true;
    frame.push(token);
    return true;
  }

  [[nodiscard]] bool open(const Token& token) {
    if (frames_.size() > kMostNesting) {
      lex_error("more than " + std::to_string(kMostNesting) + " groups nested", token.begin);
      return false;
    }
    Frame& outer = top();
    Frame frame;
    frame.begin = token.end;
    const Token* last = outer.before(0);
    const bool attribute =
        token.ch == '[' &&
        (is_punct(last, '#') || (is_punct(last, '!') && is_punct(outer.before(1), '#')));
    if (attribute) {
      frame.role = Frame::Role::Attribute;
      frame.inner = !is_punct(last, '#');
    } else if (outer.role == Frame::Role::MacroBody) {
      frame.role = outer.expect_matcher ? Frame::Role::Matcher : Frame::Role::Transcriber;
      if (outer.expect_matcher) fragments_.clear();
      outer.expect_matcher = !outer.expect_matcher;
    } else if (last != nullptr && last->kind == TokenKind::Ident &&
               is_punct(outer.before(1), '!') && is_ident(outer.before(2), "macro_rules")) {
      frame.role = Frame::Role::MacroBody;
      scopes_.add_macro_rules(text(*last));
    } else if (is_punct(last, '!') && outer.before(1) != nullptr &&
               outer.before(1)->kind == TokenKind::Ident &&
               !is_ident(outer.before(1), "macro_rules")) {
      if (invocation_input(outer, token)) {
        outer.macro_use_pending = false;
        outer.boundary = false;
        outer.push(token);
        return true;
      }
      frame.role = Frame::Role::Arguments;
    }
    frame.context = context_of(outer, token);
    if (token.ch == '{' && frame.role == Frame::Role::Plain) {
      frame.scope = true;
      if (is_ident(outer.before(1), "mod") && last->kind == TokenKind::Ident) {
        scopes_.open_module(token.begin, text(*last));
      } else {
        scopes_.open_block(token.begin);
      }
    }
    if (!attribute) {
      outer.macro_use_pending = false;
      outer.boundary = false;
    }
    outer.push(token);
    ++open_roles_[static_cast<std::size_t>(frame.role)];
    frames_.push_back(frame);
    return true;
  }

  // What a group opened by `open` in `outer` holds; the group the tokens
  // before it announced is here.
  [[nodiscard]] static Context context_of(Frame& outer, const Token& open) {
    const Frame::Next next = outer.next;
    if (open.ch == '{') {
      outer.next = Frame::Next::Other;
      if (next == Frame::Next::Arms) return Context::Arms;
      return next == Frame::Next::Definition ? Context::TypeList : Context::Items;
    }
    if (open.ch == '[') return Context::List;
    if (next == Frame::Next::Arms) return Context::List;  // `match (a, b) {`
    outer.next = Frame::Next::Other;
    return next == Frame::Next::Other ? Context::List : Context::TypeList;
  }

  // The invocation whose `!` stands before the group `open`: when its input
  // is not expanded (this crate's macros, `stringify!`), the scan steps
  // over it, and true is returned.
  [[nodiscard]] bool invocation_input(const Frame& outer, const Token& open) {
    const Token* name = outer.before(1);
    Invocation input;
    input.name = unraw(text(*name));
    input.path_begin = name->begin;
    const bool whole = path_before(outer, *name, path_, input.path_begin);
    if (whole) input.which = scopes_.resolve(path_);
    const bool has_path = !whole || path_.global || path_.segments.size() > 1;
    const std::string_view first = path_.segments.empty() ? "" : path_.segments.front();
    const bool stringify =
        input.name == "stringify" && (!has_path || first == "std" || first == "core");
    if (!input.which && !stringify) return false;
    // The path as rustc names the macro.
    input.path = path_.global ? "::" : "";
    for (std::size_t i = 0; i < path_.segments.size(); ++i) {
      if (i > 0) input.path += "::";
      input.path += path_.segments[i];
    }
    if (input.which && in_role(Frame::Role::MacroBody) && !in_role(Frame::Role::Transcriber)) {
      input.which.reset();  // in a matcher: nothing to expand or to warn about
    }
    input.in_transcriber = in_role(Frame::Role::Transcriber);
    input.input_begin = open.end;
    input.depth = 1;
    skipping_ = input;
    return true;
  }

  // The path before the `!` of an invocation named `name` in `outer`, into
  // `path`: `a::b::name`, `::a::name`, read back over the tokens kept, or
  // again from the text where it is longer; where it starts goes to
  // `begin`. False when it is longer than any path a crate declares.
  [[nodiscard]] bool path_before(const Frame& outer, const Token& name, Path& path,
                                 std::size_t& begin) const {
    path.segments.assign(1, unraw(text(name)));
    path.global = false;
    begin = name.begin;
    for (std::size_t back = 1;; back += 3) {
      if (outer.forgotten(back + 1) || outer.forgotten(back + 2) || outer.forgotten(back + 3)) {
        return path_in_text(outer.path_begin, name, path, begin);
      }
      const Token* colon = outer.before(back + 2);
      if (!is_punct(outer.before(back + 1), ':') || !is_punct(colon, ':') || !colon->joint) break;
      const Token* segment = outer.before(back + 3);
      if (segment == nullptr || segment->kind != TokenKind::Ident) {
        begin = colon->begin;  // a leading `::`
        path.global = true;
        break;
      }
      path.segments.push_back(unraw(text(*segment)));
      begin = segment->begin;
    }
    std::reverse(path.segments.begin(), path.segments.end());
    return true;
  }

  // The same, from the run of identifiers and `:` that starts at `from`.
  [[nodiscard]] bool path_in_text(std::size_t from, const Token& name, Path& path,
                                  std::size_t& begin) const {
    enum class After : std::uint8_t { Nothing, Segment, Colon, Separator };
    After after = After::Nothing;
    bool too_long = false;
    Lexer lexer(file_.text(), from, name.end);
    for (Token token = lexer.next(); token.kind != TokenKind::End; token = lexer.next()) {
      if (token.kind == TokenKind::Ident && after == After::Separator) {
        too_long = too_long || path.segments.size() >= kLongestPath;
        if (!too_long) path.segments.push_back(unraw(text(token)));
        after = After::Segment;
        continue;
      }
      if (token.kind == TokenKind::Ident || !is_punct(&token, ':') || after == After::Nothing ||
          after == After::Separator) {
        // A path starts afresh: at a name, at a leading `::`, or later.
        path.segments.clear();
        path.global = token.kind != TokenKind::Ident && is_punct(&token, ':') && token.joint;
        too_long = false;
        begin = token.begin;
        if (token.kind == TokenKind::Ident) path.segments.push_back(unraw(text(token)));
        after = token.kind == TokenKind::Ident ? After::Segment
                : path.global                  ? After::Colon
                                               : After::Nothing;
      } else if (after == After::Colon) {
        after = After::Separator;
      } else {
        after = token.joint ? After::Colon : After::Nothing;  // after a segment
        if (!token.joint) path.segments.clear();
      }
    }
    return !too_long;
  }

  [[nodiscard]] bool close(const Token& token) {
    const Frame& frame = frames_.back();
    --open_roles_[static_cast<std::size_t>(frame.role)];
    if (frame.scope) scopes_.close();
    const bool attribute = frame.role == Frame::Role::Attribute;
    const bool macro_use = attribute && frame.macro_use && frame.count == 1 && !frame.inner;
    const bool cfg = attribute && frame.cfg;
    const bool inner = frame.inner;
    const std::uint32_t begin = frame.begin;
    frames_.pop_back();
    Frame& outer = top();
    if (macro_use) outer.macro_use_pending = true;
    if (cfg) {
      cfg_attribute(inner, begin, token);
    } else if (!attribute) {
      // After braces, items and arms start afresh.
      outer.boundary =
          token.ch == '}' && outer.context != Context::List && outer.context != Context::TypeList;
    }
    outer.push(token);
    return true;
  }

  // A `cfg` or `cfg_attr` attribute, its text from `begin` to `close`,
  // just closed: when it always configures out what it stands on, the scan
  // steps over that code.
  void cfg_attribute(bool inner, std::uint32_t begin, const Token& close) {
    const Frame& outer = top();
    if (outer.role != Frame::Role::Plain || in_role(Frame::Role::Arguments) ||
        in_role(Frame::Role::MacroBody) || in_role(Frame::Role::Attribute) ||
        !(inner || outer.boundary) || !configures_out(file_.text(), begin, close.begin)) {
      return;
    }
    if (inner) {
      if (outer.scope) scopes_.remove_innermost_module();
      configured_out_.emplace(Context::Rest);
    } else {
      configured_out_.emplace(outer.context);
    }
  }

  // One token of code that no build compiles; false once the file turned
  // out not to lex.
  [[nodiscard]] bool configured_out(const Token& token) {
    const AttributeTarget::Step where = configured_out_->next(token, text(token));
    if (where == AttributeTarget::Step::Inside) return true;
    Frame& frame = top();
    if (configured_out_->was_field() && frame.context == Context::Items) {
      frame.context = Context::List;
    }
    configured_out_.reset();
    frame.macro_use_pending = false;
    frame.next = Frame::Next::Other;
    frame.boundary = true;
    return where == AttributeTarget::Step::Last || step(token);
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
         std::nullopt,
         {}});
    emit(warning);
  }

  void emit(const Diagnostic& diagnostic) {
    if (!hold_back_) return report_(diagnostic);
    if (held_back_bytes_ > kMostHeldBack) return;
    held_back_bytes_ += sizeof diagnostic + diagnostic.message.size();
    for (const SubDiagnostic& child : diagnostic.children) {
      held_back_bytes_ += sizeof child + child.message.size();
      for (const Suggestion& fix : child.suggestions) {
        held_back_bytes_ += sizeof fix + fix.replacement.size();
      }
    }
    if (held_back_bytes_ > kMostHeldBack) {
      held_back_.clear();
      held_back_.shrink_to_fit();
    } else {
      held_back_.push_back(diagnostic);
    }
  }

  // rustc's errors on identifiers with emoji, once the file is expanded:
  // one for each identifier, where it first stands.
  void report_emoji_identifiers() {
    std::set<std::string_view> reported;
    for (const Token& token : emoji_identifiers_) {
      const std::string_view name = text(token);
      if (!reported.insert(name).second) continue;
      ++totals_.errors;
      const TextRange range = text_range(token.begin, token.end);
      if (name != "\U0001F980") {
        emit(Diagnostic{Level::Error,
                        "identifiers cannot contain emoji: `" + std::string(name) + "`",
                        range,
                        {}});
        continue;
      }
      // Ferris: named in the case the word before asks for, as rustc does.
      const std::string_view before = std::string_view(file_.text()).substr(0, token.begin);
      std::size_t end = before.find_last_not_of(" \t\n\r");
      std::string_view word;
      std::string_view previous;
      if (end != std::string_view::npos) {
        std::size_t start = before.find_last_of(" \t\n\r", end);
        start = start == std::string_view::npos ? 0 : start + 1;
        word = before.substr(start, end + 1 - start);
        end = start > 0 ? before.find_last_not_of(" \t\n\r", start - 1) : std::string_view::npos;
        if (end != std::string_view::npos) {
          std::size_t first = before.find_last_of(" \t\n\r", end);
          first = first == std::string_view::npos ? 0 : first + 1;
          previous = before.substr(first, end + 1 - first);
        }
      }
      std::string_view fix = "ferris";
      if (word == "struct" || word == "trait" || word == "mod" || word == "union" ||
          word == "type" || word == "enum") {
        fix = "Ferris";
      } else if (word == "const" || word == "static" || (word == "mut" && previous == "static")) {
        fix = "FERRIS";
      }
      Diagnostic ferris{Level::Error, "Ferris cannot be used as an identifier", range, {}};
      SubDiagnostic help{Level::Help,
                         "try using their name instead",
                         std::nullopt,
                         {Suggestion{range, std::string(fix), Applicability::MaybeIncorrect}}};
      help.inline_fix = true;
      ferris.children.push_back(std::move(help));
      emit(ferris);
    }
  }

  void lex_error(const std::string& message, std::size_t offset) {
    lex_error(message, offset, offset);
  }
  void lex_error(const std::string& message, std::size_t offset, std::size_t end) {
    ++totals_.errors;
    emit(lex_diagnostic(message, offset, end));
  }
  [[nodiscard]] static Diagnostic lex_diagnostic(const std::string& message, std::size_t offset,
                                                 std::size_t end) {
    return Diagnostic{Level::Error, message, text_range(offset, end), {}};
  }

  // Runs the macro on the tokens of its input, up to the closing delimiter
  // `close`.
  void invocation(Macro which, const Invocation& input, const Token& close) {
    if (only_ && (only_->begin < input.input_begin || only_->end > close.begin)) return;
    // The file is to be scanned again.
    if (hold_back_ && (scopes_.changed_after_use() || held_back_bytes_ > kMostHeldBack)) return;
    ++totals_.invocations;
    const TextRange whole = text_range(input.path_begin, close.end);
    try {
      if (std::optional<Diagnostic> error = expansion_error(which, input, close)) {
        ++totals_.errors;
        emit(*error);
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
    if (!lexed) return kairon_expand::lex_diagnostic(lexed.error());
    SourceMap& map = lexed->map;
    map.set_whole_input({static_cast<std::uint32_t>(invocation.path_begin), close.end});
    // The file's lines, found once for all its invocations.
    map.use_line_starts(line_starts_);
    return expanded_error(which, lexed->stream, map, text,
                          text_range(invocation.input_begin, close.begin), invocation.path,
                          text_range(invocation.path_begin, close.end), inside_);
  }

  void internal_error(std::string_view message, TextRange range) {
    ++totals_.errors;
    emit(Diagnostic{Level::Error, "proc macro panicked: " + std::string(message), range, {}});
  }

  const SourceFile& file_;
  Lexer lexer_;
  Scopes& scopes_;
  Report report_;
  Totals& totals_;
  bool hold_back_;
  std::vector<Diagnostic> held_back_;
  std::size_t held_back_bytes_ = 0;
  std::vector<Frame> frames_;
  std::array<std::size_t, 6> open_roles_{};
  // Where each group open around the scan starts.
  std::vector<std::uint32_t> open_offsets_;
  Invocation skipping_;
  // What an attribute configured out, while the scan steps over it.
  std::optional<AttributeTarget> configured_out_;
  Collecting collecting_ = Collecting::None;
  std::vector<Token> collected_;
  std::size_t collect_depth_ = 0;
  // The path of the invocation met last.
  Path path_;
  bool extern_macro_use_ = false;
  std::vector<std::uint32_t> line_starts_;
  // The identifiers with emoji in them, in the file's order.
  std::vector<Token> emoji_identifiers_;
  std::optional<TextRange> only_;
  std::optional<TextRange> inside_;
  // The fragments the current `macro_rules!` arm declares: name -> kind.
  std::map<std::string, std::string> fragments_;
};

[[nodiscard]] std::string plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + ' ' + std::string(word) + (count == 1 ? "" : "s");
}

// What `check_file` counted, and where inside its literal the last
// format-description error lies.
struct Checked {
  Totals counted;
  std::optional<TextRange> inside;
};

// Checks one file (with `only`, just the invocation whose input holds those
// bytes), each diagnostic to `report`: one scan, whose diagnostics are held
// back until its end; and a second on the finished scopes when a name
// turned out to be declared below where the first resolved it (or the
// first held back too much), which reports as it goes.
[[nodiscard]] Checked check_file(const SourceFile& file, const FileChecker::Report& report,
                                 std::optional<TextRange> only = std::nullopt) {
  Scopes scopes;
  Checked checked;
  FileChecker first(file, scopes, report, checked.counted, true);
  if (only) first.only_around(*only);
  first.run();
  if (first.release()) {
    checked.inside = first.inside();
    return checked;
  }
  scopes.freeze();
  checked.counted = {};
  FileChecker second(file, scopes, report, checked.counted, false);
  if (only) second.only_around(*only);
  second.run();
  checked.inside = second.inside();
  return checked;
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
                                   FixesApplied which, Totals& totals) {
  std::vector<std::string> lines;
  std::string fixed = text;
  for (int round = 0; round < kMostFixRounds; ++round) {
    const SourceFile file(path, fixed);
    std::vector<Diagnostic> found;
    static_cast<void>(
        check_file(file, [&](const Diagnostic& diagnostic) { found.push_back(diagnostic); }));
    std::vector<AppliedFix> applied;
    std::string next = apply_fixes(file.text(), found, which, applied);
    if (applied.empty()) break;
    for (const AppliedFix& change : applied) {
      const LineColumn at = file.line_column(change.range.begin);
      lines.push_back("kairon-expand: fixed " + normalized(path) + ':' + std::to_string(at.line) +
                      ':' + std::to_string(at.column) + ": " + shown(change.original) + " -> " +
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

// rustc's label on the first byte of `text` that is not UTF-8, at
// `invalid`: the bytes of the broken sequence, or where the text ends
// inside one.
[[nodiscard]] std::string not_utf8_label(std::string_view text, std::size_t invalid) {
  const std::size_t length = kairon_text_host::lossy_length(text, invalid);
  const auto lead = static_cast<unsigned char>(text[invalid]);
  const std::size_t wanted = lead >= 0xF5   ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 1;
  if (invalid + length == text.size() && length < wanted) {
    return "invalid utf-8 at byte `" + std::to_string(invalid) + "`";
  }
  if (length == 1) return "byte `" + std::to_string(lead) + "` is not valid utf-8";
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    bytes += (i > 0 ? ", " : "") + std::to_string(static_cast<unsigned char>(text[invalid + i]));
  }
  return "bytes `[" + bytes + "]` are not valid utf-8";
}

}  // namespace

std::optional<InvocationError> invocation_error(const SourceFile& file, TextRange range) {
  std::optional<Diagnostic> error;
  const Checked checked = check_file(
      file,
      [&](const Diagnostic& diagnostic) {
        if (diagnostic.level == Level::Error && !error) error = diagnostic;
      },
      range);
  // None, or a lexing error.
  if (checked.counted.invocations == 0 || !error) return std::nullopt;
  return InvocationError{std::move(*error), checked.inside};
}

std::optional<InvocationError> description_literal_error(const SourceFile& file, TextRange range,
                                                         std::string_view macro_path) {
  auto lexed = kairon_text_host::lex_macro_input(file.text(), range.begin, range.end);
  if (!lexed || lexed->stream.size() != 1) return std::nullopt;
  const kairon_macros::Vec<kairon_macros::TokenTree> input_trees =
      kairon_macros::trees(lexed->stream);
  const auto* literal = input_trees[0].as_literal();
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
                                                     file.text(), range, macro_path, range, inside);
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

namespace {

// The fixes of `diagnostic` that `applied` leaves for being guesses.
[[nodiscard]] std::size_t guesses(const Diagnostic& diagnostic, FixesApplied applied) {
  std::size_t left = 0;
  for (const SubDiagnostic& child : diagnostic.children) {
    if (fix_taken(child, FixesApplied::MaybeIncorrect) != nullptr &&
        fix_taken(child, applied) == nullptr) {
      ++left;
    }
  }
  return left;
}

}  // namespace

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
      Diagnostic error{Level::Error,
                       "couldn't read `" + kairon_text_host::lossy_utf8(name) +
                           "`: stream did not contain valid UTF-8",
                       text_range(invalid, invalid),
                       {}};
      error.label = not_utf8_label(file.text(), invalid);
      render(out, options.format, file, error);
      continue;
    }
    ++totals.files;
    std::string text = std::move(*read.text);
    if (fixing) text = fix_file(input.path, *read.file, std::move(text), *options.fix, totals);
    const SourceFile file(name, std::move(text));
    const Totals counted = check_file(file, [&](const Diagnostic& diagnostic) {
                             render(out, options.format, file, diagnostic);
                             if (options.fix)
                               totals.guesses_left += guesses(diagnostic, *options.fix);
                           }).counted;
    totals.invocations += counted.invocations;
    totals.errors += counted.errors;
    totals.warnings += counted.warnings;
  }
  std::cerr << "kairon-expand: " << plural(totals.invocations, "invocation") << " checked in "
            << plural(totals.files, "file") << ", " << plural(totals.errors, "error");
  if (totals.warnings > 0) std::cerr << ", " << plural(totals.warnings, "warning");
  if (totals.unread > 0) std::cerr << "; " << plural(totals.unread, "file") << " not read";
  if (totals.unwritten > 0) {
    std::cerr << "; " << plural(totals.unwritten, "file") << " not written";
  }
  if (totals.guesses_left > 0) {
    const bool one = totals.guesses_left == 1;
    std::cerr << "; " << totals.guesses_left << (one ? " fix" : " fixes")
              << " not applied, which may change what was meant (--fix-maybe-incorrect applies "
              << (one ? "it)" : "them)");
  }
  std::cerr << '\n';
  if (totals.unread > 0 || totals.unwritten > 0) return 2;
  return totals.errors > 0 ? 1 : 0;
}

}  // namespace kairon_expand
