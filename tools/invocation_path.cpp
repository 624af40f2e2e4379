//===- invocation_path.cpp - The path before an invocation's `!` ----------===//
#include "invocation_path.hpp"

#include <algorithm>

namespace kairon_expand {

using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

namespace {

// The path, from the run of identifiers and `:` that starts at `from`.
[[nodiscard]] bool path_in_text(const Lexer& lexer, std::size_t from, const Token& name, Path& path,
                                std::size_t& begin) {
  // How far the path has come with the last token. `a::b` runs through Segment, Colon, Separator
  // and Segment again; a token that does not fit this sequence starts the path over.
  enum class After : std::uint8_t { Nothing, Segment, Colon, Separator };
  After after = After::Nothing;
  bool too_long = false;
  Lexer run(lexer.source(), from, name.end);
  for (Token token = run.next(); token.kind != TokenKind::End; token = run.next()) {
    if (token.kind == TokenKind::Ident && after == After::Separator) {
      // Once the path is too long its further segments are dropped, so `path` stops growing
      // however long the text runs.
      too_long = too_long || path.segments.size() >= kLongestPath;
      if (!too_long) path.segments.push_back(unraw(lexer.text(token)));
      after = After::Segment;
      continue;
    }
    if (token.kind == TokenKind::Ident || !is_punct(&token, ':') || after == After::Nothing ||
        after == After::Separator) {
      // A path starts afresh: at a name, at a leading `::`, or later.
      path.segments.clear();
      path.global = token.kind != TokenKind::Ident && is_punct(&token, ':') && token.joint;
      // Only the path that ends at `name` counts, so a longer one earlier in the text must not
      // spoil the result.
      too_long = false;
      begin = token.begin;
      if (token.kind == TokenKind::Ident) path.segments.push_back(unraw(lexer.text(token)));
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

}  // namespace

bool path_before(const ScanFrame& outer, const Lexer& lexer, const Token& name, Path& path,
                 std::size_t& begin) {
  // Segments are gathered innermost first: `a::b::name` gives name, b, a until the reverse at the
  // end.
  path.segments.assign(1, unraw(lexer.text(name)));
  path.global = false;
  begin = name.begin;
  // `before(0)` is the `!` and `before(1)` the name, so each round reads the three tokens in
  // front: the second `:`, the first `:`, the segment.
  for (std::size_t back = 1;; back += 3) {
    if (outer.forgotten(back + 1) || outer.forgotten(back + 2) || outer.forgotten(back + 3)) {
      // The segments gathered so far need no clearing: the first token path_in_text reads starts
      // the path afresh.
      return path_in_text(lexer, outer.path_begin, name, path, begin);
    }
    const Token* colon = outer.before(back + 2);
    // The first colon must touch the second: `a: :b` holds no separator.
    if (!is_punct(outer.before(back + 1), ':') || !is_punct(colon, ':') || !colon->joint) break;
    const Token* segment = outer.before(back + 3);
    if (segment == nullptr || segment->kind != TokenKind::Ident) {
      begin = colon->begin;  // a leading `::`
      path.global = true;
      break;
    }
    path.segments.push_back(unraw(lexer.text(*segment)));
    begin = segment->begin;
  }
  std::reverse(path.segments.begin(), path.segments.end());
  return true;
}

// Expects the segments outermost first, as path_before leaves them; a leading `::` comes from
// `global`, not from an empty segment.
std::string rustc_path(const Path& path) {
  std::string named = path.global ? "::" : "";
  for (std::size_t i = 0; i < path.segments.size(); ++i) {
    if (i > 0) named += "::";
    named += path.segments[i];
  }
  return named;
}

}  // namespace kairon_expand
