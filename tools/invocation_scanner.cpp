//===- invocation_scanner.cpp - The invocations in a file -----------------===//
//
// One frame per group open around the scan keeps the last few tokens met
// directly in it, which is all the scan looks back at: the path before a
// `!`, the words before a group that say what it holds (`fn name(`,
// `struct`, `match`), whether an attribute starts where it stands. A
// `use` or `extern crate` is collected up to its `;` and handed to
// `Scopes` whole; the input of an invocation is stepped over to its
// closing delimiter and handed on as a byte range.
//
//===----------------------------------------------------------------------===//
#include "invocation_scanner.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "attribute_target.hpp"
#include "fixed_cfg.hpp"
#include "invocation_path.hpp"
#include "lex_error.hpp"
#include "lexer.hpp"
#include "scan_frame.hpp"

namespace kairon_expand {

using kairon_macros::Macro;

namespace {

using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;
using Context = AttributeTarget::Context;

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

// Deeper nesting outside the macros' input is refused: real code stays far
// below it, and each group open there holds a frame of about 130 bytes.
// The input of an invocation costs four bytes a level.
constexpr std::size_t kMostNesting = 4096;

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

class InvocationScanner {
 public:
  InvocationScanner(const SourceFile& file, Scopes& scopes, ScanReport& report)
      : file_(file), lexer_(file.text()), scopes_(scopes), report_(report) {}

