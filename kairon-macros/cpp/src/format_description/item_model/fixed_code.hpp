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

namespace kairon_macros::format_description::item_model::fixed_code {

// What a component is written as: a whole item, the component, or its record.
enum class Level : std::uint8_t { Item, Component, Record };

// The pieces come in three sizes, so that only three sizes of fixed
// records are made, each about as large as its longest piece.
using Head = wire::FixedRecords<320>;
using Piece = wire::FixedRecords<104>;
using Short = wire::FixedRecords<32>;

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
  Short tail;
  // `value.<field> =` of each key.
  Short fields[vocabulary::kMaxKeys];
  // Where the code of each key's words starts in `Code::words`, and how
  // many words the key has: the code of value `v` is `words[first + v]`.
  std::uint8_t first_word[vocabulary::kMaxKeys]{};
  std::uint8_t word_count[vocabulary::kMaxKeys]{};
};

// The words of every list of values, each list once.
inline constexpr std::size_t kMaxWords = 48;
inline constexpr std::size_t kMaxLists = 16;

struct Code {
  RowCode rows[vocabulary::kComponentCount];
  // The code of each word, followed by `;`: the path of an enum variant,
  // or a bool identifier. A list's words are in the order of their values.
  Piece words[kMaxWords];
  std::size_t word_total = 0;
  // The lists already written, and where their words start.
  const vocabulary::ValueList* lists[kMaxLists]{};
  std::uint8_t list_first[kMaxLists]{};
  std::size_t list_total = 0;

  // Where the words of `list` start, writing them the first time.
  consteval std::uint8_t words_of(const vocabulary::ValueList& list) {
    for (std::size_t i = 0; i < list_total; ++i) {
      if (lists[i] == &list) return list_first[i];
    }
    if (list_total == kMaxLists) throw "more lists of values than kMaxLists";
    if (word_total + list.words.size() > kMaxWords) throw "more words than kMaxWords";
    const auto first = static_cast<std::uint8_t>(word_total);
    for (const vocabulary::ValueWord& word : list.words) {
      if (word.value >= list.words.size()) throw "the values of a list are 0 to its size - 1";
      Piece& out = words[first + word.value];
      if (list.enum_name.empty()) {
        out.ident(word.variant);
      } else {
        out.path({"kairon", "format_description", "modifier", list.enum_name, word.variant});
      }
      out.punct(';');
    }
    word_total += list.words.size();
    lists[list_total] = &list;
    list_first[list_total++] = first;
    return first;
  }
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
        out.first_word[k] = code.words_of(*keys[k].values);
        out.word_count[k] = static_cast<std::uint8_t>(keys[k].values->words.size());
      }
    }
    if (level != Level::Record) out.tail.close();
    if (level == Level::Item) out.tail.close();
  }
  return code;
}

}  // namespace kairon_macros::format_description::item_model::fixed_code
