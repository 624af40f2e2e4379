//===- format_description/item_model/item_equality.cpp - Items compared ---===//
#include "core_extra/format_description/item_model/item_equality.hpp"

#include "core_extra/adt/standard_types.hpp"

namespace kairon_macros::format_description::item_model {

// Compares two items by kind first, then by the payload of that kind, reaching nested items
// through their children.
bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b) {
  // The switch looks only at the kind of a, so this test is what lets each case read b through the
  // same accessor.
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case OwnedFormatItem::Kind::Literal: return a.as_literal()->bytes() == b.as_literal()->bytes();
    case OwnedFormatItem::Kind::Component: return *a.as_component() == *b.as_component();
    case OwnedFormatItem::Kind::Compound: return a.as_compound()->items == b.as_compound()->items;
    case OwnedFormatItem::Kind::Optional: {
      const auto& x = a.as_optional()->item;
      const auto& y = b.as_optional()->item;
      // Two null children are equal and one null child is not; past this line both can be
      // dereferenced.
      if (!x || !y) return !x && !y;
      return *x == *y;
    }
    case OwnedFormatItem::Kind::First: return a.as_first()->items == b.as_first()->items;
  }
  return false;
}

}  // namespace kairon_macros::format_description::item_model
