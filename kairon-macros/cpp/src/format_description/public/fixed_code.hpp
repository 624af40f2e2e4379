//===- fixed_code.hpp - Generated code made at compile time -----*- C++ -*-===//
//
// Most of what a description's constant holds is the same for every use of
// a component: its path, the `let` statement of its record, each field's
// `value.<field> =`, each value's path. These pieces are made here once, at
// compile time, from the vocabulary table, as fixed records
// (host/fixed_records.hpp), and written with one copy each.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "format_description/vocabulary.hpp"
#include "host/fixed_records.hpp"

namespace kairon_macros::format_description::public_model::fixed_code {

// What a component is written as: a whole item, the component, or its record.
enum class Level : std::uint8_t { Item, Component, Record };
inline constexpr std::size_t kLevels = 3;

// The code of one component.
struct RowCode {
  // By level, everything before the first key's field, groups left open:
  // `::kairon::format_description::BorrowedFormatItem::Component { 0:`, then
  // `::kairon::format_description::Component::<Variant>(`, then the record's
  // `{ let mut value = ::kairon::format_description::modifier::<Variant>::default();`
  // or, for a record built by a count,
  // `{ ::kairon::format_description::modifier::<Variant>::count(`.
  std::array<wire::FixedRecords<320>, kLevels> heads;
  // By level, what closes them: `value }`, `)`, `}`.
  std::array<wire::FixedRecords<16>, kLevels> tails;
  // `value.<field> =` of each key.
  std::array<wire::FixedRecords<40>, vocabulary::kMaxKeys> fields;
  // The index in `Code::values` of each key's values.
  std::array<std::uint8_t, vocabulary::kMaxKeys> values{};
};

inline constexpr std::size_t kMaxWords = 10;

// The code of each value of one list, by its byte, followed by `;`.
struct ValueCode {
  const vocabulary::ValueList* list = nullptr;
  std::array<wire::FixedRecords<104>, kMaxWords> words;
};

consteval wire::FixedRecords<104> value_code(const vocabulary::ValueList& list,
                                             const vocabulary::ValueWord& word) {
  wire::FixedRecords<104> out;
  if (list.enum_name.empty()) {
    out.ident(word.variant);
  } else {
    out.path({"kairon", "format_description", "modifier", list.enum_name, word.variant});
  }
  out.punct(';');
  return out;
}

// Every distinct list of values of the table, in the order first used.
inline constexpr std::size_t kMaxLists = 16;
struct AllValueCode {
  std::array<ValueCode, kMaxLists> lists;
  std::size_t count = 0;

  consteval std::uint8_t index_of(const vocabulary::ValueList* list) {
    for (std::size_t i = 0; i < count; ++i) {
      if (lists[i].list == list) return static_cast<std::uint8_t>(i);
    }
    if (count == kMaxLists) throw "more lists of values than kMaxLists";
    ValueCode& code = lists[count];
    code.list = list;
    for (const vocabulary::ValueWord& word : list->words) {
      if (word.value >= kMaxWords) throw "a value beyond kMaxWords";
      code.words[word.value] = value_code(*list, word);
    }
    return static_cast<std::uint8_t>(count++);
  }
};

struct Code {
  std::array<RowCode, vocabulary::kComponentCount> rows;
  AllValueCode values;
};

consteval Code make_code() {
  Code code;
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    const vocabulary::ComponentRow& row = vocabulary::kComponents[r];
    RowCode& out = code.rows[r];
    const auto keys = row.keys();
    const bool by_count = keys.size() == 1 && keys[0].is_count();

    wire::FixedRecords<320> record;
    wire::FixedRecords<16> record_tail;
    record.open(Delimiter::Brace);
    if (by_count) {
      record.path({"kairon", "format_description", "modifier", row.variant, keys[0].field});
      record.open(Delimiter::Parenthesis);
      record_tail.close().close();
    } else {
      record.ident("let").ident("mut").ident("value").punct('=');
      record.path({"kairon", "format_description", "modifier", row.variant, "default"});
      record.open(Delimiter::Parenthesis).close().punct(';');
      record_tail.ident("value").close();
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].is_count()) throw "a count is the only key of its record";
        out.fields[k].ident("value").punct('.').ident(keys[k].field).punct('=');
        out.values[k] = code.values.index_of(keys[k].values);
      }
    }
    wire::FixedRecords<320> component;
    component.path({"kairon", "format_description", "Component", row.variant});
    component.open(Delimiter::Parenthesis).then(record);
    wire::FixedRecords<320> item;
    item.path({"kairon", "format_description", "BorrowedFormatItem", "Component"});
    item.open(Delimiter::Brace).integer(LiteralKind::UsizeUnsuffixed, 0).punct(':').then(component);

    out.heads[static_cast<std::size_t>(Level::Record)] = record;
    out.heads[static_cast<std::size_t>(Level::Component)] = component;
    out.heads[static_cast<std::size_t>(Level::Item)] = item;
    out.tails[static_cast<std::size_t>(Level::Record)] = record_tail;
    out.tails[static_cast<std::size_t>(Level::Component)] =
        wire::FixedRecords<16>().then(record_tail).close();
    out.tails[static_cast<std::size_t>(Level::Item)] =
        wire::FixedRecords<16>().then(record_tail).close().close();
  }
  return code;
}

}  // namespace kairon_macros::format_description::public_model::fixed_code
