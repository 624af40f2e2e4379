//===- format_description/item_model/item_equality.hpp - Items compared --*- C++ -*-===//
//
// Structural equality of format items, for tests: same cases, same bytes,
// same components, the same items below. The macros never compare items.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "format_description/item_model/owned_format_item.hpp"

namespace kairon_macros::format_description::item_model {

[[nodiscard]] bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b);

}  // namespace kairon_macros::format_description::item_model
