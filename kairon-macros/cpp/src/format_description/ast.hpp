//===- format_description/ast.hpp - Format description syntax tree -*- C++ -*-===//
//
// The syntax tree of a format description and its parser. The tree keeps
// the shape of the text only: literal text, bracketed components with their
// `key:value` modifiers, and the compound forms `[optional [...]]` and
// `[first [...] [...]]`, whose bracketed parts are nested descriptions.
// Which names, keys and values exist is decided by `format_item`, against
// the table of `vocabulary.hpp`.
//
// The parser reads one token of look-ahead and never backtracks. The top
// level is lazy, one item per request; nested descriptions are read eagerly.
// At most 255 brackets are open at once, so the recursion is bounded
// whatever the input.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "adt/expected.hpp"
#include "adt/static_text.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "format_description/base.hpp"
#include "format_description/lexer.hpp"

namespace kairon_macros::format_description::ast {

using Bytes = Spanned<StringView>;

// The keywords, `optional` and `first`, matched exactly.
inline constexpr StringView kOptional = "optional";
inline constexpr StringView kFirst = "first";

// Whether `name` is a keyword written in another case (`Optional`,
// `FIRST`), which is read as a component name.
[[nodiscard]] bool is_keyword_in_other_case(StringView name) noexcept;

class Item;

// `[` items `]` whitespace?
struct NestedFormatDescription {
  [[no_unique_address]] Unused<Location> opening_bracket;
  Vec<Item> items;
  [[no_unique_address]] Unused<Location> closing_bracket;
};

// whitespace key `:` value
struct Modifier {
  Bytes key;
  [[no_unique_address]] Unused<Location> colon;
  Bytes value;
};

// An item: a tagged union of its five kinds. `kind()` says which it
// holds; `as_literal()` and its siblings give that kind, or null.
class Item {
 public:
  struct LiteralText {
    Bytes value;
  };
  // Version 1: `[[`, the text `[`.
  struct EscapedBracket {
    [[no_unique_address]] Unused<Location> first;
    [[no_unique_address]] Unused<Location> second;
  };
  struct ComponentForm {
    [[no_unique_address]] Unused<Location> opening_bracket;
    Bytes name;
    Vec<Modifier> modifiers;
    [[no_unique_address]] Unused<Location> closing_bracket;
  };
  struct OptionalForm {
    Location opening_bracket;
    [[no_unique_address]] Unused<Bytes> keyword;
    NestedFormatDescription nested_format_description;
    Location closing_bracket;
  };
  struct FirstForm {
    Location opening_bracket;
    [[no_unique_address]] Unused<Bytes> keyword;
    Vec<NestedFormatDescription> nested_format_descriptions;
    Location closing_bracket;
  };
  enum class Kind : std::uint8_t { Literal, EscapedBracket, Component, Optional, First };

  Item(LiteralText value) noexcept : kind_(Kind::Literal), literal_(value) {}  // NOLINT: implicit
  Item(EscapedBracket value) noexcept  // NOLINT: implicit by design
      : kind_(Kind::EscapedBracket), escaped_bracket_(value) {}
  Item(ComponentForm value) noexcept  // NOLINT: implicit by design
      : kind_(Kind::Component), component_(std::move(value)) {}
  Item(OptionalForm value) noexcept  // NOLINT: implicit by design
      : kind_(Kind::Optional), optional_(std::move(value)) {}
  Item(FirstForm value) noexcept  // NOLINT: implicit by design
      : kind_(Kind::First), first_(std::move(value)) {}
  Item(Item&& other) noexcept { take(other); }
  Item& operator=(Item&& other) noexcept {
    if (this != &other) {
      destroy();
      take(other);
    }
    return *this;
  }
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  // Most items destroyed are moved-from ones, of a kind with nothing to
  // destroy: those cost a comparison, not a call.
  ~Item() {
    if (kind_ != Kind::Literal && kind_ != Kind::EscapedBracket) destroy();
  }

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] const LiteralText* as_literal() const noexcept {
    return kind_ == Kind::Literal ? &literal_ : nullptr;
  }
  [[nodiscard]] const EscapedBracket* as_escaped_bracket() const noexcept {
    return kind_ == Kind::EscapedBracket ? &escaped_bracket_ : nullptr;
  }
  [[nodiscard]] const ComponentForm* as_component() const noexcept {
    return kind_ == Kind::Component ? &component_ : nullptr;
  }
  [[nodiscard]] const OptionalForm* as_optional() const noexcept {
    return kind_ == Kind::Optional ? &optional_ : nullptr;
  }
  [[nodiscard]] const FirstForm* as_first() const noexcept {
    return kind_ == Kind::First ? &first_ : nullptr;
  }
  // The same, to take the item's parts.
  [[nodiscard]] OptionalForm* as_optional() noexcept {
    return kind_ == Kind::Optional ? &optional_ : nullptr;
  }
  [[nodiscard]] FirstForm* as_first() noexcept { return kind_ == Kind::First ? &first_ : nullptr; }

