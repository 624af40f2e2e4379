//===- core_extra/format_description/item_model/fixed_code_builder.hpp -*- C++ -*-===//
//
// The fixed code of the components (format_description/item_model/
// fixed_code.hpp) made at compile time from the vocabulary table, at any
// of the three levels: core_extra/fixed_pieces_builders.cpp makes the item level
// the macros write, as data for the core; tests and tools make the others.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "core_extra/host/fixed_records_builder.hpp"
#include "format_description/item_model/fixed_code.hpp"
#include "format_description/vocabulary.hpp"

namespace kairon_macros::format_description::item_model::fixed_code {

// What a component is written as: a whole item, the component, or its record.
enum class Level : std::uint8_t { Item, Component, Record };

// The pieces come in three sizes, so that only three sizes of fixed
// records are made, each about as large as its longest piece.
using Head = wire::FixedRecordsBuilder<320>;
using Piece = wire::FixedRecordsBuilder<104>;
using Short = wire::FixedRecordsBuilder<32>;

// `RowCode`, built.
struct BuiltRow {
  Head head;
  Short tail;
  Short fields[vocabulary::kMaxKeys];
  std::uint8_t first_word[vocabulary::kMaxKeys]{};
  std::uint8_t word_count[vocabulary::kMaxKeys]{};
};

inline constexpr std::size_t kMaxLists = 16;

// `Code`, built.
struct BuiltCode {
  BuiltRow rows[vocabulary::kComponentCount];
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

consteval BuiltCode make_code(Level level) {
  BuiltCode code;
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    const vocabulary::ComponentRow& row = vocabulary::kComponents[r];
    BuiltRow& out = code.rows[r];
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

// The code as the core holds it, pointing into `built`.
constexpr Code code_of(const BuiltCode& built) {
  Code code{};
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    const BuiltRow& from = built.rows[r];
    RowCode& to = code.rows[r];
    to.head = from.head;
    to.tail = from.tail;
    for (std::size_t k = 0; k < vocabulary::kMaxKeys; ++k) {
      to.fields[k] = from.fields[k];
      to.first_word[k] = from.first_word[k];
      to.word_count[k] = from.word_count[k];
    }
  }
  for (std::size_t w = 0; w < kMaxWords; ++w) code.words[w] = built.words[w];
  return code;
}

}  // namespace kairon_macros::format_description::item_model::fixed_code
