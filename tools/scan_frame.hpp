//===- scan_frame.hpp - A group open around the scan ------------*- C++ -*-===//
//
// The scan of a file looks back at the last few tokens of the group it is
// in, never further: each group open around it keeps those and what the
// tokens before it said it holds.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "attribute_target.hpp"
#include "lexer.hpp"

namespace kairon_expand {

// A group being scanned, and what it stands for.
struct ScanFrame {
  enum class Role : std::uint8_t { Plain, Arguments, MacroBody, Matcher, Transcriber, Attribute };
  // The group the next one at this level is: `fn name(` parameters, a
  // definition's fields or variants, a `match`'s arms.
  enum class Next : std::uint8_t { Other, Parameters, Definition, Arms };
  Role role = Role::Plain;
  // What the group holds, for the code an attribute in it stands on.
  AttributeTarget::Context context = AttributeTarget::Context::Items;
  Next next = Next::Other;
  // Whether the group is a block or module of its own.
  bool scope = false;
  // MacroBody: whether the next group is an arm's matcher.
  bool expect_matcher = true;
  // Attribute: its tokens are exactly `macro_use`.
  bool macro_use = true;
  // An attribute `#[macro_use]` stands before the next item.
  bool macro_use_pending = false;
  // An attribute here would stand on code of its own: the group just
  // opened, or a `;`, a block (items), a `,` (lists, arms) or another
  // attribute came last.
  bool boundary = true;
  // Attribute: `#![...]`; its first word is `cfg` or `cfg_attr`.
  bool inner = false;
  bool cfg = false;
  // Items: the group's first token is an identifier (a struct expression's
  // braces hold `name: value` and `name,`).
  bool starts_with_name = false;
  // Where the group's text starts, after its delimiter.
  std::uint32_t begin = 0;
  // The last tokens met directly in this group (a group counts as its
  // opening delimiter), for the name before a `!` and the like.
  std::array<kairon_text_host::Token, 8> recent{};
  std::size_t count = 0;
  // Where the run of identifiers and `:` that the last token ends or
  // follows starts: the path before a `!`.
  std::uint32_t path_begin = 0;
  bool in_path = false;

  void push(const kairon_text_host::Token& token) {
    recent[count % recent.size()] = token;
    ++count;
    const bool path = token.kind == kairon_text_host::TokenKind::Ident ||
                      (token.kind == kairon_text_host::TokenKind::Punct && token.ch == ':');
    if (path && !in_path) path_begin = token.begin;
    in_path = path;
  }
  // The token `back` places before the last one (0: the last).
  [[nodiscard]] const kairon_text_host::Token* before(std::size_t back) const {
    if (back >= count || back >= recent.size()) return nullptr;
    return &recent[(count - 1 - back) % recent.size()];
  }
  // Whether that token was met but is no longer kept.
  [[nodiscard]] bool forgotten(std::size_t back) const {
    return back < count && back >= recent.size();
  }
};

// Whether `token` is there and is the punctuation mark `ch`.
[[nodiscard]] inline bool is_punct(const kairon_text_host::Token* token, char ch) {
  return token != nullptr && token->kind == kairon_text_host::TokenKind::Punct && token->ch == ch;
}

}  // namespace kairon_expand
