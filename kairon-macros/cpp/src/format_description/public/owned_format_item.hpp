//===- owned_format_item.hpp - The public format item model -----*- C++ -*-===//
//
// Public item model, module `public`: the validated format description as
// the generated code builds it. An `OwnedFormatItem` is a literal (owned
// bytes), a component, a compound (a list of items), an optional (exactly
// one item) or a first (a list of alternatives). An item owns everything
// below it. It is a tagged union: `kind()` says which case it holds, and
// `as_literal()` and its siblings give that case, or null for the others.
//
// Namespaces: `kairon_macros::format_description::public_model` for this
// module, `public_model::component` and `public_model::modifier` for its two
// submodules.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "format_description/public/component.hpp"
#include "host/owned.hpp"
#include "host/string.hpp"
#include "host/string_view.hpp"
#include "host/token.hpp"
#include "host/vec.hpp"

namespace kairon_macros::format_description::public_model {

class OwnedFormatItem {
 public:
  enum class Kind : std::uint8_t { Literal, Component, Compound, Optional, First };

  // Literal text: bytes, not necessarily UTF-8, copied here from the
  // decoded string and from here into the code.
  struct Literal {
    String bytes;
  };
  using Component = public_model::component::Component;
  // The items in order; may be empty.
  struct Compound {
    Vec<OwnedFormatItem> items;
  };
  // Exactly one item; null only once moved from.
  struct Optional {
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

  OwnedFormatItem(OwnedFormatItem&& other) noexcept;
  OwnedFormatItem& operator=(OwnedFormatItem&& other) noexcept;
  OwnedFormatItem(const OwnedFormatItem&) = delete;
  OwnedFormatItem& operator=(const OwnedFormatItem&) = delete;
  ~OwnedFormatItem();

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] const Literal* as_literal() const noexcept {
    return kind_ == Kind::Literal ? &literal_ : nullptr;
  }
  [[nodiscard]] const Component* as_component() const noexcept {
    return kind_ == Kind::Component ? &component_ : nullptr;
  }
  [[nodiscard]] const Compound* as_compound() const noexcept {
    return kind_ == Kind::Compound ? &compound_ : nullptr;
  }
  [[nodiscard]] const Optional* as_optional() const noexcept {
    return kind_ == Kind::Optional ? &optional_ : nullptr;
  }
  [[nodiscard]] const First* as_first() const noexcept {
    return kind_ == Kind::First ? &first_ : nullptr;
  }

 private:
  explicit OwnedFormatItem(Kind kind) noexcept : kind_(kind) {}
  // Moves the case `other` holds into this item's storage, which holds none.
  void take(OwnedFormatItem& other) noexcept;
  // Ends the life of the case this item holds.
  void destroy() noexcept;

  Kind kind_;
  union {
    Literal literal_;
    Component component_;
    Compound compound_;
    Optional optional_;
    First first_;
  };
};

// The item as an expression building the runtime's
// `::kairon::format_description::BorrowedFormatItem`; nested items are
// written depth first, so the recursion is as deep as the nesting.
void append_to(const OwnedFormatItem& item, TokenStream& stream);

}  // namespace kairon_macros::format_description::public_model