 private:
  // Moves the kind `other` holds into this item's storage, which holds
  // none, and leaves `other` an escaped bracket, which holds nothing to
  // destroy. A moved-from `Vec` owns no memory, so the moved-from kind's
  // life ends by the reuse of its storage, without a destructor call; the
  // items move a few times on their way out of the parser, and each would
  // otherwise pay for freeing nothing. Inline, like `destroy`, so that a
  // move of an item whose kind is known where it is made costs only that
  // kind's move.
  void take(Item& other) noexcept {
    kind_ = other.kind_;
    switch (kind_) {
      case Kind::Literal: ::new (static_cast<void*>(&literal_)) LiteralText(other.literal_); return;
      case Kind::EscapedBracket:
        ::new (static_cast<void*>(&escaped_bracket_)) EscapedBracket(other.escaped_bracket_);
        return;
      case Kind::Component:
        ::new (static_cast<void*>(&component_)) ComponentForm(std::move(other.component_));
        break;
      case Kind::Optional:
        ::new (static_cast<void*>(&optional_)) OptionalForm(std::move(other.optional_));
        break;
      case Kind::First:
        ::new (static_cast<void*>(&first_)) FirstForm(std::move(other.first_));
        break;
    }
    other.kind_ = Kind::EscapedBracket;
    ::new (static_cast<void*>(&other.escaped_bracket_)) EscapedBracket{};
  }
  // Ends the life of the kind this item holds.
  void destroy() noexcept {
    switch (kind_) {
      case Kind::Literal:
      case Kind::EscapedBracket: return;
      case Kind::Component: component_.~ComponentForm(); return;
      case Kind::Optional: optional_.~OptionalForm(); return;
      case Kind::First: first_.~FirstForm(); return;
    }
  }

  Kind kind_;
  union {
    LiteralText literal_;
    EscapedBracket escaped_bracket_;
    ComponentForm component_;
    OptionalForm optional_;
    FirstForm first_;
  };
};

// One result of the parser: an item or the first error met while reading it.
using ParseResult = Expected<Item, DescriptionError>;

// The message of a literal token inside a nested description, which the
// lexer gives when a version-1 escaped pair `[[` opens one.
inline constexpr StaticText kNestedLiteral = "unexpected literal in a nested format description";

// Where the item reader stands.
enum class Level : std::uint8_t { TopLevel, Nested };

// The parser over a borrowed token stream, of the stream's version.
class Parser {
 public:
  explicit Parser(lexer::Lexed& lexed) noexcept : lexed_(lexed) {}

  // `parse_inner`: the next item of the top level or of the nested
  // description being read; nothing at its end.
  [[nodiscard]] Optional<ParseResult> parse_inner(Level level);

  // The rest of a bracketed item whose opening bracket was just taken.
  [[nodiscard]] ParseResult parse_component(Location opening_bracket);

  // One nested description; `last_location` is the byte before the place
  // where it must begin, used only for its error.
  [[nodiscard]] Expected<NestedFormatDescription, DescriptionError> parse_nested(
      Location last_location);

 private:
  [[nodiscard]] ParseResult parse_optional(Location opening_bracket, Bytes name);
  [[nodiscard]] ParseResult parse_first(Location opening_bracket, Bytes name);
  [[nodiscard]] ParseResult parse_plain_component(Location opening_bracket, Bytes name);

  lexer::Lexed& lexed_;
  // Brackets taken by the calls of `parse_component` and `parse_nested`
  // that are running: the depth of the recursion.
  std::uint32_t open_brackets_ = 0;
};

// The lazy top level: each `next` reads one whole item.
class TopLevelItems {
 public:
  explicit TopLevelItems(lexer::Lexed& lexed) noexcept : lexed_(lexed), parser_(lexed) {}

  // The next item or error, or nothing at the end; nothing after an error.
  [[nodiscard]] Optional<ParseResult> next();

 private:
  lexer::Lexed& lexed_;
  Parser parser_;
  bool done_ = false;
};

// The items of the description `lexed` holds, read lazily.
[[nodiscard]] TopLevelItems parse(lexer::Lexed& lexed);

}  // namespace kairon_macros::format_description::ast
