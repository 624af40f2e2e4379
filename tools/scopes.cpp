//===- scopes.cpp - The modules, blocks and names of one file -------------===//
//
// A node is a module or a block; a block's node is kept only while it is
// open, unless something is declared in it or in a scope inside it.
// Lookups record, per node, the names they asked for (a mask of their bits
// first, then the names); a later declaration of such a name in that node
// is what `changed_after_use()` reports. Here the tree is built as the scan
// meets what the file declares; what a path names is looked up in
// scope_lookup.cpp.
//
//===----------------------------------------------------------------------===//
#include "scopes.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "macro_ids.h"
#include "scope_tree.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;
using scope_tree::kCrate;
using scope_tree::name_bit;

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

// Crates whose globs bring in none of the macros' names.
[[nodiscard]] bool is_standard_crate(std::string_view name) {
  return name == "std" || name == "core" || name == "alloc";
}

}  // namespace

std::optional<Macro> macro_named(std::string_view name) {
  name = unraw(name);  // `r#date!(...)` is `date!`
  for (const MacroName& each : kMacroNames) {
    if (each.name == name) return each.macro;
  }
  return std::nullopt;
}

Scopes::Scopes() : resolved_(8) {
  nodes_.emplace_back().module = true;
  open_.push_back({0, 0});
}

Scopes::~Scopes() = default;

void Scopes::opened(std::uint32_t offset, bool module, std::string_view name) {
  if (frozen_) {
    // The first scan's node at that offset; a block without one declared
    // nothing.
    const auto found =
        std::lower_bound(nodes_.begin() + 1, nodes_.end(), offset,
                         [](const Node& node, std::uint32_t at) { return node.offset < at; });
    const bool known = found != nodes_.end() && found->offset == offset && !found->external;
    open_.push_back(
        {known ? static_cast<NodeId>(found - nodes_.begin()) : innermost(), macro_rules_.size()});
    return;
  }
  const NodeId parent = innermost();
  const auto id = static_cast<NodeId>(nodes_.size());
  if (module) {
    declaring().modules.emplace(name, id);
    declared(parent, name);
  }
  Node& node = nodes_.emplace_back();
  node.offset = offset;
  node.parent = parent;
  node.module = module;
  open_.push_back({id, macro_rules_.size()});
}

void Scopes::open_module(std::uint32_t offset, std::string_view name) {
  opened(offset, true, unraw(name));
}
void Scopes::open_block(std::uint32_t offset) { opened(offset, false, {}); }

void Scopes::close() {
  if (open_.size() <= 1) return;
  const Open closing = open_.back();
  open_.pop_back();
  macro_rules_.resize(closing.macro_rules);
  // A block that declared nothing, with nothing kept inside it, is done.
  if (!frozen_ && closing.node + 1 == nodes_.size() && !nodes_.back().module &&
      !nodes_.back().declarations) {
    nodes_.pop_back();
  }
}

Scopes::Declarations& Scopes::declaring() {
  Node& node = nodes_[innermost()];
  if (!node.declarations) node.declarations = std::make_unique<Declarations>();
  return *node.declarations;
}

void Scopes::declared(NodeId node, std::string_view name) {
  ++generation_;
  if (nodes_[node].was_looked_up(name)) changed_after_use_ = true;
}

void Scopes::add_use(const Lexer& lexer, const std::vector<Token>& tokens) {
  if (!frozen_) add_use_tree(lexer, tokens, 0, tokens.size(), {});
}

