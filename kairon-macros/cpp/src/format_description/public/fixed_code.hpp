//===- fixed_code.hpp - Generated code made at compile time -----*- C++ -*-===//
//
// Most of what a description's constant holds is the same for every use of
// a component: its path, the `let` statement of its record, each field's
// `value.<field> =`, each value's path. These pieces are made here once, at
// compile time, from the vocabulary table, as records in the byte form of
// a token stream (host/wire_format.h), and written with one copy each.
//
// Only identifiers on the mixed-site span, marks on the default span,
// default-span groups, the literal `0` and byte string literals are made.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "format_description/vocabulary.hpp"
#include "host/internal_error.hpp"
#include "host/token.hpp"
#include "host/wire_format.h"

namespace kairon_macros::format_description::public_model::fixed_code {

// Records of at most N bytes, built at compile time. They may leave groups
// open, or close groups opened before them.
template <std::size_t N>
struct Records {
  std::array<char, N> bytes{};
  std::uint16_t size = 0;
  // Trees that begin at the records' own top level.
  std::uint8_t trees = 0;
  // Groups left open at the end; negative when more are closed than opened.
  std::int8_t depth = 0;

  consteval Records& ident(std::string_view name) {
    if (name.size() > 0xFF) throw "an identifier of the fixed code is short";
    start_tree();
    put(KAIRON_MACROS_WIRE_IDENT_MIXED).put(static_cast<std::uint8_t>(name.size()));
    for (const char c : name) put(static_cast<std::uint8_t>(c));
    return *this;
  }
  consteval Records& punct(char ch, Spacing spacing = Spacing::Alone) {
    start_tree();
    return put(spacing == Spacing::Joint ? KAIRON_MACROS_WIRE_PUNCT_JOINT
                                         : KAIRON_MACROS_WIRE_PUNCT_ALONE)
        .put(static_cast<std::uint8_t>(ch));
  }
  // `::a::b`: before each segment a joint then an alone `:`.
  consteval Records& path(std::initializer_list<std::string_view> segments) {
    for (const std::string_view segment : segments) {
      punct(':', Spacing::Joint).punct(':').ident(segment);
    }
    return *this;
  }
  consteval Records& open(Delimiter delimiter) {
    start_tree();
    ++depth;
    return put(KAIRON_MACROS_WIRE_OPEN).put(static_cast<std::uint8_t>(delimiter));
  }
  consteval Records& close() {
    --depth;
    return put(KAIRON_MACROS_WIRE_CLOSE);
  }
  // The unsuffixed `usize` literal 0.
  consteval Records& zero() {
    start_tree();
    put(KAIRON_MACROS_WIRE_LITERAL).put(KAIRON_MACROS_LITERAL_USIZE);
    for (int i = 0; i < 8; ++i) put(0);
    return *this;
  }
  template <std::size_t M>
  consteval Records& then(const Records<M>& other) {
    if (depth == 0) trees = static_cast<std::uint8_t>(trees + other.trees);
    for (std::size_t i = 0; i < other.size; ++i) put(static_cast<std::uint8_t>(other.bytes[i]));
    depth = static_cast<std::int8_t>(depth + other.depth);
    return *this;
  }

  void push_to(TokenStream& stream) const {
    stream.push_records({bytes.data(), size}, trees, depth);
  }

 private:
  // A tree after the records close a group of the stream is inside the
  // stream's next group out: records never close the stream's last one and
  // go on.
  consteval void start_tree() {
    if (depth == 0) ++trees;
  }
  consteval Records& put(std::uint8_t byte) {
    if (size == N) throw "fixed code longer than its records";
    bytes[size++] = static_cast<char>(byte);
    return *this;
  }
};

using Path = Records<96>;

// A byte string literal of `bytes`, the one record of the code written
// from the description's own bytes (the host escapes them).
inline void push_byte_string(std::string_view bytes, TokenStream& stream) {
  if (bytes.size() > 0xFFFFFFFFU) panic("internal error: token text too long");
  const auto size = static_cast<std::uint32_t>(bytes.size());
  const char header[6] = {
      static_cast<char>(KAIRON_MACROS_WIRE_LITERAL),
      static_cast<char>(KAIRON_MACROS_LITERAL_BYTE_STRING),
      static_cast<char>(size & 0xFFU),
      static_cast<char>((size >> 8) & 0xFFU),
      static_cast<char>((size >> 16) & 0xFFU),
      static_cast<char>((size >> 24) & 0xFFU),
  };
  stream.push_records({header, sizeof header}, 1);
  stream.push_records(bytes, 0);
}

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
  std::array<Records<320>, kLevels> heads;
  // By level, what closes them: `value }`, `)`, `}`.
  std::array<Records<16>, kLevels> tails;
  // `value.<field> =` of each key.
  std::array<Records<40>, vocabulary::kMaxKeys> fields;
  // The index in `Code::values` of each key's values.
  std::array<std::uint8_t, vocabulary::kMaxKeys> values{};
};

inline constexpr std::size_t kMaxWords = 10;

// The code of each value of one list, by its byte, followed by `;`.
struct ValueCode {
  const vocabulary::ValueList* list = nullptr;
  std::array<Records<104>, kMaxWords> words;
};

consteval Records<104> value_code(const vocabulary::ValueList& list,
                                  const vocabulary::ValueWord& word) {
  Records<104> out;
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

    Records<320> record;
    Records<16> record_tail;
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
    Records<320> component;
    component.path({"kairon", "format_description", "Component", row.variant});
    component.open(Delimiter::Parenthesis).then(record);
    Records<320> item;
    item.path({"kairon", "format_description", "BorrowedFormatItem", "Component"});
    item.open(Delimiter::Brace).zero().punct(':').then(component);

    out.heads[static_cast<std::size_t>(Level::Record)] = record;
    out.heads[static_cast<std::size_t>(Level::Component)] = component;
    out.heads[static_cast<std::size_t>(Level::Item)] = item;
    out.tails[static_cast<std::size_t>(Level::Record)] = record_tail;
    out.tails[static_cast<std::size_t>(Level::Component)] = Records<16>().then(record_tail).close();
    out.tails[static_cast<std::size_t>(Level::Item)] =
        Records<16>().then(record_tail).close().close();
  }
  return code;
}

}  // namespace kairon_macros::format_description::public_model::fixed_code
