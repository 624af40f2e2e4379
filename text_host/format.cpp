//===- format.cpp - Token streams as formatted Rust source ----------------===//
//
// An expansion laid out the way rustfmt would roughly write it, for people
// to read: a block (a brace group holding a `;`) has one statement a line,
// a bracket list whose elements are long or hold blocks has one element a
// line, everything else stays on its line with Rust's usual spacing (none
// inside a path, before `,` `;` `:` or a call's parentheses, after `&` or
// `.`). Only whitespace is chosen here: lexing the text again gives the
// same tokens.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <string>
#include <vector>

#include "core_extra/host/token_trees.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

using kairon_macros::Delimiter;
using kairon_macros::Group;
using kairon_macros::Spacing;
using kairon_macros::TokenTree;

bool is_punct(const TokenTree& tree, char ch) {
  const auto* punct = tree.as_punct();
  return punct != nullptr && *punct == ch;
}

namespace {

constexpr std::size_t kIndentWidth = 4;
// A bracket list longer than this on one line gets one element a line.
constexpr std::size_t kInlineListWidth = 60;

using Trees = std::vector<const TokenTree*>;

[[nodiscard]] bool is_punct(const TokenTree* tree, char ch) {
  return kairon_text_host::is_punct(*tree, ch);
}

[[nodiscard]] bool is_joint(const TokenTree* tree) {
  const auto* punct = tree->as_punct();
  return punct != nullptr && punct->spacing() == Spacing::Joint;
}

[[nodiscard]] bool is_call_group(const TokenTree* tree) {
  const auto* group = tree->as_group();
  return group != nullptr && group->delimiter() != Delimiter::Brace;
}

// Whether a space goes between two neighbouring trees of one line;
// `after_path_sep` tells that `prev` is the second `:` of a `::`.
[[nodiscard]] bool space_between(const TokenTree* prev, const TokenTree* next,
                                 bool after_path_sep) {
  if (is_joint(prev) || after_path_sep) return false;  // `::`, `'a`
  if (is_punct(prev, '.') || is_punct(prev, '&') || is_punct(prev, '!') || is_punct(prev, '<'))
    return false;
  if (is_punct(next, ',') || is_punct(next, ';') || is_punct(next, '.') || is_punct(next, '>'))
    return false;
  if (is_punct(next, ':') && !is_joint(next)) return false;  // `name: T`, `0: x`
  if (is_punct(next, '!') && prev->as_ident() != nullptr) return false;
  if (is_punct(next, '<') && prev->as_ident() != nullptr) return false;
  if (is_call_group(next) && prev->as_ident() != nullptr) {
    const std::string_view word = prev->as_ident()->text();
    return word == "unsafe" || word == "in" || word == "return";
  }
  // A path's leading `::` stands apart only after an operator.
  if (is_punct(next, ':') && is_joint(next))
    return !(prev->as_ident() != nullptr || prev->as_group() != nullptr);
  return true;
}

// The trees cut after each top-level `sep`; the last piece has no
// separator and may be empty (then it is dropped).
[[nodiscard]] std::vector<Trees> split_after(const Trees& trees, char sep) {
  std::vector<Trees> pieces(1);
  for (const TokenTree* tree : trees) {
    pieces.back().push_back(tree);
    if (is_punct(tree, sep)) pieces.emplace_back();
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

[[nodiscard]] bool holds_punct(const kairon_macros::TokenStream& stream, char ch) {
  for (const TokenTree& tree : kairon_macros::trees(stream)) {
    if (is_punct(&tree, ch)) return true;
  }
  return false;
}

[[nodiscard]] bool holds_brace_group(const kairon_macros::TokenStream& stream) {
  for (const TokenTree& tree : kairon_macros::trees(stream)) {
    const auto* group = tree.as_group();
    if (group == nullptr) continue;
    if (group->delimiter() == Delimiter::Brace || holds_brace_group(group->stream())) return true;
  }
  return false;
}

class Formatter {
 public:
  [[nodiscard]] std::string finish() && { return std::move(out_); }

  // The trees of `stream`, decoded and kept while the formatter points
  // into them.
  [[nodiscard]] Trees trees_of(const kairon_macros::TokenStream& stream) {
    const kairon_macros::Vec<TokenTree>& kept = kept_.emplace_back(kairon_macros::trees(stream));
    Trees trees;
    for (const TokenTree& tree : kept) trees.push_back(&tree);
    return trees;
  }

  // One line's worth of trees; groups in it may still open lines of their
  // own, indented from `indent`.
  void line(const Trees& trees, std::size_t indent) {
    const TokenTree* prev = nullptr;
    bool after_path_sep = false;
    for (const TokenTree* tree : trees) {
      if (prev != nullptr && space_between(prev, tree, after_path_sep)) out_ += ' ';
      tree_(*tree, indent);
      after_path_sep = prev != nullptr && is_joint(prev) && is_punct(prev, ':') &&
                       is_punct(tree, ':') && !is_joint(tree);
      prev = tree;
    }
  }

 private:
  void tree_(const TokenTree& tree, std::size_t indent) {
    if (const auto* group = tree.as_group()) return group_(*group, indent);
    if (const auto* literal = tree.as_literal()) {
      out_ += print(*literal);
    } else {
      out_ += print(tree);
    }
  }

  void group_(const Group& group, std::size_t indent) {
    const kairon_macros::TokenStream& inner = group.stream();
    switch (group.delimiter()) {
      case Delimiter::Parenthesis: return inline_(inner, "(", ")", indent);
      case Delimiter::None: return inline_(inner, "", "", indent);
      case Delimiter::Bracket:
        if (holds_punct(inner, ',') &&
            (holds_brace_group(inner) || print(inner).size() > kInlineListWidth))
          return lines_(split_after(trees_of(inner), ','), "[", "]", indent);
        return inline_(inner, "[", "]", indent);
      case Delimiter::Brace:
        if (inner.empty()) {
          out_ += "{}";
          return;
        }
        if (holds_punct(inner, ';')) {
          return lines_(split_after(trees_of(inner), ';'), "{", "}", indent);
        }
        return inline_(inner, "{ ", " }", indent);
    }
  }

  void inline_(const kairon_macros::TokenStream& inner, const char* open, const char* close,
               std::size_t indent) {
    out_ += open;
    line(trees_of(inner), indent);
    out_ += close;
  }

  void lines_(const std::vector<Trees>& pieces, const char* open, const char* close,
              std::size_t indent) {
    out_ += open;
    for (const Trees& piece : pieces) {
      out_ += '\n';
      out_.append(indent + kIndentWidth, ' ');
      line(piece, indent + kIndentWidth);
    }
    out_ += '\n';
    out_.append(indent, ' ');
    out_ += close;
  }

  std::string out_;
  // Every array of trees decoded; moving an array keeps its trees in place.
  std::vector<kairon_macros::Vec<TokenTree>> kept_;
};

}  // namespace

std::string format(const TokenStream& stream) {
  Formatter formatter;
  formatter.line(formatter.trees_of(stream), 0);
  return std::move(formatter).finish();
}

}  // namespace kairon_text_host
