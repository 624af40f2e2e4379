//===- scopes.hpp - The modules, blocks and names of one file ---*- C++ -*-===//
//
// What `check` needs of Rust's name resolution to tell this crate's macros
// from others: the modules and blocks of one file, what each imports
// (`use`, `extern crate`), the modules it declares and the `macro_rules!`
// it defines, and what the path of an invocation comes to.
//
// Names resolve as rustc resolves them, as far as one file shows:
//
//  - an import counts throughout its module or block, wherever the `use`
//    stands; a block sees the names around it up to its module;
//  - an explicit import comes before a glob import; a `macro_rules!` name
//    defined above the invocation, in its block or around it, before both;
//  - a path starts from `crate` (the file's root), `self` (the module),
//    `super` (the module around it), a name in scope (an imported or
//    declared module) or an extern crate (`kairon_macros`, or the name
//    `extern crate kairon_macros as km;` gives it), and goes through the
//    modules and re-exports the file declares (`crate::kdate!` after
//    `pub use kairon_macros::date as kdate;`, `dt::date!` after
//    `mod dt { pub use kairon_macros::*; }`);
//  - a bare name found nowhere is one of the macros brought in by a
//    `#[macro_use]` elsewhere when it is one of their names;
//  - a name declared more than once in a scope (each under a `cfg` of its
//    own) is ours when one of its declarations makes it so: some build
//    compiles that one.
//
// What one file cannot show is not ours: a path through a module whose
// items are in another file (`mod dt;`) or above the file's root
// (`super::` there), or through another crate. A glob import from those
// may bring in any name, so a bare name under it is not taken for ours
// either, save `use super::*;` at the file's root: what the parent module
// brings in is unknown, and a bare macro name under it stays one of ours.
//
// The tree is built by one scan of the file, which resolves each
// invocation as it meets it. A declaration that comes after a resolution
// that looked for its name (`date!` above `use other::date;`) makes
// `changed_after_use()` true: the scan then runs again on the finished
// tree, `freeze()`d, where every name is known wherever it stands.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "lexer.hpp"
#include "lib.hpp"

namespace kairon_expand {

// The macro of that name (`date`, ..., `format_description`).
[[nodiscard]] std::optional<kairon_macros::Macro> macro_named(std::string_view name);

// A path as written: its segments (`r#` taken off) and whether it starts
// with `::`. One longer than `kLongestPath` names nothing of this crate's.
inline constexpr std::size_t kLongestPath = 64;
struct Path {
  std::vector<std::string_view> segments;
  bool global = false;
};

// A name as a path's segment: a raw identifier without its `r#`.
[[nodiscard]] inline std::string_view unraw(std::string_view name) {
  return name.substr(0, 2) == "r#" ? name.substr(2) : name;
}

class Scopes {
 public:
  Scopes();
  ~Scopes();
  Scopes(const Scopes&) = delete;
  Scopes& operator=(const Scopes&) = delete;

  // The scan: a module `mod name {` or a block `{` opened at byte
  // `offset`, closed at its `}`. After `freeze()` each is the one the
  // first scan opened at that offset, and nothing is declared any more.
  void open_module(std::uint32_t offset, std::string_view name);
  void open_block(std::uint32_t offset);
  void close();

  // Declarations in the innermost module or block (their names are views
  // into the file's text, which outlives the scopes).
  // A `use` declaration: the tokens of `lexer` between `use` and `;`.
  void add_use(const kairon_text_host::Lexer& lexer,
               const std::vector<kairon_text_host::Token>& tokens);
  // `extern crate crate as alias;` (`alias` empty without `as`), with
  // `#[macro_use]` or not; only this crate's counts.
  void add_extern_crate(std::string_view crate, std::string_view alias, bool macro_use);
  // `mod name;`: a module whose items are in another file.
  void add_external_module(std::string_view name);
  // `macro_rules! name`: seen by bare names below it in this scope and the
  // scopes inside it.
  void add_macro_rules(std::string_view name);
  // `#![cfg(any())]` inside the innermost module: it is not compiled.
  void remove_innermost_module();

  // The macro of this crate that the path of an invocation in the
  // innermost scope names, if any.
  [[nodiscard]] std::optional<kairon_macros::Macro> resolve(const Path& path);

  // Whether something was declared where an earlier resolution looked for
  // its name, which might then have gone another way.
  [[nodiscard]] bool changed_after_use() const noexcept { return changed_after_use_; }
  // The tree is complete: a new scan finds each scope where the first one
  // left it.
  void freeze();

 private:
  struct Declarations;
  struct Node;
  struct Found;
  struct Lookup;
  struct Resolved;
  using NodeId = std::uint32_t;

  [[nodiscard]] NodeId innermost() const noexcept { return open_.back().node; }
  [[nodiscard]] Declarations& declaring();
  void opened(std::uint32_t offset, bool module, std::string_view name);
  void declared(NodeId node, std::string_view name);
  void add_use_tree(const kairon_text_host::Lexer& lexer,
                    const std::vector<kairon_text_host::Token>& tokens, std::size_t at,
                    std::size_t end, Path prefix);
  void add_use_leaf(Path path, std::string_view alias, bool glob);

  [[nodiscard]] NodeId module_of(NodeId node) const;
  [[nodiscard]] Found parent_of(NodeId module) const;
  [[nodiscard]] std::optional<Found> in_node(NodeId id, const Path& path, std::size_t at,
                                             bool types, bool by_path, Lookup& lookup);
  [[nodiscard]] std::optional<Found> through_globs(NodeId id, const Path& path, std::size_t at,
                                                   bool types, Lookup& lookup);
  [[nodiscard]] std::optional<Found> lexical(NodeId from, const Path& path, bool types,
                                             Lookup& lookup);
  [[nodiscard]] Found extern_crate(std::string_view name);
  [[nodiscard]] Found path_target(NodeId from, const Path& path, bool types, Lookup& lookup);
  [[nodiscard]] Found rest(const Found& found, const Path& path, std::size_t at, bool types,
                           Lookup& lookup);
  [[nodiscard]] Found import_target(NodeId from, const Path& path, bool types, Lookup& lookup);
  [[nodiscard]] std::optional<kairon_macros::Macro> resolve_bare(const Path& path);
  [[nodiscard]] std::optional<kairon_macros::Macro> resolve_path(const Path& path);

  std::vector<Node> nodes_;
  // The scopes open around the scan, innermost last, and how many
  // `macro_rules!` names were defined when each opened.
  struct Open {
    NodeId node;
    std::size_t macro_rules;
  };
  std::vector<Open> open_;
  // `macro_rules!` names above the scan, in the scopes open around it.
  std::vector<std::string_view> macro_rules_;
  // Names `extern crate kairon_macros as ...;` gives the crate, anywhere in
  // the file.
  std::set<std::string_view> crate_names_;
  bool macro_use_ = false;
  // Names looked up as extern crates, and whether a bare name fell back to
  // the names `#[macro_use]` brings in: declarations that would change
  // those.
  std::uint64_t crates_looked_up_ = 0;
  bool prelude_looked_up_ = false;
  bool frozen_ = false;
  bool changed_after_use_ = false;
  // Counts the declarations, for the paths resolved lately.
  std::uint64_t generation_ = 0;
  std::vector<Resolved> resolved_;
  std::size_t next_resolved_ = 0;
};

}  // namespace kairon_expand
