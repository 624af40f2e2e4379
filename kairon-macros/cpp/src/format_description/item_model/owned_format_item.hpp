//===- item_model/owned_format_item.hpp - The runtime's items ---*- C++ -*-===//
//
// The item model: the validated format description as the runtime's items
// that the generated code builds. An `OwnedFormatItem` is a literal (owned
// bytes), a component, a compound (a list of items), an optional (exactly
// one item) or a first (a list of alternatives). An item owns everything
// below it. It is a tagged union: `kind()` says which case it holds, and
// `as_literal()` and its siblings give that case, or null for the others.
//
// Namespaces: `kairon_macros::format_description::item_model` for the
// items, `item_model::component` for their components and
// `item_model::modifier` (beside the core) for the typed records.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "adt/owned.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "format_description/item_model/component.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description::item_model {

class OwnedFormatItem {
 public:
  enum class Kind : std::uint8_t { Literal, Component, Compound, Optional, First };

  // Literal text: bytes, not necessarily UTF-8, copied here from the
  // decoded string and from here into the code. Most literals of a
  // description are a separator or two, so a few bytes are kept in place
  // and only longer texts take a block of the heap.
  class LiteralBytes {
   public:
    explicit LiteralBytes(StringView bytes);
    LiteralBytes(LiteralBytes&& other) noexcept : size_(other.size_) {
      if (size_ <= kInPlace) {
        std::memcpy(in_place_, other.in_place_, size_);
      } else {
        heap_ = other.heap_;
        other.size_ = 0;
      }
    }
    LiteralBytes(const LiteralBytes&) = delete;
    LiteralBytes& operator=(const LiteralBytes&) = delete;
    LiteralBytes& operator=(LiteralBytes&&) = delete;
    ~LiteralBytes() {
      if (size_ > kInPlace) ::operator delete(heap_);
    }

    [[nodiscard]] StringView bytes() const noexcept {
      return {size_ <= kInPlace ? in_place_ : heap_, size_};
    }

   private:
    static constexpr std::size_t kInPlace = 16;
    std::size_t size_;
    union {
      char in_place_[kInPlace];
      char* heap_;
    };
  };
  using Component = item_model::component::Component;
  // The items in order; may be empty.
  struct Compound {
    Vec<OwnedFormatItem> items;
  };
  // Exactly one item; null only once moved from.
  struct OptionalItem {
    Owned<OwnedFormatItem> item;
  };
  // The alternatives in order; may be empty.
  struct First {
    Vec<OwnedFormatItem> items;
  };

  [[nodiscard]] static OwnedFormatItem literal(StringView bytes);
  [[nodiscard]] static OwnedFormatItem component(Component value);
  [[nodiscard]] static OwnedFormatItem compound(Vec<OwnedFormatItem> items);
  [[nodiscard]] static OwnedFormatItem optional(OwnedFormatItem item);
  [[nodiscard]] static OwnedFormatItem first(Vec<OwnedFormatItem> items);

  OwnedFormatItem(OwnedFormatItem&& other) noexcept { take(other); }
  OwnedFormatItem& operator=(OwnedFormatItem&& other) noexcept {
    if (this != &other) {
      destroy();
      take(other);
    }
    return *this;
  }
  OwnedFormatItem(const OwnedFormatItem&) = delete;
  OwnedFormatItem& operator=(const OwnedFormatItem&) = delete;
  // Literals and components, most of the items of a description, cost a
  // comparison or two to destroy, not a call.
  ~OwnedFormatItem() {
    if (kind_ == Kind::Literal) {
      literal_.~LiteralBytes();
    } else if (kind_ != Kind::Component) {
      destroy();
    }
  }

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] const LiteralBytes* as_literal() const noexcept {
    return kind_ == Kind::Literal ? &literal_ : nullptr;
  }
  [[nodiscard]] const Component* as_component() const noexcept {
    return kind_ == Kind::Component ? &component_ : nullptr;
  }
  [[nodiscard]] const Compound* as_compound() const noexcept {
    return kind_ == Kind::Compound ? &compound_ : nullptr;
  }
  [[nodiscard]] const OptionalItem* as_optional() const noexcept {
    return kind_ == Kind::Optional ? &optional_ : nullptr;
  }
  [[nodiscard]] const First* as_first() const noexcept {
    return kind_ == Kind::First ? &first_ : nullptr;
  }

 private:
  explicit OwnedFormatItem(Kind kind) noexcept : kind_(kind) {}
  // Moves the case `other` holds into this item's storage, which holds
  // none; `other` keeps its case, moved from (an optional then holds no
  // item, and writing it is a broken invariant). Inline, like `destroy`, so that a
  // move of an item whose case is known where it is made costs only that
  // case's move.
  void take(OwnedFormatItem& other) noexcept {
    kind_ = other.kind_;
    switch (kind_) {
      case Kind::Literal:
        ::new (static_cast<void*>(&literal_)) LiteralBytes(std::move(other.literal_));
        return;
      case Kind::Component:
        ::new (static_cast<void*>(&component_)) Component(other.component_);
        return;
      case Kind::Compound:
        ::new (static_cast<void*>(&compound_)) Compound{std::move(other.compound_)};
        return;
      case Kind::Optional:
        ::new (static_cast<void*>(&optional_)) OptionalItem{std::move(other.optional_)};
        return;
      case Kind::First: ::new (static_cast<void*>(&first_)) First{std::move(other.first_)}; return;
    }
  }
  // Ends the life of the case this item holds.
  void destroy() noexcept {
    switch (kind_) {
      case Kind::Literal: literal_.~LiteralBytes(); return;
      case Kind::Component: return;
      case Kind::Compound: compound_.~Compound(); return;
      case Kind::Optional: optional_.~OptionalItem(); return;
      case Kind::First: first_.~First(); return;
    }
  }

  Kind kind_;
  union {
    LiteralBytes literal_;
    Component component_;
    Compound compound_;
    OptionalItem optional_;
    First first_;
  };
};

// The item as an expression building the runtime's
// `::kairon::format_description::BorrowedFormatItem`; nested items are
// written depth first, so the recursion is as deep as the nesting.
void append_to(const OwnedFormatItem& item, TokenStream& stream);

}  // namespace kairon_macros::format_description::item_model
