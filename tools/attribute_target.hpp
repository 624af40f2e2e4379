//===- attribute_target.hpp - Where an attribute's code ends ----*- C++ -*-===//
//
// An outer attribute stands on the item, statement, field, element or
// match arm written after it; an inner one (`#![...]`) on the rest of the
// module or block it opens. `AttributeTarget` is told the tokens after the
// attribute one at a time and says where that code ends, from the shape
// of Rust's grammar alone (`...` any tokens, a group as one):
//
//   item      := head ( 'fn' | 'struct' | 'enum' | 'union' | 'trait' | 'impl' | 'mod'
//                | 'type' | 'macro_rules' ) ... ( ';' | '{' ... '}' )  -- not inside `<...>`
//   statement := head ( 'if' ... '{}' ( 'else' ... '{}' )*
//                | ( 'match' | 'while' | 'for' | 'loop' | 'unsafe' | 'async' | 'const'
//                  | label ':' )? ... '{}'
//                | path '!' '{}' | ... ';' )
//   field     := head ident ( ':' ... )? ','       -- in a struct expression's braces
//   element   := head ... ','                      -- in `(...)`, `[...]`, a definition
//   arm       := head ... '=>' ( '{}' ','? | ... ',' )
//   head      := ( attribute | doc-comment )* ( 'pub' group? )? qualifier*
//
// Each may also end where the group around it closes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexer.hpp"

namespace kairon_expand {

class AttributeTarget {
 public:
  // What the group the attribute stands in holds.
  enum class Context : std::uint8_t {
    Items,     // items and statements: a file, module, block, `impl` or `trait` body
    List,      // expressions (or a struct expression's fields), apart by commas
    TypeList,  // fields, variants or parameters, whose types may hold `<A, B>`
    Arms,      // the arms of a `match`
    Rest,      // the rest of the group (an inner attribute)
  };
  // Where a token stands.
  enum class Step : std::uint8_t {
    Inside,  // in the code
    Last,    // the code's last token
    After,   // after the code, which ended before it
  };

  explicit AttributeTarget(Context context) noexcept : context_(context) {}

  [[nodiscard]] Step next(const kairon_text_host::Token& token, std::string_view text) noexcept;

  // Whether the code was a field of a struct expression (`a: x,`, `a,`),
  // in braces taken for a block: the group holds fields.
  [[nodiscard]] bool was_field() const noexcept { return was_field_; }

 private:
  enum class Mode : std::uint8_t {
    Head,        // attributes, visibility and qualifiers
    Name,        // an identifier first: a field, or the start of a statement
    PathColon,   // that identifier, then a `:` joint to the next mark
    Semicolon,   // up to `;`
    Item,        // up to `;` or its braces
    Block,       // up to its first braces
    AfterIf,     // after the braces of an `if`: an `else` goes on
    Element,     // up to `,`
    Arm,         // up to `,`, or `=>` and braces
    ArmBody,     // right after `=>`
    AfterBlock,  // after an arm's braces: a `,` is its last
    Rest,
  };

  [[nodiscard]] Step head(const kairon_text_host::Token& token, std::string_view text) noexcept;
  [[nodiscard]] Step at_level(const kairon_text_host::Token& token, std::string_view text) noexcept;
  void opened(const kairon_text_host::Token& token) noexcept;
  [[nodiscard]] Step closed() noexcept;
  void angle(const kairon_text_host::Token& token) noexcept;

  Context context_;
  Mode mode_ = Mode::Head;
  // How deep inside groups of its own the code is, and the delimiter of
  // the one open at its level.
  std::size_t depth_ = 0;
  char group_ = 0;
  // The group at its level is the braces of `path! {...}`.
  bool macro_braces_ = false;
  // `<` open at its level, in types.
  std::size_t angles_ = 0;
  bool qualified_ = false;  // `pub`, `unsafe`, `const`, ... seen
  bool after_pub_ = false;
  bool is_if_ = false;
  bool path_only_ = false;  // nothing but a path so far
  bool bang_ = false;       // that path, then `!`
  bool was_field_ = false;
  kairon_text_host::Token previous_{};
  kairon_text_host::Token before_previous_{};
};

}  // namespace kairon_expand