// use-tree := '::'? ( segment '::' )* ( segment ( 'as' name )? | '*' | '{' use-tree,* '}' )
// `tokens[at..end)` is one tree; `prefix` the path of the groups around it.
void Scopes::add_use_tree(const Lexer& lexer, const std::vector<Token>& tokens, std::size_t at,
                          std::size_t end, Path prefix) {
  auto is = [&](std::size_t i, char ch) {
    return i < end && tokens[i].kind == TokenKind::Punct && tokens[i].ch == ch;
  };
  auto path_sep = [&](std::size_t i) { return is(i, ':') && is(i + 1, ':'); };
  if (path_sep(at)) {
    at += 2;
    if (prefix.segments.empty()) prefix.global = true;
  }
  while (at < end && tokens[at].kind == TokenKind::Ident) {
    const std::string_view segment = unraw(lexer.text(tokens[at]));
    // `a::{self}` names `a` itself.
    if (segment != "self" || prefix.segments.empty()) prefix.segments.push_back(segment);
    ++at;
    if (!path_sep(at)) break;
    at += 2;
  }
  if (is(at, '*')) return add_use_leaf(std::move(prefix), {}, true);
  if (at < end && tokens[at].kind == TokenKind::Open && tokens[at].ch == '{') {
    // The subtrees, split at the commas of this group.
    std::size_t depth = 0;
    std::size_t start = at + 1;
    for (std::size_t i = at + 1; i < end; ++i) {
      const Token& token = tokens[i];
      if (token.kind == TokenKind::Open) ++depth;
      if (token.kind == TokenKind::Close && depth-- == 0) {
        if (i > start) add_use_tree(lexer, tokens, start, i, prefix);
        return;
      }
      if (depth == 0 && is(i, ',')) {
        if (i > start) add_use_tree(lexer, tokens, start, i, prefix);
        start = i + 1;
      }
    }
    return;
  }
  std::string_view alias;
  if (at + 1 < end && tokens[at].kind == TokenKind::Ident && lexer.text(tokens[at]) == "as") {
    alias = unraw(lexer.text(tokens[at + 1]));
  }
  add_use_leaf(std::move(prefix), alias, false);
}

void Scopes::add_use_leaf(Path path, std::string_view alias, bool glob) {
  if (path.segments.empty()) return;
  const std::string_view name = alias.empty() ? path.segments.back() : alias;
  // A path too long for any crate: another crate's, as far as the file shows.
  if (path.segments.size() > kLongestPath) path = Path{{"(a long path)"}, true};
  if (glob) {
    if (is_standard_crate(path.segments[0])) return;
    declaring().globs.push_back(std::move(path));
    ++generation_;
    if (nodes_[innermost()].looked_up != 0) changed_after_use_ = true;
    return;
  }
  if (name == "_" || name == "self" || name == "super" || name == "crate") return;
  declaring().imports.emplace(name, std::move(path));
  declared(innermost(), name);
}

void Scopes::add_extern_crate(std::string_view crate, std::string_view alias, bool macro_use) {
  if (frozen_ || unraw(crate) != kCrate) return;
  ++generation_;
  alias = unraw(alias);
  if (!alias.empty() && alias != "_" && crate_names_.insert(alias).second &&
      (crates_looked_up_ & name_bit(alias)) != 0) {
    changed_after_use_ = true;
  }
  if (macro_use && !macro_use_) {
    macro_use_ = true;
    if (prelude_looked_up_) changed_after_use_ = true;
  }
}

void Scopes::add_external_module(std::string_view name) {
  if (frozen_) return;
  name = unraw(name);
  const NodeId parent = innermost();
  const auto id = static_cast<NodeId>(nodes_.size());
  declaring().modules.emplace(name, id);
  declared(parent, name);
  Node& node = nodes_.emplace_back();
  // After every scope opened so far, so that the nodes stay in the order
  // of their offsets; an external module opens none.
  node.offset = nodes_[nodes_.size() - 2].offset;
  node.parent = parent;
  node.module = true;
  node.external = true;
}

void Scopes::add_macro_rules(std::string_view name) {
  name = unraw(name);
  macro_rules_.push_back(name);
  if (frozen_) return;
  // A bare name above it was not this one's: no second scan for it.
  declaring().macro_rules.insert(name);
  ++generation_;
}

void Scopes::remove_innermost_module() {
  if (frozen_) return;
  Node& node = nodes_[innermost()];
  if (node.module && innermost() != 0) node.removed = true;
  ++generation_;
}

void Scopes::freeze() {
  frozen_ = true;
  changed_after_use_ = false;
  open_.assign(1, {0, 0});
  macro_rules_.clear();
}

}  // namespace kairon_expand
