//===- scopes.cpp - The modules, blocks and names of one file -------------===//
//
// A node is a module or a block; a block's node is kept only while it is
// open, unless something is declared in it or in a scope inside it.
// Lookups record, per node, the names they asked for (a mask of their bits
// first, then the names); a later declaration of such a name in that node
// is what `changed_after_use()` reports.
//
//===----------------------------------------------------------------------===//
#include "scopes.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "macro_ids.h"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_text_host::Lexer;
using kairon_text_host::Token;
using kairon_text_host::TokenKind;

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

constexpr std::string_view kCrate = "kairon_macros";

// Imports through longer chains than this are taken for another crate's.
constexpr std::size_t kDeepestLookup = 64;

// Crates whose globs bring in none of the macros' names.
[[nodiscard]] bool is_standard_crate(std::string_view name) {
  return name == "std" || name == "core" || name == "alloc";
}

// The bit of a name in a mask of names looked up (FNV-1a).
[[nodiscard]] std::uint64_t name_bit(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return std::uint64_t{1} << (hash % 64);
}

// What a name or path comes to, in the macros' namespace or in that of
// modules and crates (`types`).
enum class Kind : std::uint8_t {
  None,     // nothing of that name
  Other,    // something, not this crate's macro
  Maybe,    // perhaps something: a glob import from what the file cannot show
  Outside,  // the module above the file's root
  Crate,    // kairon_macros
  Module,
  Ours,
};

// Of two candidates from glob imports, the one that counts.
[[nodiscard]] int rank(Kind kind) {
  switch (kind) {
    case Kind::Ours: return 4;
    case Kind::Crate:
    case Kind::Module: return 3;
    case Kind::Other: return 2;
    case Kind::Maybe: return 1;
    default: return 0;
  }
}

}  // namespace

std::optional<Macro> macro_named(std::string_view name) {
  name = unraw(name);  // `r#date!(...)` is `date!`
  for (const MacroName& each : kMacroNames) {
    if (each.name == name) return each.macro;
  }
  return std::nullopt;
}

// What a module or block declares.
struct Scopes::Declarations {
  // Explicit imports: the name each brings in, and its path.
  std::multimap<std::string_view, Path> imports;
  std::vector<Path> globs;
  // Modules declared here, by name (one name may be given to several,
  // each under a `cfg` of its own).
  std::multimap<std::string_view, std::uint32_t> modules;
  // `macro_rules!` names, for paths into the module (`self::name!`).
  std::set<std::string_view> macro_rules;
};

struct Scopes::Node {
  // Where its `{` stands (the file's root: 0).
  std::uint32_t offset = 0;
  NodeId parent = 0;
  bool module = false;
  // `mod name;`: its items are in another file.
  bool external = false;
  // Configured out by `#![cfg(any())]` inside it.
  bool removed = false;
  // The names looked up here: their bits, then (past the bits) the names.
  std::uint64_t looked_up = 0;
  std::set<std::string_view> names_looked_up;
  std::unique_ptr<Declarations> declarations;

  void look_up(std::string_view name) {
    looked_up |= name_bit(name);
    names_looked_up.insert(name);
  }
  [[nodiscard]] bool was_looked_up(std::string_view name) const {
    return (looked_up & name_bit(name)) != 0 && names_looked_up.count(name) > 0;
  }
};

struct Scopes::Found {
  Kind kind = Kind::None;
  NodeId module = 0;
  Macro macro{};
};

// The lookups under way, against imports that name each other.
struct Scopes::Lookup {
  struct Step {
    NodeId node;
    bool types;
    std::string_view name;
  };
  std::array<Step, kDeepestLookup> active;
  std::size_t depth = 0;

  [[nodiscard]] bool enter(NodeId node, std::string_view name, bool types) {
    if (depth == active.size()) return false;
    for (std::size_t i = 0; i < depth; ++i) {
      const Step& step = active[i];
      if (step.node == node && step.types == types && step.name == name) return false;
    }
    active[depth++] = {node, types, name};
    return true;
  }
  void leave() { --depth; }
};

// A path resolved lately from one scope, while nothing has been declared
// since.
struct Scopes::Resolved {
  NodeId node = 0;
  std::uint32_t offset = 0;
  std::uint64_t generation = 0;
  Path path;
  std::optional<Macro> macro;
};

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

