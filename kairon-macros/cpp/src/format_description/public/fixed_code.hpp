//===- fixed_code.hpp - Generated code made at compile time -----*- C++ -*-===//
//
// Most of what a description's constant holds is the same for every use of
// a component: its path, the `let` statement of its record, each field's
// `value.<field> =`, each value's path. These pieces are made here once, at
// compile time, from the vocabulary table, as fixed records
// (host/fixed_records.hpp), and written with one copy each.
//
// The code of one level is made at a time: the macros write components
// only as whole items; the component and the record alone are written by
// tests and tools, which make their own.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "format_description/vocabulary.hpp"
#include "host/fixed_records.hpp"

namespace kairon_macros::format_description::public_model::fixed_code {

// What a component is written as: a whole item, the component, or its record.
enum class Level : std::uint8_t { Item, Component, Record };

// The pieces come in two sizes, so that only two sizes of fixed records
// are made.
using Piece = wire::FixedRecords<104>;
using Head = wire::FixedRecords<320>;

// The code of one component at one level.
struct RowCode {
  // Everything before the first key's field, groups left open: by level,
  // `::kairon::format_description::BorrowedFormatItem::Component { 0:`, then
  // `::kairon::format_description::Component::<Variant>(`, then the record's
  // `{ let mut value = ::kairon::format_description::modifier::<Variant>::default();`
  // or, for a record built by a count,
  // `{ ::kairon::format_description::modifier::<Variant>::count(`.
  Head head;
  // What closes them: by level `value }`, `)`, `}`.
  Piece tail;
  // `value.<field> =` of each key.
  Piece fields[vocabulary::kMaxKeys];
  // The index in `Code::values` of each key's values.
  std::uint8_t values[vocabulary::kMaxKeys]{};
};

inline constexpr std::size_t kMaxWords = 10;

// The code of each value of one list, by its byte, followed by `;`.
struct ValueCode {
  const vocabulary::ValueList* list = nullptr;
  Piece words[kMaxWords];
};

// Every distinct list of values of the table, in the order first used.
inline constexpr std::size_t kMaxLists = 16;
struct AllValueCode {
  ValueCode lists[kMaxLists];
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
      Piece& out = code.words[word.value];
      if (list->enum_name.empty()) {
        out.ident(word.variant);
      } else {
        out.path({"kairon", "format_description", "modifier", list->enum_name, word.variant});
      }
      out.punct(';');
    }
    return static_cast<std::uint8_t>(count++);
  }
};

struct Code {
  RowCode rows[vocabulary::kComponentCount];
  AllValueCode values;
};

consteval Code make_code(Level level) {
  Code code;
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    const vocabulary::ComponentRow& row = vocabulary::kComponents[r];
    RowCode& out = code.rows[r];
    const auto keys = row.keys();
    const bool by_count = keys.size() == 1 && keys[0].is_count();

    // Outside in: the item's head, the component's, the record's.
    if (level == Level::Item) {
      out.head.path({"kairon", "format_description", "BorrowedFormatItem", "Component"});
      out.head.open(Delimiter::Brace).integer(LiteralKind::UsizeUnsuffixed, 0).punct(':');
    }
    if (level != Level::Record) {
      out.head.path({"kairon", "format_description", "Component", row.variant});
      out.head.open(Delimiter::Parenthesis);
    }
    out.head.open(Delimiter::Brace);
    if (by_count) {
      out.head.path({"kairon", "format_description", "modifier", row.variant, keys[0].field});
      out.head.open(Delimiter::Parenthesis);
      out.tail.close().close();
    } else {
      out.head.ident("let").ident("mut").ident("value").punct('=');
      out.head.path({"kairon", "format_description", "modifier", row.variant, "default"});
      out.head.open(Delimiter::Parenthesis).close().punct(';');
      out.tail.ident("value").close();
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].is_count()) throw "a count is the only key of its record";
        out.fields[k].ident("value").punct('.').ident(keys[k].field).punct('=');
        out.values[k] = code.values.index_of(keys[k].values);
      }
    }
    if (level != Level::Record) out.tail.close();
    if (level == Level::Item) out.tail.close();
  }
  return code;
}

}  // namespace kairon_macros::format_description::public_model::fixed_code
