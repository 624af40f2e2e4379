//===- mod.cpp - Format items written as code -----------------------------===//
//
// Every item is `::kairon::format_description::BorrowedFormatItem::<Case>`
// followed by the field group `{ 0: ... }`: a byte string for a literal, the
// component for a component, `&[item, ...,]` for a compound or a first, and
// `&item` for an optional.
//
//===----------------------------------------------------------------------===//
#include "format_description/public/mod.hpp"

#include <string_view>
#include <utility>

#include "overloaded.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::public_model {
namespace {

// `::kairon::format_description::BorrowedFormatItem::<variant> { 0: <field> }`,
// written in place at the end of `stream`; `field` appends the field.
template <class Field>
void append_item(std::string_view variant, TokenStream& stream, Field field) {
  // The stream is moved into the builder and handed back only after the last token, so `stream` is
  // empty-handed in between. `field` must write through the `Tokens&` it receives and not through
  // a captured stream, or its tokens would miss the open group.
  Tokens item(std::move(stream));
  // The `0` names the first field of a tuple variant, which Rust accepts in braces only without a
  // type suffix, hence the unsuffixed literal.
  item.path({"kairon", "format_description", "BorrowedFormatItem", variant})
      .open(Delimiter::Brace)
      .append(kairon_macros::Literal::usize_unsuffixed(0))
      .punct(':');
  field(item);
  // This closes the brace opened above, so `field` has to leave every group it opened closed
  // again, as append_slice does with its bracket.
  stream = item.close().into_stream();
}

// `&[item, ...,]`: every element followed by a comma, the last one too.
void append_slice(std::vector<OwnedFormatItem> items, Tokens& out) {
  out.punct('&').open(Delimiter::Bracket);
  // Each element is a whole item and may hold further lists, so this is where writing recurses. An
  // empty list gives `&[]`, and two items give `&[a, b,]`, where Rust allows the last comma.
  for (OwnedFormatItem& item : items) out.append(std::move(item)).punct(',');
  out.close();
}

// literal := `Literal { 0: b"..." }`
void append_literal(OwnedFormatItem::Literal literal, TokenStream& stream) {
  // A byte string is used because the text need not be UTF-8, which a plain string literal would
  // require.
  append_item("Literal", stream,
              [&](Tokens& out) { out.append(kairon_macros::Literal::byte_string(literal.bytes)); });
}

// component := `Component { 0: ::kairon::format_description::Component::<Name>(record) }`
void append_component(OwnedFormatItem::Component component, TokenStream& stream) {
  append_item("Component", stream, [&](Tokens& out) { out.append(std::move(component)); });
}

// compound := `Compound { 0: &[item, ...,] }`
void append_compound(OwnedFormatItem::Compound compound, TokenStream& stream) {
  // append_item runs the lambda exactly once and before it returns, so capturing by reference and
  // moving the items out are both sound.
  append_item("Compound", stream,
              [&](Tokens& out) { append_slice(std::move(compound.items), out); });
}

// optional := `Optional { 0: &item }`
void append_optional(OwnedFormatItem::Optional optional, TokenStream& stream) {
  // The item is moved out of its box and written whole after one `&`: an optional around the text
  // `a` becomes `Optional { 0: &...::Literal { 0: b"a" } }`.
  append_item("Optional", stream,
              [&](Tokens& out) { out.punct('&').append(std::move(*optional.item)); });
}

// first := `First { 0: &[item, ...,] }`
void append_first(OwnedFormatItem::First first, TokenStream& stream) {
  append_item("First", stream, [&](Tokens& out) { append_slice(std::move(first.items), out); });
}

}  // namespace

OwnedFormatItem OwnedFormatItem::literal(std::string bytes) {
  return OwnedFormatItem(Literal{std::move(bytes)});
}

OwnedFormatItem OwnedFormatItem::component(Component value) {
  return OwnedFormatItem(std::move(value));
}

OwnedFormatItem OwnedFormatItem::compound(std::vector<OwnedFormatItem> items) {
  // Compound and First wrap the same vector type, so naming the struct here is what selects the
  // case; the two differ in the code written only by their variant name.
  return OwnedFormatItem(Compound{std::move(items)});
}

OwnedFormatItem OwnedFormatItem::optional(OwnedFormatItem item) {
  // The box breaks the cycle of an item that contains an item, which could not be stored by value
  // inside itself.
  return OwnedFormatItem(Optional{Box<OwnedFormatItem>(std::move(item))});
}

OwnedFormatItem OwnedFormatItem::first(std::vector<OwnedFormatItem> items) {
  return OwnedFormatItem(First{std::move(items)});
}

bool operator==(const OwnedFormatItem& a, const OwnedFormatItem& b) {
  // Once the cases are known to match, the std::get calls below cannot throw.
  if (a.value_.index() != b.value_.index()) return false;
  return std::visit(Overloaded{
                        [&](const OwnedFormatItem::Literal& x) {
                          return x.bytes == std::get<OwnedFormatItem::Literal>(b.value_).bytes;
                        },
                        [&](const OwnedFormatItem::Component& x) {
                          return x == std::get<OwnedFormatItem::Component>(b.value_);
                        },
                        [&](const OwnedFormatItem::Compound& x) {
                          // The vectors compare their sizes and then their elements in order
                          // through this same operator, so equal items in another order are
                          // unequal.
                          return x.items == std::get<OwnedFormatItem::Compound>(b.value_).items;
                        },
                        [&](const OwnedFormatItem::Optional& x) {
                          const auto& y = std::get<OwnedFormatItem::Optional>(b.value_);
                          // The items are compared, not the boxes, so two separately built
                          // optionals with the same content are equal.
                          return *x.item == *y.item;
                        },
                        [&](const OwnedFormatItem::First& x) {
                          return x.items == std::get<OwnedFormatItem::First>(b.value_).items;
                        },
                    },
                    a.value_);
}

void append_to(OwnedFormatItem item, TokenStream& stream) {
  // The visit runs on the parameter, which this function owns, so each case can be moved into its
  // writer without touching what the caller kept.
  std::visit(Overloaded{
                 [&](OwnedFormatItem::Literal& x) { append_literal(std::move(x), stream); },
                 [&](OwnedFormatItem::Component& x) { append_component(std::move(x), stream); },
                 [&](OwnedFormatItem::Compound& x) { append_compound(std::move(x), stream); },
                 [&](OwnedFormatItem::Optional& x) { append_optional(std::move(x), stream); },
                 [&](OwnedFormatItem::First& x) { append_first(std::move(x), stream); },
             },
             item.value_);
}

}  // namespace kairon_macros::format_description::public_model
