//===- modifier.cpp - Modifier values and records written as code ---------===//
//
// A value is written as the runtime spells its word: the path of an enum
// variant, or a bool identifier. The enums' own overloads read the same
// lists of the vocabulary table. A component alone, or its record alone, is
// written with the core's writer and fixed code of its own level.
//
//===----------------------------------------------------------------------===//
#include "core_extra/format_description/item_model/modifier.hpp"

#include "adt/internal_error.hpp"
#include "core_extra/format_description/item_model/fixed_code_builder.hpp"
#include "core_extra/host/token_builders.hpp"

namespace kairon_macros::format_description::item_model::modifier {

void append_value(const vocabulary::ValueList& values, std::uint8_t value, TokenStream& stream) {
  const vocabulary::ValueWord* word = vocabulary::word_of(values, value);
  if (word == nullptr) unreachable("internal error: modifier enum out of range");
  if (values.enum_name.empty()) {
    stream.push_ident(word->variant, Span::mixed_site());
  } else {
    stream.push_path({"kairon", "format_description", "modifier", values.enum_name, word->variant});
  }
}

namespace {
template <class E>
std::uint8_t value_byte(E value) noexcept {
  return static_cast<std::uint8_t>(value);
}
}  // namespace

void append_to(Padding value, TokenStream& stream) {
  append_value(vocabulary::kPadding, value_byte(value), stream);
}
void append_to(MonthRepr value, TokenStream& stream) {
  append_value(vocabulary::kMonthRepr, value_byte(value), stream);
}
void append_to(WeekdayRepr value, TokenStream& stream) {
  append_value(vocabulary::kWeekdayRepr, value_byte(value), stream);
}
void append_to(WeekNumberRepr value, TokenStream& stream) {
  append_value(vocabulary::kWeekNumberRepr, value_byte(value), stream);
}
void append_to(YearRepr value, TokenStream& stream) {
  append_value(vocabulary::kYearRepr, value_byte(value), stream);
}
void append_to(SubsecondDigits value, TokenStream& stream) {
  append_value(vocabulary::kSubsecondDigits, value_byte(value), stream);
}
void append_to(UnixTimestampPrecision value, TokenStream& stream) {
  append_value(vocabulary::kUnixTimestampPrecision, value_byte(value), stream);
}

}  // namespace kairon_macros::format_description::item_model::modifier

namespace kairon_macros::format_description::item_model::component {

namespace {

constexpr fixed_code::BuiltCode kComponentBuilt =
    fixed_code::make_code(fixed_code::Level::Component);
constexpr fixed_code::BuiltCode kRecordBuilt = fixed_code::make_code(fixed_code::Level::Record);
constexpr fixed_code::Code kComponentCode = fixed_code::code_of(kComponentBuilt);
constexpr fixed_code::Code kRecordCode = fixed_code::code_of(kRecordBuilt);

}  // namespace

void append_to(const Component& component, TokenStream& stream) {
  append_code(component, kComponentCode, stream);
}

void append_record(const Component& component, TokenStream& stream) {
  append_code(component, kRecordCode, stream);
}

TokenTree record_tree(const Component& component) {
  TokenStream stream;
  append_record(component, stream);
  return owned_first_group(stream);
}

}  // namespace kairon_macros::format_description::item_model::component