  void run() {
    lexer_.skip_file_start();
    frames_.push_back(ScanFrame{});
    while (true) {
      const Token token = lexer_.next();
      if (token.kind == TokenKind::End) break;
      if (token.kind == TokenKind::Error) return emit(lex_diagnostic(lexer_.error()));
      if (!delimiters(token)) return;
      if (token.emoji) emoji_identifiers_.push_back(text_range(token.begin, token.end));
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
    for (const Diagnostic& error : emoji_identifier_errors(file_.text(), emoji_identifiers_)) {
      emit(error);
    }
  }

 private:
  enum class Collecting : std::uint8_t { None, Use, ExternCrate };

  [[nodiscard]] ScanFrame& top() { return frames_.back(); }
  [[nodiscard]] std::string_view text(const Token& token) const { return lexer_.text(token); }
  [[nodiscard]] bool is_ident(const Token* token, std::string_view word) const {
    return token != nullptr && token->kind == TokenKind::Ident && text(*token) == word;
  }

  // Whether a group of that role is open around the scan.
  [[nodiscard]] bool in_role(ScanFrame::Role role) const {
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
    ScanFrame& frame = top();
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
    if (frame.role == ScanFrame::Role::Attribute) {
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
    ScanFrame& frame = top();
    if (keyword == Keyword::Use && !in_role(ScanFrame::Role::MacroBody)) {
      start_collecting(Collecting::Use);
    } else if (keyword == Keyword::Crate && is_ident(frame.before(0), "extern")) {
      start_collecting(Collecting::ExternCrate);
      extern_macro_use_ = frame.macro_use_pending;
    } else if (in_role(ScanFrame::Role::Matcher) && is_punct(frame.before(0), ':') &&
               frame.before(1) != nullptr && frame.before(1)->kind == TokenKind::Ident &&
               is_punct(frame.before(2), '$')) {
      fragments_[std::string(text(*frame.before(1)))] = std::string(word);
    } else if (keyword == Keyword::Fn) {
      frame.next = ScanFrame::Next::Parameters;
    } else if (keyword == Keyword::Definition) {
      frame.next = ScanFrame::Next::Definition;
    } else if (keyword == Keyword::Match) {
      frame.next = ScanFrame::Next::Arms;
    }
    if (keyword != Keyword::Extern && keyword != Keyword::Pub && keyword != Keyword::Crate) {
      frame.macro_use_pending = false;
    }
  }

  // A `;` directly in the group: `mod name;` declares a module of another
  // file.
  void semicolon() {
    ScanFrame& frame = top();
    frame.next = ScanFrame::Next::Other;
    const Token* name = frame.before(0);
    if (name != nullptr && name->kind == TokenKind::Ident && is_ident(frame.before(1), "mod") &&
        !in_role(ScanFrame::Role::MacroBody)) {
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
    ScanFrame& frame = top();
    frame.macro_use_pending = false;
    frame.next = ScanFrame::Next::Other;
    frame.boundary = true;
    frame.push(token);
    return true;
  }

  [[nodiscard]] bool open(const Token& token) {
    if (frames_.size() > kMostNesting) {
      lex_error("more than " + std::to_string(kMostNesting) + " groups nested", token.begin);
      return false;
    }
    ScanFrame& outer = top();
    ScanFrame frame;
    frame.begin = token.end;
    const Token* last = outer.before(0);
    const bool attribute =
        token.ch == '[' &&
        (is_punct(last, '#') || (is_punct(last, '!') && is_punct(outer.before(1), '#')));
    if (attribute) {
      frame.role = ScanFrame::Role::Attribute;
      frame.inner = !is_punct(last, '#');
    } else if (outer.role == ScanFrame::Role::MacroBody) {
      frame.role = outer.expect_matcher ? ScanFrame::Role::Matcher : ScanFrame::Role::Transcriber;
      if (outer.expect_matcher) fragments_.clear();
      outer.expect_matcher = !outer.expect_matcher;
    } else if (last != nullptr && last->kind == TokenKind::Ident &&
               is_punct(outer.before(1), '!') && is_ident(outer.before(2), "macro_rules")) {
      frame.role = ScanFrame::Role::MacroBody;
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
      frame.role = ScanFrame::Role::Arguments;
    }
    frame.context = context_of(outer, token);
    if (token.ch == '{' && frame.role == ScanFrame::Role::Plain) {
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
  [[nodiscard]] static Context context_of(ScanFrame& outer, const Token& open) {
    const ScanFrame::Next next = outer.next;
    if (open.ch == '{') {
      outer.next = ScanFrame::Next::Other;
      if (next == ScanFrame::Next::Arms) return Context::Arms;
      return next == ScanFrame::Next::Definition ? Context::TypeList : Context::Items;
    }
    if (open.ch == '[') return Context::List;
    if (next == ScanFrame::Next::Arms) return Context::List;  // `match (a, b) {`
    outer.next = ScanFrame::Next::Other;
    return next == ScanFrame::Next::Other ? Context::List : Context::TypeList;
  }

  // The invocation whose `!` stands before the group `open`: when its input
  // is not expanded (this crate's macros, `stringify!`), the scan steps
  // over it, and true is returned.
  [[nodiscard]] bool invocation_input(const ScanFrame& outer, const Token& open) {
    const Token* name = outer.before(1);
    Invocation input;
    input.name = unraw(text(*name));
    input.path_begin = name->begin;
    const bool whole = path_before(outer, lexer_, *name, path_, input.path_begin);
    if (whole) input.which = scopes_.resolve(path_);
    const bool has_path = !whole || path_.global || path_.segments.size() > 1;
    const std::string_view first = path_.segments.empty() ? "" : path_.segments.front();
    const bool stringify =
        input.name == "stringify" && (!has_path || first == "std" || first == "core");
    if (!input.which && !stringify) return false;
    input.path = rustc_path(path_);
    if (input.which && in_role(ScanFrame::Role::MacroBody) &&
        !in_role(ScanFrame::Role::Transcriber)) {
      input.which.reset();  // in a matcher: nothing to expand or to warn about
    }
    input.in_transcriber = in_role(ScanFrame::Role::Transcriber);
    input.input_begin = open.end;
    input.depth = 1;
    skipping_ = input;
    return true;
  }

  [[nodiscard]] bool close(const Token& token) {
    const ScanFrame& frame = frames_.back();
    --open_roles_[static_cast<std::size_t>(frame.role)];
    if (frame.scope) scopes_.close();
    const bool attribute = frame.role == ScanFrame::Role::Attribute;
    const bool macro_use = attribute && frame.macro_use && frame.count == 1 && !frame.inner;
    const bool cfg = attribute && frame.cfg;
    const bool inner = frame.inner;
    const std::uint32_t begin = frame.begin;
    frames_.pop_back();
    ScanFrame& outer = top();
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
    const ScanFrame& outer = top();
    if (outer.role != ScanFrame::Role::Plain || in_role(ScanFrame::Role::Arguments) ||
        in_role(ScanFrame::Role::MacroBody) || in_role(ScanFrame::Role::Attribute) ||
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
    ScanFrame& frame = top();
    if (configured_out_->was_field() && frame.context == Context::Items) {
      frame.context = Context::List;
    }
    configured_out_.reset();
    frame.macro_use_pending = false;
    frame.next = ScanFrame::Next::Other;
    frame.boundary = true;
    return where == AttributeTarget::Step::Last || step(token);
  }

  // `$name` as an argument of a macro in a macro body, whose fragment
  // arrives as one invisible group.
  void forwarded_fragment(std::string_view macro, const Token& dollar, const Token& name_token) {
    const auto it = fragments_.find(std::string(text(name_token)));
    if (it == fragments_.end() || arrives_as_written(it->second)) return;
    const std::string name(text(name_token));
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

  void emit(const Diagnostic& diagnostic) { report_.diagnostic(diagnostic); }

  void lex_error(const std::string& message, std::size_t offset) {
    emit(Diagnostic{Level::Error, message, text_range(offset, offset), {}});
  }

  // The input of the invocation being stepped over, up to the closing
  // delimiter `close`, handed on.
  void invocation(Macro which, const Invocation& input, const Token& close) {
    report_.invocation(which, input.path, text_range(input.path_begin, close.end),
                       text_range(input.input_begin, close.begin));
  }

  const SourceFile& file_;
  Lexer lexer_;
  Scopes& scopes_;
  ScanReport& report_;
  std::vector<ScanFrame> frames_;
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
  // The identifiers with emoji in them, in the file's order.
  std::vector<TextRange> emoji_identifiers_;
  // The fragments the current `macro_rules!` arm declares: name -> kind.
  std::map<std::string, std::string> fragments_;
};

}  // namespace

void scan_invocations(const SourceFile& file, Scopes& scopes, ScanReport& report) {
  InvocationScanner(file, scopes, report).run();
}

}  // namespace kairon_expand
