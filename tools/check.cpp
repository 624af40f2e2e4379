//===- check.cpp - kairon-expand check: the macros of Rust sources --------===//
//
// Scans each file once, token by token (the scanner keeps no trees), and
// runs every invocation of this crate's five macros on its own tokens,
// reporting each compile error on its source. What counts as ours:
//
//  - a path through `kairon_macros` (`kairon_macros::date!`,
//    `::kairon_macros::date!`) or through a name the file gives the crate
//    (`extern crate kairon_macros as km;`, `use kairon_macros as km;`);
//  - a bare name the file imports from `kairon_macros`: `use` with `as`
//    renames, nested groups and globs, or `#[macro_use] extern crate
//    kairon_macros;`;
//  - a bare `date!`, `time!`, ... that the file imports from nowhere: it
//    can only be ours brought in elsewhere (a `#[macro_use]` at the crate
//    root). One that the file imports from another path, or defines with
//    `macro_rules!`, is not ours.
//
// Imports count from where the scan meets them on, so a file is read in
// one pass: an invocation above the `use` that renames it is not seen.
// Invocations inside a `macro_rules!` body are not expanded (their input is
// known only where the outer macro is used); an argument there that is a
// fragment of a kind the macros never accept (`$x:expr`, `$x:literal`, ...)
// is warned about, with the `$x:tt` workaround.
//
// Exit status: 0 when every invocation expands, 1 when any fails (or a
// file does not lex), 2 when a file cannot be read.
//
//===----------------------------------------------------------------------===//
#include <array>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include "host/internal_error.hpp"
#include "inputs.hpp"
#include "kairon_expand.hpp"
#include "macro_ids.h"
#include "scanner.hpp"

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

constexpr std::string_view kCrate = "kairon_macros";

[[nodiscard]] std::string_view unraw(std::string_view name) {
  return name.substr(0, 2) == "r#" ? name.substr(2) : name;
}

// What the file's imports say about names.
struct Imports {
  std::map<std::string, Macro, std::less<>> ours;  // bare name -> macro
  std::set<std::string, std::less<>> foreign;      // bare names from elsewhere
  std::set<std::string, std::less<>> crate_names{std::string(kCrate)};

  void bring_all_in() {
    for (const MacroName& each : kMacroNames) ours.emplace(each.name, each.macro);
  }

  // One leaf of a `use` tree: `path` (already joined with its prefix),
  // brought in as `alias`, or every name of it for a glob.
  void add_use(const std::vector<std::string_view>& path, std::string_view alias, bool glob) {
    if (path.empty()) return;
    const bool from_us = crate_names.count(path[0]) > 0;
    if (glob) {
      if (from_us && path.size() == 1) bring_all_in();
      return;
    }
    const std::string_view name = unraw(alias.empty() ? path.back() : alias);
    if (name == "_") return;
    if (from_us && path.size() == 1) {
      crate_names.emplace(name);
    } else if (from_us && path.size() == 2 && macro_named(path[1])) {
      ours.insert_or_assign(std::string(name), *macro_named(path[1]));
    } else {
      foreign.emplace(name);
    }
  }
};

// use-tree := '::'? ( segment '::' )* ( segment ( 'as' name )? | '*' | '{' use-tree,* '}' )
// `tokens[at..end)` is one tree; `prefix` the path of the groups around it.
void parse_use_tree(const Scanner& scanner, const std::vector<Token>& tokens, std::size_t at,
                    std::size_t end, std::vector<std::string_view> prefix, Imports& imports) {
  auto is = [&](std::size_t i, char ch) {
    return i < end && tokens[i].kind == Token::Kind::Punct && tokens[i].ch == ch;
  };
  auto path_sep = [&](std::size_t i) { return is(i, ':') && is(i + 1, ':'); };
  if (path_sep(at)) at += 2;
  while (at < end && tokens[at].kind == Token::Kind::Ident) {
    const std::string_view segment = scanner.text(tokens[at]);
    if (segment == "self") {
      ++at;
    } else {
      prefix.push_back(segment);
      ++at;
    }
    if (!path_sep(at)) break;
    at += 2;
  }
  if (is(at, '*')) return imports.add_use(prefix, {}, true);
  if (at < end && tokens[at].kind == Token::Kind::Open && tokens[at].ch == '{') {
    // The subtrees, split at the commas of this group.
    std::size_t depth = 0;
    std::size_t start = at + 1;
    for (std::size_t i = at + 1; i < end; ++i) {
      const Token& token = tokens[i];
      if (token.kind == Token::Kind::Open) ++depth;
      if (token.kind == Token::Kind::Close && depth-- == 0) {
        if (i > start) parse_use_tree(scanner, tokens, start, i, prefix, imports);
        return;
      }
      if (depth == 0 && is(i, ',')) {
        if (i > start) parse_use_tree(scanner, tokens, start, i, prefix, imports);
        start = i + 1;
      }
    }
    return;
  }
  std::string_view alias;
  if (at + 1 < end && tokens[at].kind == Token::Kind::Ident && scanner.text(tokens[at]) == "as") {
    alias = scanner.text(tokens[at + 1]);
  }
  imports.add_use(prefix, alias, false);
}

