//===- fixed_code.hpp - The fixed code of components ------------*- C++ -*-===//
//
// Most of what a description's constant holds is the same for every use of
// a component: its path, the `let` statement of its record, each field's
// `value.<field> =`, each value's path. These pieces are fixed records
// (host/fixed_records.hpp), made from the vocabulary table, one set for
// each level a component is written at: the macros write components only
// as whole items (`fixed_pieces::kItemCode`); the component and the record
// alone are written by tests and tools, which make their own.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "format_description/vocabulary.hpp"
#include "host/fixed_records.hpp"

namespace kairon_macros::format_description::item_model::fixed_code {

// The code of one component at one level.
struct RowCode {
  // Everything before the first key's field, groups left open: by level,
  // `::kairon::format_description::BorrowedFormatItem::Component { 0:`, then
  // `::kairon::format_description::Component::<Variant>(`, then the record's
  // `{ let mut value = ::kairon::format_description::modifier::<Variant>::default();`
  // or, for a record built by a count,
  // `{ ::kairon::format_description::modifier::<Variant>::count(`.
  wire::FixedRecords head;
  // What closes them: by level `value }`, `)`, `}`.
  wire::FixedRecords tail;
  // `value.<field> =` of each key.
  wire::FixedRecords fields[vocabulary::kMaxKeys];
  // Where the code of each key's words starts in `Code::words`, and how
  // many words the key has: the code of value `v` is `words[first + v]`.
  std::uint8_t first_word[vocabulary::kMaxKeys];
  std::uint8_t word_count[vocabulary::kMaxKeys];
};

// The words of every list of values, each list once.
inline constexpr std::size_t kMaxWords = 48;

struct Code {
  RowCode rows[vocabulary::kComponentCount];
  // The code of each word, followed by `;`: the path of an enum variant,
  // or a bool identifier. A list's words are in the order of their values.
  wire::FixedRecords words[kMaxWords];
};

}  // namespace kairon_macros::format_description::item_model::fixed_code
