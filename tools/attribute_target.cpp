//===- attribute_target.cpp - Where an attribute's code ends --------------===//
//
// Groups inside the code are counted, not looked into; at its own level
// each token moves the mode on, the grammar in attribute_target.hpp.
//
//===----------------------------------------------------------------------===//
#include "attribute_target.hpp"

namespace kairon_expand {

using kairon_text_host::Token;
using kairon_text_host::TokenKind;
using Step = AttributeTarget::Step;

namespace {

[[nodiscard]] bool is_punct(const Token& token, char ch) {
  // The kind is tested as well because an opening token keeps its delimiter in `ch` too.
  return token.kind == TokenKind::Punct && token.ch == ch;
}

// Items that end at `;` or at their braces.
[[nodiscard]] bool is_item_keyword(std::string_view word) {
  return word == "fn" || word == "struct" || word == "enum" || word == "union" || word == "trait" ||
         word == "impl" || word == "mod" || word == "type" || word == "macro_rules";
}

// Statements that end at their first braces.
[[nodiscard]] bool is_block_keyword(std::string_view word) {
  // `if` is left out because `head` must also note that an `else` may follow its braces.
  return word == "match" || word == "while" || word == "for" || word == "loop";
}

// Words before an item's keyword or a block's braces.
[[nodiscard]] bool is_qualifier(std::string_view word) {
  // A qualifier does not settle the mode, the token after it does: `const fn` becomes an item,
  // `const {` a block, and `const X` runs to its `;`.
  return word == "unsafe" || word == "async" || word == "const" || word == "extern" ||
         word == "default" || word == "safe" || word == "auto" || word == "move";
}

}  // namespace

// Serves one attribute: tokens must come in order, and no state is reset once `Last` or `After` is
// returned. `After` means the token itself is not part of the code, as with whatever follows `if a
// {}` other than `else`.
Step AttributeTarget::next(const Token& token, std::string_view text) noexcept {
  if (depth_ > 0) {
    if (token.kind == TokenKind::Open) ++depth_;
    // `depth_` drops only on a closing token, since the test before it short-circuits. For
    // `(a[0])` it goes 1, 2, 1, 0, and only the last step reaches `closed`.
    if (token.kind != TokenKind::Close || --depth_ > 0) return Step::Inside;
    // Tokens inside the group were never recorded, so the two remembered tokens become its opening
    // and closing delimiters. A `#` before the group therefore can't make a second group look like
    // an attribute.
    before_previous_ = previous_;
    previous_ = token;
    return closed();
  }
  if (token.kind == TokenKind::Close) return Step::After;  // the group around ends
  Step step = Step::Inside;
  if (mode_ == Mode::AfterIf) {
    if (token.kind != TokenKind::Ident || text != "else") return Step::After;
    // `is_if_` stays set, so `else if b {}` comes back to `AfterIf` when its braces close.
    mode_ = Mode::Block;
  } else if (mode_ == Mode::AfterBlock) {
    return is_punct(token, ',') ? Step::Last : Step::After;
  } else if (token.kind == TokenKind::Open) {
    opened(token);
  } else {
    step = mode_ == Mode::Head ? head(token, text) : at_level(token, text);
  }
  // Recorded only after the handlers have run: they rely on `previous_` being the token before
  // this one.
  before_previous_ = previous_;
  previous_ = token;
  return step;
}

// Runs until the first token that decides the mode. Where that token may itself end the code, it
// is handed on to `at_level` in the new mode.
Step AttributeTarget::head(const Token& token, std::string_view text) noexcept {
  after_pub_ = false;
  if (token.kind == TokenKind::OuterDoc || token.kind == TokenKind::InnerDoc ||
      is_punct(token, '#')) {
    return Step::Inside;
  }
  if (context_ == Context::Rest) {
    mode_ = Mode::Rest;
    return Step::Inside;
  }
  if (context_ != Context::Items) {
    mode_ = context_ == Context::Arms ? Mode::Arm : Mode::Element;
    return at_level(token, text);
  }
  if (token.kind == TokenKind::Lifetime) return Step::Inside;  // a label
  if (is_punct(token, ':') && previous_.kind == TokenKind::Lifetime) return Step::Inside;
  if (token.kind == TokenKind::Ident) {
    if (text == "pub") {
      qualified_ = true;
      after_pub_ = true;
    } else if (text == "if") {
      mode_ = Mode::Block;
      is_if_ = true;
    } else if (is_block_keyword(text)) {
      mode_ = Mode::Block;
    } else if (is_item_keyword(text)) {
      mode_ = Mode::Item;
    } else if (is_qualifier(text)) {
      qualified_ = true;
    } else {
      // After a qualifier the identifier can't be a struct expression's field, so `const X: u8 =
      // 1;` skips `Name`, where its `:` would be read as a field's.
      mode_ = qualified_ ? Mode::Semicolon : Mode::Name;
      path_only_ = true;
    }
    return Step::Inside;
  }
  if (token.kind == TokenKind::Literal && qualified_) return Step::Inside;  // `extern "C"`
  mode_ = Mode::Semicolon;
  path_only_ = is_punct(token, ':');  // a path from `::`
  return at_level(token, text);
}

Step AttributeTarget::at_level(const Token& token, std::string_view text) noexcept {
  switch (mode_) {
    case Mode::Name:
      if (is_punct(token, ',')) {
        was_field_ = true;
        return Step::Last;
      }
      if (is_punct(token, ':')) {
        // A joint `:` is still undecided: `a::b` is a path, while `a:-1` is a field whose value
        // starts with a mark.
        if (token.joint) {
          mode_ = Mode::PathColon;
        } else {
          was_field_ = true;
          mode_ = Mode::Element;
        }
        return Step::Inside;
      }
      // Neither `,` nor `:` follows, so this is a statement. The token is handled again because it
      // may be the closing `;` or the `!` of a macro call.
      mode_ = Mode::Semicolon;
      return at_level(token, text);
    case Mode::PathColon:
      if (is_punct(token, ':')) {
        mode_ = Mode::Semicolon;
        return Step::Inside;
      }
      was_field_ = true;
      mode_ = Mode::Element;
      return at_level(token, text);
    case Mode::Semicolon:
      if (is_punct(token, ';')) return Step::Last;
      // Must be computed before `path_only_` is updated, as `!` itself ends the path. In `a != b`
      // the `!` sets `bang_` and the `=` clears it again.
      bang_ = path_only_ && is_punct(token, '!');
      path_only_ = path_only_ && (token.kind == TokenKind::Ident || is_punct(token, ':'));
      return Step::Inside;
    case Mode::Item:
      if (is_punct(token, ';')) return Step::Last;
      angle(token);
      return Step::Inside;
    case Mode::Block: return is_punct(token, ';') ? Step::Last : Step::Inside;
    case Mode::Element:
      // In a type list the comma within `Map<A, B>` is passed over, and the one after `>` ends the
      // element.
      if (is_punct(token, ',') && angles_ == 0) return Step::Last;
      angle(token);
      return Step::Inside;
    case Mode::Arm:
      if (is_punct(token, ',')) return Step::Last;
      if (is_punct(token, '>') && is_punct(previous_, '=') && previous_.joint) {
        mode_ = Mode::ArmBody;
      }
      return Step::Inside;
    // A body that doesn't start with braces runs to its comma, so this token is judged as part of
    // the arm.
    case Mode::ArmBody: mode_ = Mode::Arm; return at_level(token, text);
    default: return Step::Inside;
  }
}

// Called before the opening token is recorded, so `previous_` is still what stands in front of the
// group.
void AttributeTarget::opened(const Token& token) noexcept {
  depth_ = 1;
  group_ = token.ch;
  switch (mode_) {
    case Mode::Head:
      if (is_punct(previous_, '#') ||
          (is_punct(previous_, '!') && is_punct(before_previous_, '#')) ||
          (after_pub_ && token.ch == '(')) {
        // Another attribute, or `pub(crate)`: the head goes on after it.
      } else if (context_ == Context::Rest) {
        mode_ = Mode::Rest;
      } else if (context_ != Context::Items) {
        mode_ = context_ == Context::Arms ? Mode::Arm : Mode::Element;
      } else {
        // A block (`{`, `unsafe {`, `const {`), or an expression.
        mode_ = token.ch == '{' ? Mode::Block : Mode::Semicolon;
      }
      after_pub_ = false;
      break;
    case Mode::Name:
    case Mode::PathColon: mode_ = Mode::Semicolon; break;
    case Mode::Semicolon:
      // Set afresh for each group at this level: `m! {}` ends at its brace, whereas `m!()` and the
      // struct expression `S {}` go on to a `;`.
      macro_braces_ = bang_ && token.ch == '{';
      path_only_ = bang_ = false;
      break;
    case Mode::ArmBody:
      if (token.ch != '{') mode_ = Mode::Arm;
      break;
    default: break;
  }
}

Step AttributeTarget::closed() noexcept {
  const bool braces = group_ == '{';
  switch (mode_) {
    case Mode::Block:
      // Parentheses or brackets in the condition, as in `while f(x) {}`, are not the body.
      if (!braces) return Step::Inside;
      if (!is_if_) return Step::Last;
      mode_ = Mode::AfterIf;
      return Step::Inside;
    // Braces within angle brackets are a const argument: in `impl A<{ N }> {}` the first pair
    // closes with `angles_` at 1, the second at 0.
    case Mode::Item: return braces && angles_ == 0 ? Step::Last : Step::Inside;
    case Mode::Semicolon: return macro_braces_ ? Step::Last : Step::Inside;
    case Mode::ArmBody: mode_ = Mode::AfterBlock; return Step::Inside;
    default: return Step::Inside;
  }
}

// `<` and `>` around generic arguments: in an item's head, in a list of
// types, after `::` in an expression. Not `->` nor `=>`.
void AttributeTarget::angle(const Token& token) noexcept {
  if (is_punct(token, '<')) {
    // Elsewhere a bare `<` is taken as a comparison, so in a list `a < b,` still ends at its
    // comma.
    if (mode_ == Mode::Item || context_ == Context::TypeList ||
        (is_punct(previous_, ':') && is_punct(before_previous_, ':'))) {
      ++angles_;
    }
  } else if (is_punct(token, '>') && angles_ > 0 &&
             !((is_punct(previous_, '-') || is_punct(previous_, '=')) && previous_.joint)) {
    // The `angles_ > 0` test keeps the unsigned count from wrapping on a `>` that closes nothing,
    // such as a comparison.
    --angles_;
  }
}

}  // namespace kairon_expand