// extern-crate := 'extern' 'crate' name ( 'as' name )? ';'   (`tokens` after `crate`)
void parse_extern_crate(const Scanner& scanner, const std::vector<Token>& tokens, bool macro_use,
                        Imports& imports) {
  if (tokens.empty() || scanner.text(tokens[0]) != kCrate) return;
  if (tokens.size() >= 3 && scanner.text(tokens[1]) == "as") {
    imports.crate_names.emplace(unraw(scanner.text(tokens[2])));
  }
  if (macro_use) imports.bring_all_in();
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

// Deeper nesting is refused: real code stays far below it, and each open
// group holds a few hundred bytes.
constexpr std::size_t kMostNesting = 4096;

// A group being scanned, and what it stands for.
struct Frame {
  enum class Role : std::uint8_t { Plain, Arguments, MacroBody, Matcher, Transcriber, Attribute };
  Role role = Role::Plain;
  char close = 0;
  // The last tokens met directly in this group (a group counts as its
  // opening delimiter), for the path before a `!` and the like.
  std::array<Token, 8> recent{};
  std::size_t count = 0;
  // Arguments: where the invocation's path starts and the macro's name.
  std::size_t path_begin = 0;
  bool has_path = false;
  std::string_view first;
  std::string_view name;
  // MacroBody: whether the next group is an arm's matcher.
  bool expect_matcher = true;
  // Attribute: its tokens are exactly `macro_use`.
  bool macro_use = true;
  // An attribute `#[macro_use]` stands before the next item.
  bool macro_use_pending = false;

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

class FileChecker {
 public:
  // Each diagnostic goes to `report`.
  using Report = std::function<void(const Diagnostic&)>;
  FileChecker(const SourceFile& file, Report report, Totals& totals)
      : file_(file), scanner_(file.text()), report_(std::move(report)), totals_(totals) {}

  void run() {
    frames_.push_back(Frame{});
    while (true) {
      const Token token = scanner_.next();
      if (token.kind == Token::Kind::End) break;
      if (!step(token)) return;
    }
    if (const ScanError* error = scanner_.error()) return lex_error(error->message, error->offset);
    if (frames_.size() > 1) {
      const std::size_t offset = open_offsets_.back();
      lex_error("unclosed delimiter: `" + std::string(1, file_.text()[offset]) + "`", offset);
    }
  }

 private:
  enum class Collecting : std::uint8_t { None, Use, ExternCrate };

  [[nodiscard]] Frame& top() { return frames_.back(); }
  [[nodiscard]] std::string_view text(const Token& token) const { return scanner_.text(token); }
  [[nodiscard]] bool is_ident(const Token* token, std::string_view word) const {
    return token != nullptr && token->kind == Token::Kind::Ident && text(*token) == word;
  }
  [[nodiscard]] static bool is_punct(const Token* token, char ch) {
    return token != nullptr && token->kind == Token::Kind::Punct && token->ch == ch;
  }

  // Whether a group of that role is open around the scan.
  [[nodiscard]] bool in_role(Frame::Role role) const {
    return open_roles_[static_cast<std::size_t>(role)] > 0;
  }

  // One token; false once the file turned out not to lex.
  [[nodiscard]] bool step(const Token& token) {
    if (collecting_ != Collecting::None) return collect(token);
    switch (token.kind) {
      case Token::Kind::Open: return open(token);
      case Token::Kind::Close: return close(token);
      case Token::Kind::Ident: ident(token); break;
      case Token::Kind::Punct:
        if (token.ch != '#') top().macro_use_pending = false;
        break;
      default: top().macro_use_pending = false; break;
    }
    if (top().role == Frame::Role::Attribute &&
        (top().count > 0 || token.kind != Token::Kind::Ident || text(token) != "macro_use"))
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
               frame.before(1) != nullptr && frame.before(1)->kind == Token::Kind::Ident &&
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
    if (token.kind == Token::Kind::Open) ++collect_depth_;
    if (token.kind == Token::Kind::Close) {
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
      parse_use_tree(scanner_, collected_, 0, collected_.size(), {}, imports_);
    } else {
      parse_extern_crate(scanner_, collected_, extern_macro_use_, imports_);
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
    frame.close = token.ch == '(' ? ')' : token.ch == '[' ? ']' : '}';
    const Token* last = outer.before(0);
    if (is_punct(last, '#') && token.ch == '[') {
      frame.role = Frame::Role::Attribute;
    } else if (outer.role == Frame::Role::MacroBody) {
      frame.role = outer.expect_matcher ? Frame::Role::Matcher : Frame::Role::Transcriber;
      if (outer.expect_matcher) fragments_.clear();
      outer.expect_matcher = !outer.expect_matcher;
    } else if (last != nullptr && last->kind == Token::Kind::Ident &&
               is_punct(outer.before(1), '!') && is_ident(outer.before(2), "macro_rules")) {
      frame.role = Frame::Role::MacroBody;
      imports_.foreign.emplace(unraw(text(*last)));
    } else if (is_punct(last, '!') && outer.before(1) != nullptr &&
               outer.before(1)->kind == Token::Kind::Ident &&
               !is_ident(outer.before(1), "macro_rules")) {
      invocation_path(outer, frame);
    }
    if (!(is_punct(last, '#') && token.ch == '[')) outer.macro_use_pending = false;
    outer.push(token);
    open_offsets_.push_back(token.begin);
    ++open_roles_[static_cast<std::size_t>(frame.role)];
    frames_.push_back(std::move(frame));
    return true;
  }

  // The path that ends with the name before `!`: `date`, `kairon_macros::date`,
  // `::kairon_macros::date`.
  void invocation_path(const Frame& outer, Frame& frame) {
    const Token* name = outer.before(1);
    frame.role = Frame::Role::Arguments;
    frame.name = text(*name);
    frame.path_begin = name->begin;
    frame.first = frame.name;
    std::size_t back = 1;
    while (is_punct(outer.before(back + 1), ':') && is_punct(outer.before(back + 2), ':') &&
           outer.before(back + 2)->joint) {
      const Token* segment = outer.before(back + 3);
      frame.has_path = true;
      if (segment == nullptr || segment->kind != Token::Kind::Ident) {
        frame.path_begin = outer.before(back + 2)->begin;  // a leading `::`
        break;
      }
      frame.first = text(*segment);
      frame.path_begin = segment->begin;
      back += 3;
    }
  }

  [[nodiscard]] bool close(const Token& token) {
    if (frames_.size() == 1) {
      lex_error("unexpected closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
      return false;
    }
    if (top().close != token.ch) {
      lex_error("mismatched closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
      return false;
    }
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    --open_roles_[static_cast<std::size_t>(frame.role)];
    const std::size_t open_offset = open_offsets_.back();
    open_offsets_.pop_back();
    if (frame.role == Frame::Role::Attribute && frame.macro_use && frame.count == 1) {
      top().macro_use_pending = true;
    }
    if (frame.role == Frame::Role::Arguments) {
      const std::optional<Macro> which = ours(frame);
      if (which && in_role(Frame::Role::Transcriber)) {
        forwarded_fragments(frame, open_offset, token.end);
      } else if (which && !in_role(Frame::Role::MacroBody)) {
        invocation(*which, frame.path_begin, token.end);
      }
    }
    return true;
  }

  [[nodiscard]] std::optional<Macro> ours(const Frame& frame) const {
    if (frame.has_path) {
      if (imports_.crate_names.count(unraw(frame.first)) == 0) return std::nullopt;
      return macro_named(frame.name);
    }
    const std::string_view name = unraw(frame.name);
    if (const auto it = imports_.ours.find(name); it != imports_.ours.end()) return it->second;
    if (imports_.foreign.count(name) > 0) return std::nullopt;
    return macro_named(name);
  }

  // `$name` arguments of a macro body whose fragment arrives as one
  // invisible group.
  void forwarded_fragments(const Frame& frame, std::size_t begin, std::size_t end) {
    Scanner arguments(std::string_view(file_.text()).substr(0, end), begin + 1);
    Token previous;
    for (Token token = arguments.next(); token.kind != Token::Kind::End; token = arguments.next()) {
      if (token.kind == Token::Kind::Ident && is_punct(&previous, '$') &&
          previous.end == token.begin) {
        const auto it = fragments_.find(std::string(arguments.text(token)));
        if (it != fragments_.end() && !arrives_as_written(it->second)) {
          const std::string name(arguments.text(token));
          ++totals_.warnings;
          Diagnostic warning{Level::Warning,
                             "`$" + name + ":" + it->second + "` reaches `" +
                                 std::string(unraw(frame.name)) +
                                 "!` as one invisible group, which no input of the macro accepts",
                             ByteRange{previous.begin, token.end},
                             {}};
          warning.children.push_back(
              {Level::Help,
               "declare it `$" + name +
                   ":tt` (one `$x:tt` per token, or `$($x:tt)*` for several): a `tt` fragment "
                   "reaches the macro as it was written",
               std::nullopt, std::nullopt});
          report_(warning);
        }
      }
      previous = token;
    }
  }

  void lex_error(const std::string& message, std::size_t offset) {
    ++totals_.errors;
    report_(Diagnostic{Level::Error, "the file does not lex: " + message, {offset, offset}, {}});
  }

  // Lexes the invocation from its path to its closing delimiter and runs
  // the macro on the argument group's tokens.
  void invocation(Macro which, std::size_t begin, std::size_t end) {
    ++totals_.invocations;
    const Excerpt excerpt{&file_, begin};
    auto lexed = kairon_text_host::lex(std::string_view(file_.text()).substr(begin, end - begin));
    if (!lexed) {
      const std::size_t at = excerpt.offset(lexed.error().position);
      return lex_error(lexed.error().message, at);
    }
    const TokenStream& stream = lexed->stream;
    const auto* args = stream.size() > 0 ? stream[stream.size() - 1].as_group() : nullptr;
    if (args == nullptr) return;
    SourceMap& map = lexed->map;
    const auto start = map.lookup(stream[0].span());
    const auto stop = map.lookup(args->span());
    if (start && stop) map.set_whole_input(SourceRange{start->start, stop->end});
    const ByteRange whole{begin, end};
    try {
      const kairon_text_host::Expansion expansion = kairon_text_host::expand(
          which, TokenStream(args->stream()), map, kairon_text_host::OutputText::Omitted);
      if (!expansion.is_error()) return;
      ++totals_.errors;
      Diagnostic error{Level::Error,
                       expansion.text,
                       ByteRange{excerpt.offset(expansion.error_range->start),
                                 excerpt.offset(expansion.error_range->end)},
                       {}};
      if (const auto inside = description_error_range(excerpt, *expansion.failure, map)) {
        error.children = description_notes(*expansion.failure, *inside);
      }
      report_(error);
    } catch (const kairon_macros::InternalError& failure) {
      internal_error(failure.message(), whole);
    } catch (const std::exception& failure) {
      internal_error(failure.what(), whole);
    }
  }

  void internal_error(std::string_view message, ByteRange range) {
    ++totals_.errors;
    report_(Diagnostic{Level::Error, "proc macro panicked: " + std::string(message), range, {}});
  }

  const SourceFile& file_;
  Scanner scanner_;
  Report report_;
  Totals& totals_;
  Imports imports_;
  std::vector<Frame> frames_;
  std::array<std::size_t, 6> open_roles_{};
  std::vector<std::size_t> open_offsets_;
  Collecting collecting_ = Collecting::None;
  std::vector<Token> collected_;
  std::size_t collect_depth_ = 0;
  bool extern_macro_use_ = false;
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
// round, written back when anything changed; each change a line on
// standard error. The file's text as it now is (as it was when it could
// not be written).
[[nodiscard]] std::string fix_file(const std::string& path, std::string text, Totals& totals) {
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
  if (const auto problem = write_file_atomically(path, fixed)) {
    std::cerr << "kairon-expand: " << *problem << '\n';
    ++totals.unwritten;
    return text;
  }
  for (const std::string& line : lines) std::cerr << line << '\n';
  return fixed;
}

}  // namespace

int check(const CheckOptions& options) {
  Totals totals;
  std::ostream& out = options.format == MessageFormat::Json ? std::cout : std::cerr;
  for (const InputPath& input : input_paths(options.paths)) {
    const bool from_stdin = input.path == "-";
    const std::string name = from_stdin ? options.stdin_name : input.path;
    Read read = input.problem.empty() ? read_input(input.path) : Read{std::nullopt, input.problem};
    if (!read.text) {
      render_message(out, options.format, "cannot read " + name + ": " + read.problem);
      ++totals.unread;
      continue;
    }
    ++totals.files;
    std::string text = std::move(*read.text);
    if (options.fix && !from_stdin) text = fix_file(input.path, std::move(text), totals);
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
