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
consteval wire::FixedRecords<96> item_head(std::string_view variant, bool list) {
  wire::FixedRecords<96> head;
  head.path({"kairon", "format_description", "BorrowedFormatItem", variant});
  head.open(Delimiter::Brace).integer(LiteralKind::UsizeUnsuffixed, 0).punct(':');
  if (list) head.punct('&').open(Delimiter::Bracket);
  return head;
}
consteval wire::FixedRecords<4> closes(int count) {
  wire::FixedRecords<4> out;
  for (int i = 0; i < count; ++i) out.close();
  return out;
}
consteval wire::FixedRecords<4> comma() { return wire::FixedRecords<4>().punct(','); }
consteval wire::FixedRecords<4> ampersand() { return wire::FixedRecords<4>().punct('&'); }

constexpr wire::FixedRecords<96> kLiteral = item_head("Literal", false);
constexpr wire::FixedRecords<96> kCompound = item_head("Compound", true);
constexpr wire::FixedRecords<96> kOptional = item_head("Optional", false);
constexpr wire::FixedRecords<96> kFirst = item_head("First", true);
constexpr wire::FixedRecords<4> kComma = comma();
constexpr wire::FixedRecords<4> kAmpersand = ampersand();
constexpr wire::FixedRecords<4> kCloseItem = closes(1);
constexpr wire::FixedRecords<4> kCloseList = closes(2);

// `item, ...,`: every element followed by a comma, the last one too.
void append_elements(const std::vector<OwnedFormatItem>& items, TokenStream& stream) {
  for (const OwnedFormatItem& item : items) {
    append_to(item, stream);
    stream.append_fixed(kComma);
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
  return OwnedFormatItem(Optional{make_owned<OwnedFormatItem>(std::move(item))});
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
            stream.append_fixed(kLiteral);
            stream.push_literal(kairon_macros::Literal::byte_string(x.bytes));
            stream.append_fixed(kCloseItem);
          },
          // component := `Component { 0: ::kairon::format_description::Component::<Name>(record) }`
          [&](const OwnedFormatItem::Component& x) {
            append_code(x, fixed_code::Level::Item, stream);
          },
          // compound := `Compound { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::Compound& x) {
            stream.append_fixed(kCompound);
            append_elements(x.items, stream);
            stream.append_fixed(kCloseList);
          },
          // optional := `Optional { 0: &item }`; a moved-from optional,
          // which holds no item, is written as of an empty literal.
          [&](const OwnedFormatItem::Optional& x) {
            stream.append_fixed(kOptional);
            stream.append_fixed(kAmpersand);
            if (x.item) {
              append_to(*x.item, stream);
            } else {
              append_to(OwnedFormatItem::literal({}), stream);
            }
            stream.append_fixed(kCloseItem);
          },
          // first := `First { 0: &[item, ...,] }`
          [&](const OwnedFormatItem::First& x) {
            stream.append_fixed(kFirst);
            append_elements(x.items, stream);
            stream.append_fixed(kCloseList);
          },
      },
      item.value());
}

}  // namespace kairon_macros::format_description::public_model
