//===- items_tree.cpp - A description's item model as a tree --------------===//
//
// One item a line, nested items indented under the item that holds them:
//
//   Component Year { padding: Zero, repr: Full, iso_week_based: false, ... }
//   Literal "-"
//   Optional
//     Compound
//       Literal ":"
//       Component Second { padding: Zero }
//
// A component lists every field of its modifier record, defaults included,
// as the code written for it spells each value: both read the vocabulary
// table, so the tree shows what the constant holds.
//
//===----------------------------------------------------------------------===//
#include <string>

#include "core_extra/format_description/vocabulary_queries.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "format_description/vocabulary.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace pm = kairon_macros::format_description::item_model;

namespace {

constexpr std::size_t kIndentWidth = 2;

// `Component <Variant> { <field>: <value>, ... }`, each value as the code
// spells it (an enum variant, `true`/`false`, the count).
[[nodiscard]] std::string component_line(const pm::OwnedFormatItem::Component& component) {
  namespace vocabulary = kairon_macros::format_description::vocabulary;
  std::string line = "Component ";
  line += component.name();
  const auto keys = component.row().keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    line += i == 0 ? " { " : ", ";
    line += keys[i].field;
    line += ": ";
    if (keys[i].is_count()) {
      line += std::to_string(component.count().get());
    } else {
      const vocabulary::ValueWord* word = vocabulary::word_of(*keys[i].values, component.value(i));
      line += word != nullptr ? word->variant : "?";
    }
  }
  if (keys.size() != 0) line += " }";
  return line;
}

void write_item(const pm::OwnedFormatItem& item, std::size_t depth, std::string& out);

void write_items(const kairon_macros::Vec<pm::OwnedFormatItem>& items, std::size_t depth,
                 std::string& out) {
  for (const pm::OwnedFormatItem& item : items) write_item(item, depth, out);
}

void write_item(const pm::OwnedFormatItem& item, std::size_t depth, std::string& out) {
  out.append(depth * kIndentWidth, ' ');
  if (const auto* literal = item.as_literal()) {
    out += "Literal " + quote_bytes(literal->bytes()) + '\n';
  } else if (const auto* component = item.as_component()) {
    out += component_line(*component) + '\n';
  } else if (const auto* compound = item.as_compound()) {
    out += compound->items.empty() ? "Compound (empty)\n" : "Compound\n";
    write_items(compound->items, depth + 1, out);
  } else if (const auto* optional = item.as_optional()) {
    out += "Optional\n";
    if (optional->item) write_item(*optional->item, depth + 1, out);
  } else if (const auto* first = item.as_first()) {
    out += first->items.empty() ? "First (no alternatives)\n" : "First\n";
    write_items(first->items, depth + 1, out);
  }
}

}  // namespace

std::string items_tree(const kairon_macros::Vec<pm::OwnedFormatItem>& items) {
  std::string out;
  write_items(items, 0, out);
  return out;
}

}  // namespace kairon_text_host