Scopes::NodeId Scopes::module_of(NodeId node) const {
  while (!nodes_[node].module) node = nodes_[node].parent;
  return node;
}

Scopes::Found Scopes::parent_of(NodeId module) const {
  if (module == 0) return {Kind::Outside};
  return {Kind::Module, module_of(nodes_[module].parent)};
}

// A path's segment `at` looked up in one node, and the rest of the path
// from what it names; nothing when the node has nothing of that name.
// Explicit imports and (for `types`) modules come first, then (through a
// path) `macro_rules!` names, then globs. Where several are declared
// (under `cfg`s of their own), what some build makes of the path counts.
std::optional<Scopes::Found> Scopes::in_node(NodeId id, const Path& path, std::size_t at,
                                             bool types, bool by_path, Lookup& lookup) {
  const std::string_view name = path.segments[at];
  const bool here_types = at + 1 < path.segments.size() || types;
  if (!frozen_) nodes_[id].look_up(name);
  if (nodes_[id].external) return Found{Kind::Maybe};
  if (!nodes_[id].declarations || !lookup.enter(id, name, here_types)) return std::nullopt;
  const Declarations& declarations = *nodes_[id].declarations;
  std::optional<Found> best;
  auto consider = [&](const Found& found) {
    if (!best || rank(found.kind) > rank(best->kind)) best = found;
  };
  for (auto [it, end] = declarations.imports.equal_range(name); it != end; ++it) {
    const Found target = import_target(id, it->second, here_types, lookup);
    if (target.kind != Kind::None) consider(rest(target, path, at + 1, types, lookup));
  }
  if (here_types) {
    for (auto [it, end] = declarations.modules.equal_range(name); it != end; ++it) {
      if (!nodes_[it->second].removed) {
        consider(rest({Kind::Module, it->second}, path, at + 1, types, lookup));
      }
    }
  } else if (by_path && declarations.macro_rules.count(name) > 0) {
    consider({Kind::Other});
  }
  if (!best) best = through_globs(id, path, at, types, lookup);
  lookup.leave();
  return best;
}

std::optional<Scopes::Found> Scopes::through_globs(NodeId id, const Path& path, std::size_t at,
                                                   bool types, Lookup& lookup) {
  std::optional<Found> best;
  const bool last = at + 1 == path.segments.size();
  // Lookups declare nothing: the globs stay where they are.
  for (const Path& glob : nodes_[id].declarations->globs) {
    const Found from = path_target(id, glob, true, lookup);
    std::optional<Found> found;
    switch (from.kind) {
      case Kind::Crate:
        if (last && !types) {
          if (const auto macro = macro_named(path.segments[at]))
            found = Found{Kind::Ours, 0, *macro};
        }
        break;
      case Kind::Module: found = in_node(from.module, path, at, types, true, lookup); break;
      // Into the file, but to no module or crate (`use self::Enum::*;`):
      // no macros. `use super::*;` at the file's root: the names a
      // `#[macro_use]` brings stay as they are.
      case Kind::None:
      case Kind::Outside: break;
      default: found = Found{Kind::Maybe}; break;
    }
    if (found && (!best || rank(found->kind) > rank(best->kind))) best = found;
  }
  return best;
}

// A path whose first segment is a name: that name in the scope the path
// stands in and those around it up to its module, then among the extern
// crates (unless the path is one name of a macro).
std::optional<Scopes::Found> Scopes::lexical(NodeId from, const Path& path, bool types,
                                             Lookup& lookup) {
  for (NodeId id = from;; id = nodes_[id].parent) {
    if (auto found = in_node(id, path, 0, types, false, lookup)) return found;
    if (nodes_[id].module) break;
  }
  if (path.segments.size() == 1 && !types) return std::nullopt;
  return rest(extern_crate(path.segments[0]), path, 1, types, lookup);
}

Scopes::Found Scopes::extern_crate(std::string_view name) {
  if (!frozen_) crates_looked_up_ |= name_bit(name);
  return {name == kCrate || crate_names_.count(name) > 0 ? Kind::Crate : Kind::Other};
}

