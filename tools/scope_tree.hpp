//===- scope_tree.hpp - The nodes of the scopes of a file -------*- C++ -*-===//
//
// What the building of the scopes (scopes.cpp) and the lookups in them
// (scope_lookup.cpp) share: the nodes of the tree, what each declares, and
// what a name comes to. Included by those two files alone.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "scopes.hpp"

namespace kairon_expand {

namespace scope_tree {

inline constexpr std::string_view kCrate = "kairon_macros";

// Imports through longer chains than this are taken for another crate's.
inline constexpr std::size_t kDeepestLookup = 64;

// The bit of a name in a mask of names looked up (FNV-1a).
[[nodiscard]] inline std::uint64_t name_bit(std::string_view name) {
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

}  // namespace scope_tree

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
    looked_up |= scope_tree::name_bit(name);
    names_looked_up.insert(name);
  }
  [[nodiscard]] bool was_looked_up(std::string_view name) const {
    return (looked_up & scope_tree::name_bit(name)) != 0 && names_looked_up.count(name) > 0;
  }
};

struct Scopes::Found {
  scope_tree::Kind kind = scope_tree::Kind::None;
  NodeId module = 0;
  kairon_macros::Macro macro{};
};

// The lookups under way, against imports that name each other.
struct Scopes::Lookup {
  struct Step {
    NodeId node;
    bool types;
    std::string_view name;
  };
  std::array<Step, scope_tree::kDeepestLookup> active;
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
  std::optional<kairon_macros::Macro> macro;
};

}  // namespace kairon_expand
