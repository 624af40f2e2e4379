//===- mod.hpp - The public format item model -------------------*- C++ -*-===//
//
// Public item model, module `public`: the validated format description as
// the generated code builds it. An item is a literal (owned bytes), a
// component, a compound (a list of items), an optional (exactly one item) or
// a first (a list of alternatives). An item owns everything below it, and
// writing it as code consumes it.
//
// Namespaces: `kairon_macros::format_description::public_model` for this
// module, `public_model::component` and `public_model::modifier` for its two
// submodules.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "box.hpp"
#include "format_description/public/component.hpp"
#include "format_description/public/modifier.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description::public_model {

class OwnedFormatItem {
 public:
  // Literal text: bytes, not necessarily UTF-8.
  struct Literal {
    std::string bytes;
  };
  using Component = public_model::component::Component;
  // The items in order; may be empty.
  struct Compound {
    std::vector<OwnedFormatItem> items;
  };
  // Exactly one item.
  struct Optional {
    Box<OwnedFormatItem> item;
  };
  // The alternatives in order; may be empty.
  struct First {
    std::vector<OwnedFormatItem> items;
  };
  using Value = std::variant<Literal, Component, Compound, Optional, First>;

  [[nodiscard]] static OwnedFormatItem literal(std::string bytes);
  [[nodiscard]] static OwnedFormatItem component(Component value);
  [[nodiscard]] static OwnedFormatItem compound(std::vector<OwnedFormatItem> items);
  [[nodiscard]] static OwnedFormatItem optional(OwnedFormatItem item);
  [[nodiscard]] static OwnedFormatItem first(std::vector<OwnedFormatItem> items);

  [[nodiscard]] const Value& value() const noexcept { return value_; }

  // Structural equality, for tests: same cases, same bytes, same records.
  friend bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b);
  friend void append_to(OwnedFormatItem item, TokenStream& stream);

 private:
  explicit OwnedFormatItem(Value value) : value_(std::move(value)) {}

  Value value_;
};

// The item as an expression building the runtime's
// `::kairon::format_description::BorrowedFormatItem`; nested items are
// written depth first, so the recursion is as deep as the nesting.
void append_to(OwnedFormatItem item, TokenStream& stream);

}  // namespace kairon_macros::format_description::public_model
