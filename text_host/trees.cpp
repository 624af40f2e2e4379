//===- trees.cpp - Rust token text into token trees -----------------------===//
//
// The tokens of the one lexer (lexer.hpp) made into what `proc_macro` gives
// a macro:
//
//  - identifiers and keywords, raw ones (`r#version`) with their prefix;
//  - punctuation marks one character each, joint or alone as lexed;
//  - a lifetime `'a` as a joint `'` followed by the identifier `a`;
//  - literals with their text exactly as written, suffix included;
//  - groups in parentheses, braces and brackets, each with the host text
//    `proc_macro` renders for it (white space between tokens kept where
//    rustc's printer keeps it);
//  - a doc comment as the attribute rustc makes of it, `#[doc = "..."]`.
//
// Every tree gets its own span handle, recorded in the `SourceMap` with its
// byte range. Nesting costs an entry of a stack: a group's text is written
// once, into one buffer, as its tokens come, and a group inside it is a
// piece of that buffer. For a macro run (`lex_macro_input`) a group is
// handed over as its text alone, as the compiler hands it (the macros never
// open a group), so the trees take no more than the text; `lex` also
// writes every group's trees, which takes a second pass over the tokens for
// the group texts to be known where each group opens.
//
//===----------------------------------------------------------------------===//
#include <string>
#include <vector>

#include "escapes.hpp"
#include "host/wire.hpp"
#include "lexer.hpp"
#include "text_host.hpp"
#include "unicode.hpp"

