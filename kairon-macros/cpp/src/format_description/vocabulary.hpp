//===- format_description/vocabulary.hpp - Components as data ---*- C++ -*-===//
//
// The vocabulary of the format description language, as one table with one
// row per component: its name in the language, its variant in the runtime,
// and its modifier keys in the order they are compared, each with its
// field in the runtime's record, the words it accepts (each with the token
// the runtime spells it with) and the word an omitted modifier stands for.
//
// Validation (`format_item.cpp`), code generation (`item_model/`) and the tools
// (`text_host/`, and the lookups by name of
// `core_extra/format_description/vocabulary_queries.hpp`) all read this table
// with plain loops; nothing is generated or instantiated per component.
// Adding a component is adding its row.
//
// A component's value is one byte per key (the `value` of the word given or
// of the default), plus the number of `ignore`'s `count`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "adt/ascii.hpp"
#include "adt/slice.hpp"
#include "adt/string_view.hpp"

namespace kairon_macros::format_description::vocabulary {

// One accepted value of a key: the word of the language, the runtime's
// spelling (an enum variant, or `true`/`false` for a bool field) and the
// byte that stands for it (the enumerator, or 0/1).
struct ValueWord {
  StringView word;
  StringView variant;
  std::uint8_t value;
};

// The values of a key. `enum_name` is the runtime's enum the variants
// belong to (`::kairon::format_description::modifier::<enum_name>::<variant>`),
// empty for a bool field, whose variant is the identifier itself.
struct ValueList {
  StringView enum_name;
  Slice<const ValueWord> words;
};

// One modifier key of a component.
struct ModifierKey {
  StringView key;
  // The field of the runtime's record this key sets.
  StringView field;
  // Null for the one number, `ignore`'s `count`, which has no words.
  const ValueList* values = nullptr;
  // The word an omitted modifier stands for; empty when the key is required.
  StringView default_word;
  // The `value` of `default_word`.
  std::uint8_t default_value = 0;

  [[nodiscard]] constexpr bool is_count() const noexcept { return values == nullptr; }
  [[nodiscard]] constexpr bool is_required() const noexcept { return default_word.empty(); }
};

inline constexpr std::size_t kMaxKeys = 4;

// One component.
struct ComponentRow {
  StringView name;
  StringView variant;
  ModifierKey key_slots[kMaxKeys]{};
  std::uint8_t key_count = 0;

