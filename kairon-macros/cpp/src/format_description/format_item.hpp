//===- format_item.hpp - Components and modifiers --------------*- C++ -*-===//
//
// Validation of the syntax tree against the vocabulary table
// (`vocabulary.hpp`): which component names exist, which modifier keys each
// accepts, which values each key takes and what an omitted modifier
// defaults to. Each syntax tree item becomes its item of the item model
// directly; literal bytes are copied once, into the model.
//
// Names, keys and values match ASCII-case-insensitively over their whole
// length. The rules are the same in both language versions.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "adt/expected.hpp"
#include "adt/vec.hpp"
#include "format_description/ast.hpp"
#include "format_description/base.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::format_item {

using item_model::OwnedFormatItem;

// The item of one syntax tree item, or the first error inside it.
[[nodiscard]] Expected<OwnedFormatItem, DescriptionError> from_ast(ast::Item&& item);

// The component named `name` built from its modifiers, every required key
// among them; "invalid component" when no component has that name.
[[nodiscard]] Expected<item_model::component::Component, DescriptionError> component_from_ast(
    const ast::Bytes& name, const Vec<ast::Modifier>& modifiers);

// The `count` of `ignore`: `+`? digits, 1 to 65535.
[[nodiscard]] Expected<NonZeroU16, DescriptionError> parse_from_modifier_value(
    const ast::Bytes& value);

}  // namespace kairon_macros::format_description::format_item
