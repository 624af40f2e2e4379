//===- owned_format_item.cpp - Format items written as code ---------------===//
//
// Every item is `::kairon::format_description::BorrowedFormatItem::<Case>`
// followed by the field group `{ 0: ... }`: a byte string for a literal, the
// component for a component, `&[item, ...,]` for a compound or a first, and
// `&item` for an optional. Everything is written in place at the end of the
// one output stream.
//
//===----------------------------------------------------------------------===//
#include "format_description/public/owned_format_item.hpp"

#include <utility>

#include "format_description/public/fixed_code.hpp"
#include "overloaded.hpp"

namespace kairon_macros::format_description::public_model {
namespace {

consteval fixed_code::Path item_path(std::string_view variant) {
  return fixed_code::Path().path({"kairon", "format_description", "BorrowedFormatItem", variant});
}
constexpr fixed_code::Path kLiteral = item_path("Literal");
constexpr fixed_code::Path kComponent = item_path("Component");
constexpr fixed_code::Path kCompound = item_path("Compound");
constexpr fixed_code::Path kOptional = item_path("Optional");
constexpr fixed_code::Path kFirst = item_path("First");
// The field's name and colon.
consteval fixed_code::Records<16> zero_colon() { return fixed_code::Records<16>().zero().punct(':'); }
constexpr fixed_code::Records<16> kZeroColon = zero_colon();

// `::kairon::format_description::BorrowedFormatItem::<variant> { 0:`, the
// group left open for the field.
void open_item(const fixed_code::Path& variant, TokenStream& stream) {
  variant.push_to(stream);
  stream.open_group(Delimiter::Brace);
  kZeroColon.push_to(stream);
}

// `&[item, ...,]`: every element followed by a comma, the last one too.
void append_slice(const std::vector<OwnedFormatItem>& items, TokenStream& stream) {
  stream.push_punct('&', Spacing::Alone);
  stream.open_group(Delimiter::Bracket);
  for (const OwnedFormatItem& item : items) {
    append_to(item, stream);
    stream.push_punct(',', Spacing::Alone);
  }
  stream.close_group();
}

}  // namespace

OwnedFormatItem OwnedFormatItem::literal(std::string_view bytes) {
  return OwnedFormatItem(Literal{kairon_macros::Literal::byte_string(bytes)});
}

OwnedFormatItem OwnedFormatItem::component(Component value) {
  return OwnedFormatItem(std::move(value));
}

OwnedFormatItem OwnedFormatItem::compound(std::vector<OwnedFormatItem> items) {
  return OwnedFormatItem(Compound{std::move(items)});
}

OwnedFormatItem OwnedFormatItem::optional(OwnedFormatItem item) {
  return OwnedFormatItem(Optional{std::make_unique<OwnedFormatItem>(std::move(item))});
}

OwnedFormatItem OwnedFormatItem::first(std::vector<OwnedFormatItem> items) {
  return OwnedFormatItem(First{std::move(items)});
}

bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b) {
  if (a.value_.index() != b.value_.index()) return false;
  return std::visit(Overloaded{
                        [&](const OwnedFormatItem::Literal& x) {
                          return x.bytes() == std::get<OwnedFormatItem::Literal>(b.value_).bytes();
                        },
                        [&](const OwnedFormatItem::Component& x) {
                          return x == std::get<OwnedFormatItem::Component>(b.value_);
                        },
                        [&](const OwnedFormatItem::Compound& x) {
                          return x.items == std::get<OwnedFormatItem::Compound>(b.value_).items;
                        },
                        [&](const OwnedFormatItem::Optional& x) {
                          const auto& y = std::get<OwnedFormatItem::Optional>(b.value_);
                          if (!x.item || !y.item) return !x.item && !y.item;
                          return *x.item == *y.item;
                        },
                        [&](const OwnedFormatItem::First& x) {
                          return x.items == std::get<OwnedFormatItem::First>(b.value_).items;
                        },
                    },
                    a.value_);
}

void append_to(const OwnedFormatItem& item, TokenStream& stream) {
  std::visit(
      Overloaded{
          // literal := `Literal { 0: b"..." }`
          [&](const OwnedFormatItem::Literal& x) {
            open_item(kLiteral, stream);
            stream.push_literal(x.token);
          },
          // component := `Component { 0: ::kairon::format_description::Component::<Name>(record) }`
          [&](const OwnedFormatItem::Component& x) {
            open_item(kComponent, stream);
            append_to(x, stream);
          },
          // compound := `Compound { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::Compound& x) {
            open_item(kCompound, stream);
            append_slice(x.items, stream);
          },
          // optional := `Optional { 0: &item }`; a moved-from optional,
          // which holds no item, is written as of an empty literal.
          [&](const OwnedFormatItem::Optional& x) {
            open_item(kOptional, stream);
            stream.push_punct('&', Spacing::Alone);
            if (x.item) {
              append_to(*x.item, stream);
            } else {
              append_to(OwnedFormatItem::literal({}), stream);
            }
          },
          // first := `First { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::First& x) {
            open_item(kFirst, stream);
            append_slice(x.items, stream);
          },
      },
      item.value());
  stream.close_group();
}

}  // namespace kairon_macros::format_description::public_model
