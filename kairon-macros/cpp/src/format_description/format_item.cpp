//===- format_item.cpp - Components and modifiers --------------------------===//
//
// One loop over the vocabulary table finds the component, one over its row
// the key, one over the key's words the value; the value's byte goes
// straight into the public component, which starts at the row's defaults.
//
//===----------------------------------------------------------------------===//
#include "format_description/format_item.hpp"

#include <utility>

#include "adt/ascii.hpp"
#include "adt/internal_error.hpp"
#include "format_description/vocabulary.hpp"

namespace kairon_macros::format_description::format_item {

namespace {

namespace vocab = vocabulary;
using item_model::component::Component;

constexpr StaticText kInvalidModifierValue = "invalid modifier value";

// The byte of the first word of `values` equal to the value; else "invalid
// modifier value".
Expected<std::uint8_t, DescriptionError> from_modifier_value(const vocab::ValueList& values,
                                                             const ast::Bytes& value) {
  for (const vocab::ValueWord& word : values.words) {
    if (eq_ignore_ascii_case(value.value, word.word)) return word.value;
  }
  return value.span.error(kInvalidModifierValue);
}

// The component of row `row` with the modifiers, in the order written: each
// key must be one of the row's, each value valid; a repeated key keeps its
// last value. A required key left out is "missing required modifier", the
// one check of the required keys.
Expected<Component, DescriptionError> with_modifiers(std::uint8_t row,
                                                     const Vec<ast::Modifier>& modifiers,
                                                     ByteRange name_span) {
  Component component(row);
  // Bit i for key i, once written.
  std::uint8_t written = 0;
  const Slice<const vocab::ModifierKey> keys = vocab::kComponents[row].keys();
  for (const ast::Modifier& modifier : modifiers) {
    const std::size_t index = vocab::key_named(keys, modifier.key.value);
    if (index == keys.size()) {
      return modifier.key.span.error("invalid modifier key")
          .with_problem(ErrorKind::UnknownModifierKey, name_span);
    }
    const vocab::ModifierKey& key = keys[index];
    if (key.is_count()) {
      Expected<NonZeroU16, DescriptionError> count = parse_from_modifier_value(modifier.value);
      if (!count) {
        return std::move(count).error().with_problem(ErrorKind::UnknownModifierValue, name_span,
                                                     modifier.key.span);
      }
      component.set_count(*count);
    } else {
      Expected<std::uint8_t, DescriptionError> value =
          from_modifier_value(*key.values, modifier.value);
      if (!value) {
        return std::move(value).error().with_problem(ErrorKind::UnknownModifierValue, name_span,
                                                     modifier.key.span);
      }
      component.set_value(index, *value);
    }
    written |= static_cast<std::uint8_t>(1U << index);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].is_required() && (written & (1U << i)) == 0) {
      return name_span.error("missing required modifier");
    }
  }
  return component;
}

// The items of a nested description, in order; the first error stops. A
// list of exactly one item is that item; any other list is a compound.
Expected<OwnedFormatItem, DescriptionError> list_from_ast(Vec<ast::Item> ast_items) {
  if (ast_items.size() == 1) return from_ast(std::move(ast_items.front()));
  Vec<OwnedFormatItem> items;
  items.reserve(ast_items.size());
  for (ast::Item& ast_item : ast_items) {
    Expected<OwnedFormatItem, DescriptionError> item = from_ast(std::move(ast_item));
    if (!item) return std::move(item).error();
    items.push_back(std::move(*item));
  }
  return OwnedFormatItem::compound(std::move(items));
}

}  // namespace

Expected<NonZeroU16, DescriptionError> parse_from_modifier_value(const ast::Bytes& value) {
  StringView digits = value.value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return value.span.error(kInvalidModifierValue);
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return value.span.error(kInvalidModifierValue);
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
    if (number > 65535) return value.span.error(kInvalidModifierValue);
  }
  if (number == 0) return value.span.error(kInvalidModifierValue);
  return NonZeroU16::new_unchecked(static_cast<std::uint16_t>(number));
}

Expected<Component, DescriptionError> component_from_ast(const ast::Bytes& name,
                                                         const Vec<ast::Modifier>& modifiers) {
  if (const std::size_t row = vocab::row_named(name.value); row < vocab::kComponentCount) {
    return with_modifiers(static_cast<std::uint8_t>(row), modifiers, name.span);
  }
  const DescriptionError unknown = name.span.error("invalid component");
  if (ast::is_keyword_in_other_case(name.value)) {
    return unknown.with_problem(ErrorKind::KeywordCase, name.span);
  }
  return unknown.with_problem(ErrorKind::UnknownComponent);
}

Expected<OwnedFormatItem, DescriptionError> from_ast(ast::Item&& item) {
  switch (item.kind()) {
    case ast::Item::Kind::Literal: return OwnedFormatItem::literal(item.as_literal()->value.value);
    case ast::Item::Kind::EscapedBracket: return OwnedFormatItem::literal("[");
    case ast::Item::Kind::Component: {
      const ast::Item::ComponentForm& component = *item.as_component();
      Expected<Component, DescriptionError> value =
          component_from_ast(component.name, component.modifiers);
      if (!value) return std::move(value).error();
      return OwnedFormatItem::component(*value);
    }
    case ast::Item::Kind::Optional: {
      Expected<OwnedFormatItem, DescriptionError> inner =
          list_from_ast(std::move(item.as_optional()->nested_format_description.items));
      if (!inner) return std::move(inner).error();
      return OwnedFormatItem::optional(std::move(*inner));
    }
    case ast::Item::Kind::First: {
      Vec<ast::NestedFormatDescription>& nested = item.as_first()->nested_format_descriptions;
      Vec<OwnedFormatItem> alternatives;
      alternatives.reserve(nested.size());
      for (ast::NestedFormatDescription& each : nested) {
        Expected<OwnedFormatItem, DescriptionError> alternative =
            list_from_ast(std::move(each.items));
        if (!alternative) return std::move(alternative).error();
        alternatives.push_back(std::move(*alternative));
      }
      return OwnedFormatItem::first(std::move(alternatives));
    }
  }
  unreachable("internal error: an item of no kind");
}

}  // namespace kairon_macros::format_description::format_item
