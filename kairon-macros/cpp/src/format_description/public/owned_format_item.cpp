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

// `::kairon::format_description::BorrowedFormatItem::<variant> { 0:`, the
// group left open for the field, and for a list the `&[` after it.
consteval fixed_code::Path item_head(std::string_view variant, bool list) {
  fixed_code::Path head;
  head.path({"kairon", "format_description", "BorrowedFormatItem", variant});
  head.open(Delimiter::Brace).zero().punct(':');
  if (list) head.punct('&').open(Delimiter::Bracket);
  return head;
}
consteval fixed_code::Records<4> closes(int count) {
  fixed_code::Records<4> out;
  for (int i = 0; i < count; ++i) out.close();
  return out;
}
consteval fixed_code::Records<4> comma() { return fixed_code::Records<4>().punct(','); }
consteval fixed_code::Records<4> ampersand() { return fixed_code::Records<4>().punct('&'); }

constexpr fixed_code::Path kLiteral = item_head("Literal", false);
constexpr fixed_code::Path kCompound = item_head("Compound", true);
constexpr fixed_code::Path kOptional = item_head("Optional", false);
constexpr fixed_code::Path kFirst = item_head("First", true);
constexpr fixed_code::Records<4> kComma = comma();
constexpr fixed_code::Records<4> kAmpersand = ampersand();
constexpr fixed_code::Records<4> kCloseItem = closes(1);
constexpr fixed_code::Records<4> kCloseList = closes(2);

// `item, ...,`: every element followed by a comma, the last one too.
void append_elements(const std::vector<OwnedFormatItem>& items, TokenStream& stream) {
  for (const OwnedFormatItem& item : items) {
    append_to(item, stream);
    kComma.push_to(stream);
  }
}

}  // namespace

OwnedFormatItem OwnedFormatItem::literal(std::string_view bytes) {
  return OwnedFormatItem(Literal{std::string(bytes)});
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
                          return x.bytes == std::get<OwnedFormatItem::Literal>(b.value_).bytes;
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
            kLiteral.push_to(stream);
            fixed_code::push_byte_string(x.bytes, stream);
            kCloseItem.push_to(stream);
          },
          // component := `Component { 0: ::kairon::format_description::Component::<Name>(record) }`
          [&](const OwnedFormatItem::Component& x) {
            append_code(x, fixed_code::Level::Item, stream);
          },
          // compound := `Compound { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::Compound& x) {
            kCompound.push_to(stream);
            append_elements(x.items, stream);
            kCloseList.push_to(stream);
          },
          // optional := `Optional { 0: &item }`; a moved-from optional,
          // which holds no item, is written as of an empty literal.
          [&](const OwnedFormatItem::Optional& x) {
            kOptional.push_to(stream);
            kAmpersand.push_to(stream);
            if (x.item) {
              append_to(*x.item, stream);
            } else {
              append_to(OwnedFormatItem::literal({}), stream);
            }
            kCloseItem.push_to(stream);
          },
          // first := `First { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::First& x) {
            kFirst.push_to(stream);
            append_elements(x.items, stream);
            kCloseList.push_to(stream);
          },
      },
      item.value());
}

}  // namespace kairon_macros::format_description::public_model