// What `path` names, from the scope `from`.
Scopes::Found Scopes::path_target(NodeId from, const Path& path, bool types, Lookup& lookup) {
  const std::vector<std::string_view>& segments = path.segments;
  if (segments.empty()) return {};
  if (path.global) return rest(extern_crate(segments[0]), path, 1, types, lookup);
  if (segments[0] == "crate") return rest({Kind::Module, 0}, path, 1, types, lookup);
  if (segments[0] == "self") return rest({Kind::Module, module_of(from)}, path, 1, types, lookup);
  if (segments[0] == "super") return rest(parent_of(module_of(from)), path, 1, types, lookup);
  return lexical(from, path, types, lookup).value_or(Found{});
}

// The path from its segment `at` on, in what the segment before named.
Scopes::Found Scopes::rest(const Found& found, const Path& path, std::size_t at, bool types,
                           Lookup& lookup) {
  const std::vector<std::string_view>& segments = path.segments;
  if (at >= segments.size()) return found;
  switch (found.kind) {
    case Kind::Module: {
      // `super` follows only `self` or `super` at the path's start.
      const bool at_start = std::all_of(segments.begin(), segments.begin() + at, [](auto segment) {
        return segment == "self" || segment == "super";
      });
      if (segments[at] == "super" && at_start) {
        return rest(parent_of(found.module), path, at + 1, types, lookup);
      }
      if (segments[at] == "super" || segments[at] == "self") return {};
      return in_node(found.module, path, at, types, true, lookup).value_or(Found{});
    }
    // The crate holds the five macros and nothing else.
    case Kind::Crate:
      if (const auto macro = macro_named(segments.back()); macro && !types) {
        return {Kind::Ours, 0, *macro};
      }
      return {};
    case Kind::None: return {};
    default: return {Kind::Other};
  }
}

// What an import's path names in one namespace: nothing when it names
// something of the other only.
Scopes::Found Scopes::import_target(NodeId from, const Path& path, bool types, Lookup& lookup) {
  const Found found = path_target(from, path, types, lookup);
  switch (found.kind) {
    case Kind::Ours: return types ? Found{} : found;
    case Kind::Crate:
    case Kind::Module: return types ? found : Found{};
    case Kind::None:
      // Not in this namespace; an import that names nothing anywhere is
      // taken for another crate's (the compiler reports it).
      if (types) return {};
      switch (path_target(from, path, true, lookup).kind) {
        case Kind::Crate:
        case Kind::Module: return {};
        default: return {Kind::Other};
      }
    case Kind::Outside: return {Kind::Other};
    default: return found;
  }
}

std::optional<Macro> Scopes::resolve(const Path& path) {
  const bool bare = !path.global && path.segments.size() == 1;
  if (bare &&
      std::find(macro_rules_.begin(), macro_rules_.end(), path.segments[0]) != macro_rules_.end()) {
    return std::nullopt;
  }
  // The same path from the same scope, with nothing declared since, comes
  // to the same (and has looked up the same names).
  const NodeId node = innermost();
  for (const Resolved& each : resolved_) {
    if (each.node == node && each.offset == nodes_[node].offset && each.generation == generation_ &&
        each.path.global == path.global && each.path.segments == path.segments) {
      return each.macro;
    }
  }
  Resolved& entry = resolved_[next_resolved_++ % resolved_.size()];
  entry.node = node;
  entry.offset = nodes_[node].offset;
  entry.generation = generation_;
  entry.path = path;
  entry.macro = bare ? resolve_bare(path) : resolve_path(path);
  return entry.macro;
}

std::optional<Macro> Scopes::resolve_path(const Path& path) {
  Lookup lookup;
  const Found found = path_target(innermost(), path, false, lookup);
  return found.kind == Kind::Ours ? std::optional<Macro>(found.macro) : std::nullopt;
}

std::optional<Macro> Scopes::resolve_bare(const Path& path) {
  Lookup lookup;
  const std::optional<Found> found = lexical(innermost(), path, false, lookup);
  // Found nowhere: brought in by a `#[macro_use]` elsewhere, if at all.
  if (!found) return macro_named(path.segments[0]);
  switch (found->kind) {
    case Kind::Ours: return found->macro;
    case Kind::Maybe:
      if (macro_use_) return macro_named(path.segments[0]);
      if (!frozen_) prelude_looked_up_ = true;
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace kairon_expand
