//===- owned_format_item.cpp - Format items written as code ---------------===//
//
// Every item is `::kairon::format_description::BorrowedFormatItem::<Case>`
// followed by the field group `{ 0: ... }`: a byte string for a literal, the
// component for a component, `&[item, ...,]` for a compound or a first, and
// `&item` for an optional. Everything is written in place at the end of the
// one output stream.
//
//===----------------------------------------------------------------------===//
#include "format_description/item_model/owned_format_item.hpp"

#include <new>
#include <utility>

#include "fixed_pieces.hpp"

namespace kairon_macros::format_description::item_model {
namespace {

// `item, ...,`: every element followed by a comma, the last one too.
void append_elements(const Vec<OwnedFormatItem>& items, TokenStream& stream) {
  for (const OwnedFormatItem& item : items) {
    append_to(item, stream);
    stream.append_fixed(fixed_pieces::kComma);
  }
}

}  // namespace

OwnedFormatItem::LiteralBytes::LiteralBytes(StringView bytes) : size_(bytes.size()) {
  char* to = in_place_;
  if (size_ > kInPlace) to = heap_ = static_cast<char*>(::operator new(size_));
  if (size_ != 0) std::memcpy(to, bytes.data(), size_);
}

OwnedFormatItem OwnedFormatItem::literal(StringView bytes) {
  OwnedFormatItem item(Kind::Literal);
  ::new (static_cast<void*>(&item.literal_)) LiteralBytes(bytes);
  return item;
}

OwnedFormatItem OwnedFormatItem::component(Component value) {
  OwnedFormatItem item(Kind::Component);
  ::new (static_cast<void*>(&item.component_)) Component(value);
  return item;
}

OwnedFormatItem OwnedFormatItem::compound(Vec<OwnedFormatItem> items) {
  OwnedFormatItem item(Kind::Compound);
  ::new (static_cast<void*>(&item.compound_)) Compound{std::move(items)};
  return item;
}

OwnedFormatItem OwnedFormatItem::optional(OwnedFormatItem inner) {
  OwnedFormatItem item(Kind::Optional);
  ::new (static_cast<void*>(&item.optional_))
      OptionalItem{Owned<OwnedFormatItem>(new OwnedFormatItem(std::move(inner)))};
  return item;
}

OwnedFormatItem OwnedFormatItem::first(Vec<OwnedFormatItem> items) {
  OwnedFormatItem item(Kind::First);
  ::new (static_cast<void*>(&item.first_)) First{std::move(items)};
  return item;
}

void append_to(const OwnedFormatItem& item, TokenStream& stream) {
  switch (item.kind()) {
    // literal := `Literal { 0: b"..." }`
    case OwnedFormatItem::Kind::Literal:
      stream.append_fixed(fixed_pieces::kLiteralItem);
      stream.push_literal(Literal::byte_string(item.as_literal()->bytes()));
      stream.append_fixed(fixed_pieces::kCloseItem);
      return;
    // component := `Component { 0: ::kairon::format_description::Component::<Name>(record) }`
    case OwnedFormatItem::Kind::Component:
      component::append_item(*item.as_component(), stream);
      return;
    // compound := `Compound { 0: &[item, ...,] }`
    case OwnedFormatItem::Kind::Compound:
      stream.append_fixed(fixed_pieces::kCompoundItem);
      append_elements(item.as_compound()->items, stream);
      stream.append_fixed(fixed_pieces::kCloseList);
      return;
    // optional := `Optional { 0: &item }`; only a moved-from optional holds
    // no item, and nothing writes one.
    case OwnedFormatItem::Kind::Optional: {
      const Owned<OwnedFormatItem>& inner = item.as_optional()->item;
      if (!inner) unreachable("an optional item that was moved from");
      stream.append_fixed(fixed_pieces::kOptionalItem);
      stream.append_fixed(fixed_pieces::kAmpersand);
      append_to(*inner, stream);
      stream.append_fixed(fixed_pieces::kCloseItem);
      return;
    }
    // first := `First { 0: &[item, ...,] }`
    case OwnedFormatItem::Kind::First:
      stream.append_fixed(fixed_pieces::kFirstItem);
      append_elements(item.as_first()->items, stream);
      stream.append_fixed(fixed_pieces::kCloseList);
      return;
  }
}

}  // namespace kairon_macros::format_description::item_model
