//===- owned_format_item.hpp - The public format item model -----*- C++ -*-===//
//
// Public item model, module `public`: the validated format description as
// the generated code builds it. An `OwnedFormatItem` is a literal (owned
// bytes), a component, a compound (a list of items), an optional (exactly
// one item) or a first (a list of alternatives). An item owns everything
// below it.
//
// Namespaces: `kairon_macros::format_description::public_model` for this
// module, `public_model::component` and `public_model::modifier` for its two
// submodules.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format_description/public/component.hpp"
#include "format_description/public/modifier.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description::public_model {

class OwnedFormatItem {
 public:
  // Literal text: bytes, not necessarily UTF-8, copied here from the
  // decoded string and from here into the code.
  struct Literal {
    std::string bytes;
  };
  using Component = public_model::component::Component;
  // The items in order; may be empty.
  struct Compound {
    std::vector<OwnedFormatItem> items;
  };
  // Exactly one item; null only once moved from.
  struct Optional {
    Owned<OwnedFormatItem> item;
  };
  // The alternatives in order; may be empty.
  struct First {
    std::vector<OwnedFormatItem> items;
  };
  using Value = std::variant<Literal, Component, Compound, Optional, First>;

  [[nodiscard]] static OwnedFormatItem literal(std::string_view bytes);
  [[nodiscard]] static OwnedFormatItem component(Component value);
  [[nodiscard]] static OwnedFormatItem compound(std::vector<OwnedFormatItem> items);
  [[nodiscard]] static OwnedFormatItem optional(OwnedFormatItem item);
  [[nodiscard]] static OwnedFormatItem first(std::vector<OwnedFormatItem> items);

  [[nodiscard]] const Value& value() const noexcept { return value_; }

  // Structural equality, for tests: same cases, same bytes, same records.
  friend bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b);

 private:
  explicit OwnedFormatItem(Value value) : value_(std::move(value)) {}

  Value value_;
};

// The item as an expression building the runtime's
// `::kairon::format_description::BorrowedFormatItem`; nested items are
// written depth first, so the recursion is as deep as the nesting.
void append_to(const OwnedFormatItem& item, TokenStream& stream);

}  // namespace kairon_macros::format_description::public_model