namespace kairon_text_host {

using kairon_macros::Delimiter;
using kairon_macros::Literal;
using kairon_macros::Spacing;

namespace {

// What the group printer needs to know of a tree next to another.
struct TreeShape {
  enum class Kind : std::uint8_t { Ident, Punct, Literal, Group };
  Kind kind = Kind::Literal;
  // The mark of a punctuation mark.
  char ch = 0;
  Delimiter delimiter = Delimiter::None;
  // An identifier that is a keyword (or `_`), which keeps its space before
  // a parenthesis.
  bool reserved = false;
};

[[nodiscard]] bool is_reserved(std::string_view word) {
  static constexpr std::string_view kReserved[] = {
      "as",       "break",  "const",   "continue", "crate", "else",  "enum",
      "extern",   "false",  "for",     "if",       "impl",  "in",    "let",
      "loop",     "match",  "mod",     "move",     "mut",   "ref",   "return",
      "self",     "static", "struct",  "super",    "trait", "true",  "type",
      "unsafe",   "use",    "where",   "while",    "async", "await", "dyn",
      "abstract", "become", "box",     "do",       "final", "macro", "override",
      "priv",     "typeof", "unsized", "virtual",  "yield", "try",   "_"};
  for (const std::string_view k : kReserved) {
    if (word == k) return true;
  }
  return false;
}

[[nodiscard]] TreeShape punct_shape(char ch) {
  return {TreeShape::Kind::Punct, ch, Delimiter::None, false};
}

// Whether rustc's printer puts a space between two trees written apart:
// none in `x.y`, `$x`, `x,` `x;` `x.`, a call `f(..)` and `#[..]`.
[[nodiscard]] bool space_between(const TreeShape& first, const TreeShape& second) {
  using Kind = TreeShape::Kind;
  const bool first_is_punct = first.kind == Kind::Punct;
  const bool second_is_punct = second.kind == Kind::Punct;
  if (first_is_punct && first.ch == '.' && !second_is_punct) return false;
  if (first_is_punct && first.ch == '$' && second.kind == Kind::Ident) return false;
  if (!first_is_punct && second_is_punct &&
      (second.ch == ',' || second.ch == ';' || second.ch == '.'))
    return false;
  if (first.kind == Kind::Ident && second.kind == Kind::Group &&
      second.delimiter == Delimiter::Parenthesis)
    return first.reserved;
  if (first_is_punct && first.ch == '#' && second.kind == Kind::Group &&
      second.delimiter == Delimiter::Bracket)
    return false;
  return true;
}

// A doc comment's text as the string literal rustc hands a macro: each
// character as `char::escape_debug` writes it (quotes, backslashes and
// control characters escaped).
void append_doc_literal(std::string& literal, std::string_view text) {
  literal += '"';
  append_debug_escaped(literal, text, true);
  literal += '"';
}

// The text of a doc comment token, without its marks.
[[nodiscard]] std::string_view doc_text(std::string_view comment) {
  if (comment[1] == '/') {
    std::string_view text = comment.substr(3);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  }
  return comment.substr(3, comment.size() - 5);
}

[[nodiscard]] Delimiter delimiter_of(char open) {
  return open == '(' ? Delimiter::Parenthesis : open == '[' ? Delimiter::Bracket : Delimiter::Brace;
}

[[nodiscard]] char closing(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

// Where the trees go: `Shape` only renders group texts; `Macro` writes the
// top-level trees, a group as its text; `Full` writes every tree.
enum class Mode : std::uint8_t { Shape, Macro, Full };

// Each group's own text (a brace group's content padded by a space) from
// the first pass, in the order the groups open.
struct GroupTexts {
  std::vector<std::string> texts;
};

class TreeBuilder {
 public:
  TreeBuilder(std::string_view source, std::size_t begin, std::size_t end, Mode mode,
              SourceMap* map, TokenStream* out, const GroupTexts* texts, GroupTexts* record)
      : lexer_(source, begin, end),
        source_(source),
        mode_(mode),
        map_(map),
        out_(out),
        texts_(texts),
        record_(record) {}

  // False when the text does not lex; `error()` says why.
  [[nodiscard]] bool run();
  [[nodiscard]] const LexError& error() const { return error_; }

 private:
  struct Level {
    char close = 0;
    Delimiter delimiter = Delimiter::None;
    std::uint32_t open_offset = 0;
    // Where the group's text starts in `text_`.
    std::size_t text_start = 0;
    // The group's span, given where it opens.
    Span span = Span::host_default();
    // The first-pass index of the group's text.
    std::size_t index = 0;
    TreeShape last;
    bool has_trees = false;
    // White space or a comment after the opening delimiter, and after the
    // last tree.
    bool open_spaced = false;
    bool last_spaced = false;
  };

  [[nodiscard]] bool fail(std::string message, std::size_t offset) {
    error_ = LexError{std::move(message), Position{}, offset, offset};
    return false;
  }
  [[nodiscard]] bool writes() const {
    return mode_ == Mode::Full || (mode_ == Mode::Macro && levels_.empty());
  }
  [[nodiscard]] Span span(std::size_t begin, std::size_t end) {
    if (map_ == nullptr || !writes()) return Span::host_default();
    return map_->add({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
  }
  // Trivia met before the next token: it follows the last tree.
  void spaced() {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    (level.has_trees ? level.last_spaced : level.open_spaced) = true;
  }
  // A tree starts in the innermost group: the space before it, if any.
  void begin_tree(const TreeShape& shape, std::string_view text) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.has_trees) {
      if (level.last_spaced && space_between(level.last, shape)) text_ += ' ';
    } else if (level.delimiter == Delimiter::Brace && level.open_spaced) {
      text_ += ' ';
    }
    text_ += text;
    level.last = shape;
    level.has_trees = true;
    level.last_spaced = false;
  }

  // An identifier as rustc's lexer hands it on: in NFC.
  void ident(std::string_view written, std::size_t begin, std::size_t end) {
    const std::string name = nfc_identifier(written);
    begin_tree({TreeShape::Kind::Ident, 0, Delimiter::None, is_reserved(name)}, name);
    const Span s = span(begin, end);
    if (writes()) out_->push_ident(name, s);
  }
  void punct(char ch, Spacing spacing, std::size_t begin, std::size_t end) {
    begin_tree(punct_shape(ch), std::string_view(&ch, 1));
    const Span s = span(begin, end);
    if (writes()) out_->push_punct(ch, spacing, s);
  }
  void literal(std::string_view text, std::size_t begin, std::size_t end) {
    begin_tree({}, text);
    const Span s = span(begin, end);
    if (writes()) out_->push_literal(Literal::from_source(text, s));
  }
  [[nodiscard]] bool doc_comment(const Token& token);
  [[nodiscard]] bool open(const Token& token);
  [[nodiscard]] bool close(const Token& token);

  Lexer lexer_;
  std::string_view source_;
  Mode mode_;
  SourceMap* map_;
  TokenStream* out_;
  const GroupTexts* texts_;
  GroupTexts* record_;
  std::vector<Level> levels_;
  // The text of the groups open, the outermost's from its start.
  std::string text_;
  std::size_t groups_ = 0;
  LexError error_;
};

bool TreeBuilder::run() {
  while (true) {
    const Token token = lexer_.next();
    if (token.spaced) spaced();
    switch (token.kind) {
      case TokenKind::End:
        if (!levels_.empty()) {
          const Level& level = levels_.back();
          const char open = level.close == ')' ? '(' : level.close == ']' ? '[' : '{';
          return fail("unclosed delimiter: `" + std::string(1, open) + "`", level.open_offset);
        }
        return true;
      case TokenKind::Error: error_ = lexer_.error(); return false;
      case TokenKind::Ident: ident(lexer_.text(token), token.begin, token.end); break;
      case TokenKind::Punct:
        punct(token.ch, token.joint ? Spacing::Joint : Spacing::Alone, token.begin, token.end);
        break;
      case TokenKind::Literal: literal(lexer_.text(token), token.begin, token.end); break;
      case TokenKind::Lifetime:
        // Both trees on the whole lifetime, as rustc spans them.
        punct('\'', Spacing::Joint, token.begin, token.end);
        ident(lexer_.text(token).substr(1), token.begin, token.end);
        break;
      case TokenKind::OuterDoc:
      case TokenKind::InnerDoc:
        if (!doc_comment(token)) return false;
        break;
      case TokenKind::Open:
        if (!open(token)) return false;
        break;
      case TokenKind::Close:
        if (!close(token)) return false;
        break;
    }
  }
}

// doc-comment := ( '///' | '//!' ) line | ( '/**' | '/*!' ) block '*/'
// It is the attribute `#[doc = "text"]` (`#![...]` for an inner one, both
// marks alone), all of its tokens on the comment's span, as rustc hands it
// to a macro.
bool TreeBuilder::doc_comment(const Token& token) {
  const std::size_t begin = token.begin;
  const std::size_t end = token.end;
  punct('#', Spacing::Alone, begin, end);
  if (token.kind == TokenKind::InnerDoc) punct('!', Spacing::Alone, begin, end);
  std::string text = "[doc = ";
  append_doc_literal(text, doc_text(lexer_.text(token)));
  text += ']';
  const std::string_view literal_text = std::string_view(text).substr(7, text.size() - 8);
  begin_tree({TreeShape::Kind::Group, 0, Delimiter::Bracket, false}, text);
  if (!writes()) return true;
  TokenStream trees;
  trees.push_ident("doc", span(begin, end));
  trees.push_punct('=', Spacing::Alone, span(begin, end));
  trees.push_literal(Literal::from_source(literal_text, span(begin, end)));
  out_->push(kairon_macros::Group(Delimiter::Bracket, std::move(trees), span(begin, end), text));
  return true;
}

// group-open := '(' | '{' | '['
bool TreeBuilder::open(const Token& token) {
  // Every tree written, the core reads groups no deeper than its wire does.
  if (mode_ != Mode::Macro && levels_.size() >= kairon_macros::wire::kMaxDepth) {
    return fail("more than " + std::to_string(kairon_macros::wire::kMaxDepth) + " groups nested",
                token.begin);
  }
  const Delimiter delimiter = delimiter_of(token.ch);
  if (levels_.empty()) {
    text_.assign(1, token.ch);
  } else {
    begin_tree({TreeShape::Kind::Group, 0, delimiter, false}, std::string_view(&token.ch, 1));
  }
  Level level;
  level.close = closing(token.ch);
  level.delimiter = delimiter;
  level.open_offset = token.begin;
  level.text_start = text_.size() - 1;
  level.index = groups_++;
  if (mode_ == Mode::Shape) record_->texts.emplace_back();
  if (mode_ == Mode::Full) {
    level.span = span(token.begin, token.end);  // its end is set at the close
    out_->open_group(delimiter, level.span, texts_->texts[level.index]);
  }
  levels_.push_back(level);
  return true;
}

// group-close := ')' | '}' | ']'   (closing the innermost open group)
bool TreeBuilder::close(const Token& token) {
  if (levels_.empty()) {
    return fail("unexpected closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
  }
  if (levels_.back().close != token.ch) {
    return fail("mismatched closing delimiter: `" + std::string(1, token.ch) + "`", token.begin);
  }
  const Level level = levels_.back();
  levels_.pop_back();
  const bool padded = level.delimiter == Delimiter::Brace && level.has_trees;
  if (padded && level.open_spaced) text_ += ' ';
  text_ += token.ch;
  // The group printed itself: a brace group's content always padded.
  const std::string_view nested = std::string_view(text_).substr(level.text_start);
  std::string own;
  if (padded && !level.open_spaced) {
    own.reserve(nested.size() + 2);
    own += "{ ";
    own += nested.substr(1, nested.size() - 2);
    own += " }";
  }
  const std::string_view text = own.empty() ? nested : std::string_view(own);
  if (mode_ == Mode::Shape) {
    record_->texts[level.index] = std::string(text);
  } else if (mode_ == Mode::Full) {
    map_->set_end(level.span, token.end);
    out_->close_group();
  } else if (levels_.empty()) {
    const Span s = span(level.open_offset, token.end);
    out_->push(kairon_macros::Group(level.delimiter, TokenStream(), s, text));
  }
  return true;
}

[[nodiscard]] LexError with_position(LexError error, std::string_view source) {
  error.position = position_of(source, error.offset);
  return error;
}

}  // namespace

kairon_macros::Expected<LexedInput, LexError> lex(std::string_view source) {
  GroupTexts texts;
  TreeBuilder shapes(source, 0, source.size(), Mode::Shape, nullptr, nullptr, nullptr, &texts);
  if (!shapes.run()) return with_position(shapes.error(), source);
  LexedInput input{TokenStream(), SourceMap(source)};
  TreeBuilder trees(source, 0, source.size(), Mode::Full, &input.map, &input.stream, &texts,
                    nullptr);
  if (!trees.run()) return with_position(trees.error(), source);
  input.map.set_whole_input({0, static_cast<std::uint32_t>(source.size())});
  return input;
}

kairon_macros::Expected<LexedInput, LexError> lex_macro_input(std::string_view source,
                                                              std::size_t begin, std::size_t end) {
  end = std::min(end, source.size());
  LexedInput input{TokenStream(), SourceMap(source)};
  TreeBuilder trees(source, begin, end, Mode::Macro, &input.map, &input.stream, nullptr, nullptr);
  if (!trees.run()) return with_position(trees.error(), source);
  input.map.set_whole_input({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
  return input;
}

}  // namespace kairon_text_host
