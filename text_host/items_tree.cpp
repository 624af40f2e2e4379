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
// read from the code written for it, so the tree shows what the constant
// holds and cannot drift from it.
//
//===----------------------------------------------------------------------===//
#include <string>
#include <variant>

#include "format_description/public/mod.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace pm = kairon_macros::format_description::public_model;
using kairon_macros::TokenTree;

namespace {

constexpr std::size_t kIndentWidth = 2;

// The first literal anywhere in `stream`, depth first.
[[nodiscard]] const kairon_macros::Literal* first_literal(const TokenStream& stream) {
  for (const TokenTree& tree : stream) {
    if (const auto* literal = tree.as_literal()) return literal;
    if (const auto* group = tree.as_group()) {
      if (const auto* found = first_literal(group->stream())) return found;
    }
  }
  return nullptr;
}

// `{ padding: Zero, ... }` from the record's code: each
// `value.<field> = <path or literal>;` gives `<field>: <last token>`, and
// `Ignore::count(<n>)` gives `count: <n>`.
[[nodiscard]] std::string record_fields(const TokenStream& record) {
  std::string fields;
  const auto add = [&](std::string_view field, std::string_view value) {
    fields += fields.empty() ? "{ " : ", ";
    fields += field;
    fields += ": ";
    fields += value;
  };
  for (std::size_t i = 0; i + 4 < record.size(); ++i) {
    const auto* ident = record[i].as_ident();
    if (ident == nullptr || ident->text() != "value" || !is_punct(record[i + 1], '.')) continue;
    const auto* field = record[i + 2].as_ident();
    if (field == nullptr || !is_punct(record[i + 3], '=')) continue;
    std::size_t end = i + 4;
    while (end < record.size() && !is_punct(record[end], ';')) ++end;
    add(field->text(), print(record[end - 1]));
    i = end;
  }
  for (std::size_t i = 0; i + 1 < record.size(); ++i) {
    const auto* ident = record[i].as_ident();
    const auto* args = record[i + 1].as_group();
    if (ident == nullptr || ident->text() != "count" || args == nullptr) continue;
    if (const auto* count = first_literal(args->stream())) add("count", print(*count));
  }
  return fields.empty() ? std::string() : fields + " }";
}

// The brace group of the record inside `::...::Component::<Name>({ ... })`.
[[nodiscard]] std::string component_line(const pm::OwnedFormatItem::Component& component) {
  TokenStream code;
  append_to(component, code);
  std::string line = "Component ";
  line += component.name();
  if (code.empty()) return line;
  const auto* call = code[code.size() - 1].as_group();
  if (call == nullptr || call->stream().empty()) return line;
  const auto* record = call->stream()[0].as_group();
  if (record == nullptr) return line;
  const std::string fields = record_fields(record->stream());
  if (!fields.empty()) line += ' ' + fields;
  return line;
}

void write_item(const pm::OwnedFormatItem& item, std::size_t depth, std::string& out);

void write_items(const std::vector<pm::OwnedFormatItem>& items, std::size_t depth,
                 std::string& out) {
  for (const pm::OwnedFormatItem& item : items) write_item(item, depth, out);
}

void write_item(const pm::OwnedFormatItem& item, std::size_t depth, std::string& out) {
  out.append(depth * kIndentWidth, ' ');
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, pm::OwnedFormatItem::Literal>) {
          out += "Literal " + quote_bytes(value.bytes) + '\n';
        } else if constexpr (std::is_same_v<T, pm::OwnedFormatItem::Component>) {
          out += component_line(value) + '\n';
        } else if constexpr (std::is_same_v<T, pm::OwnedFormatItem::Compound>) {
          out += value.items.empty() ? "Compound (empty)\n" : "Compound\n";
          write_items(value.items, depth + 1, out);
        } else if constexpr (std::is_same_v<T, pm::OwnedFormatItem::Optional>) {
          out += "Optional\n";
          write_item(*value.item, depth + 1, out);
        } else {
          out += value.items.empty() ? "First (no alternatives)\n" : "First\n";
          write_items(value.items, depth + 1, out);
        }
      },
      item.value());
}

}  // namespace

std::string items_tree(const std::vector<pm::OwnedFormatItem>& items) {
  std::string out;
  write_items(items, 0, out);
  return out;
}

}  // namespace kairon_text_host