  [[nodiscard]] constexpr Slice<const ModifierKey> keys() const noexcept {
    return {key_slots, key_count};
  }
};

// A key taking one of `values`, `default_word` when omitted. A default that
// is not one of the words does not compile.
consteval ModifierKey key(StringView key, StringView field, const ValueList& values,
                          StringView default_word) {
  for (const ValueWord& word : values.words) {
    if (word.word == default_word) return {key, field, &values, default_word, word.value};
  }
  throw "the default is not one of the key's words";
}

consteval ComponentRow row(StringView name, StringView variant,
                           std::initializer_list<ModifierKey> keys) {
  if (keys.size() > kMaxKeys) throw "more keys than kMaxKeys";
  ComponentRow out{name, variant};
  for (const ModifierKey& each : keys) out.key_slots[out.key_count++] = each;
  return out;
}

//===----------------------------------------------------------------------===//
// Values, in the order they are compared
//===----------------------------------------------------------------------===//

inline constexpr ValueWord kPaddingWords[] = {
    {"space", "Space", 0}, {"zero", "Zero", 1}, {"none", "None", 2}};
inline constexpr ValueWord kMonthReprWords[] = {
    {"numerical", "Numerical", 0}, {"long", "Long", 1}, {"short", "Short", 2}};
inline constexpr ValueWord kWeekdayReprWords[] = {
    {"short", "Short", 0}, {"long", "Long", 1}, {"sunday", "Sunday", 2}, {"monday", "Monday", 3}};
inline constexpr ValueWord kWeekNumberReprWords[] = {
    {"iso", "Iso", 0}, {"sunday", "Sunday", 1}, {"monday", "Monday", 2}};
inline constexpr ValueWord kYearReprWords[] = {
    {"full", "Full", 0}, {"century", "Century", 1}, {"last_two", "LastTwo", 2}};
inline constexpr ValueWord kSubsecondDigitsWords[] = {
    {"1", "One", 0},  {"2", "Two", 1},       {"3", "Three", 2}, {"4", "Four", 3},
    {"5", "Five", 4}, {"6", "Six", 5},       {"7", "Seven", 6}, {"8", "Eight", 7},
    {"9", "Nine", 8}, {"1+", "OneOrMore", 9}};
inline constexpr ValueWord kUnixTimestampPrecisionWords[] = {{"second", "Second", 0},
                                                             {"millisecond", "Millisecond", 1},
                                                             {"microsecond", "Microsecond", 2},
                                                             {"nanosecond", "Nanosecond", 3}};
// The two-valued keys: each word stands for a bool of the runtime's record.
inline constexpr ValueWord kFalseTrueWords[] = {{"false", "false", 0}, {"true", "true", 1}};
inline constexpr ValueWord kHourBaseWords[] = {{"12", "true", 1}, {"24", "false", 0}};
inline constexpr ValueWord kPeriodCaseWords[] = {{"lower", "false", 0}, {"upper", "true", 1}};
inline constexpr ValueWord kSignBehaviorWords[] = {{"automatic", "false", 0},
                                                   {"mandatory", "true", 1}};
inline constexpr ValueWord kYearBaseWords[] = {{"calendar", "false", 0}, {"iso_week", "true", 1}};

inline constexpr ValueList kPadding{"Padding", kPaddingWords};
inline constexpr ValueList kMonthRepr{"MonthRepr", kMonthReprWords};
inline constexpr ValueList kWeekdayRepr{"WeekdayRepr", kWeekdayReprWords};
inline constexpr ValueList kWeekNumberRepr{"WeekNumberRepr", kWeekNumberReprWords};
inline constexpr ValueList kYearRepr{"YearRepr", kYearReprWords};
inline constexpr ValueList kSubsecondDigits{"SubsecondDigits", kSubsecondDigitsWords};
inline constexpr ValueList kUnixTimestampPrecision{"UnixTimestampPrecision",
                                                   kUnixTimestampPrecisionWords};
inline constexpr ValueList kFalseTrue{"", kFalseTrueWords};
inline constexpr ValueList kHourBase{"", kHourBaseWords};
inline constexpr ValueList kPeriodCase{"", kPeriodCaseWords};
inline constexpr ValueList kSignBehavior{"", kSignBehaviorWords};
inline constexpr ValueList kYearBase{"", kYearBaseWords};

//===----------------------------------------------------------------------===//
// Components, in the order their names are compared
//===----------------------------------------------------------------------===//

// The keys several components share.
inline constexpr ModifierKey kPaddingKey = key("padding", "padding", kPadding, "zero");
inline constexpr ModifierKey kSignKey =
    key("sign", "sign_is_mandatory", kSignBehavior, "automatic");
inline constexpr ModifierKey kCaseSensitiveKey =
    key("case_sensitive", "case_sensitive", kFalseTrue, "true");
// A number from 1 to 65535, required.
inline constexpr ModifierKey kCountKey{"count", "count", nullptr, "", 0};

inline constexpr ComponentRow kComponents[] = {
    row("day", "Day", {kPaddingKey}),
    row("end", "End", {}),
    row("hour", "Hour", {kPaddingKey, key("repr", "is_12_hour_clock", kHourBase, "24")}),
    row("ignore", "Ignore", {kCountKey}),
    row("minute", "Minute", {kPaddingKey}),
    row("month", "Month",
        {kPaddingKey, key("repr", "repr", kMonthRepr, "numerical"), kCaseSensitiveKey}),
    row("offset_hour", "OffsetHour", {kSignKey, kPaddingKey}),
    row("offset_minute", "OffsetMinute", {kPaddingKey}),
    row("offset_second", "OffsetSecond", {kPaddingKey}),
    row("ordinal", "Ordinal", {kPaddingKey}),
    row("period", "Period", {key("case", "is_uppercase", kPeriodCase, "upper"), kCaseSensitiveKey}),
    row("second", "Second", {kPaddingKey}),
    row("subsecond", "Subsecond", {key("digits", "digits", kSubsecondDigits, "1+")}),
    row("unix_timestamp", "UnixTimestamp",
        {key("precision", "precision", kUnixTimestampPrecision, "second"), kSignKey}),
    row("weekday", "Weekday",
        {key("repr", "repr", kWeekdayRepr, "long"),
         key("one_indexed", "one_indexed", kFalseTrue, "true"), kCaseSensitiveKey}),
    row("week_number", "WeekNumber", {kPaddingKey, key("repr", "repr", kWeekNumberRepr, "iso")}),
    row("year", "Year",
        {kPaddingKey, key("repr", "repr", kYearRepr, "full"),
         key("base", "iso_week_based", kYearBase, "calendar"), kSignKey}),
};

inline constexpr std::size_t kComponentCount = sizeof(kComponents) / sizeof(kComponents[0]);

// The row of the component `name`, ASCII case folded: how validation finds
// a component, and how a failure's component name, as written, finds its
// row again. `kComponentCount` for none.
[[nodiscard]] constexpr std::size_t row_named(StringView name) noexcept {
  std::size_t row = 0;
  while (row < kComponentCount && !eq_ignore_ascii_case(name, kComponents[row].name)) ++row;
  return row;
}

// The index of the key `key` among `keys`, ASCII case folded; `keys.size()`
// for none.
[[nodiscard]] constexpr std::size_t key_named(Slice<const ModifierKey> keys,
                                              StringView key) noexcept {
  std::size_t index = 0;
  while (index < keys.size() && !eq_ignore_ascii_case(key, keys[index].key)) ++index;
  return index;
}

}  // namespace kairon_macros::format_description::vocabulary
