//===- scope_lookup.cpp - What a path names in the scopes of a file -------===//
//
// A path is looked up from the scope it stands in, as rustc resolves it:
// its first segment in that scope and those around it up to the module,
// then among the extern crates; each further segment in what the one
// before named. Every lookup records in each node the names it asked for,
// which a later declaration there turns into `changed_after_use()`.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <utility>

#include "scope_tree.hpp"
#include "scopes.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using scope_tree::kCrate;
using scope_tree::Kind;
using scope_tree::name_bit;

namespace {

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
