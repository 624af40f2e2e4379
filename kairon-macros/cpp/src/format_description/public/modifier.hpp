//===- modifier.hpp - The modifier records of format items ------*- C++ -*-===//
//
// Public item model, module `modifier`: one record per component, holding
// the component's modifiers with every field set, and the enums those
// fields take. A record written as code becomes one brace group that builds
// the runtime's record of the same name; an enum value becomes the path of
// the runtime's enum value.
//
// The public item model lives in `kairon_macros::format_description::
// public_model` (`public` is the module's name but reads badly as a C++
// namespace); its submodules are the namespaces `public_model::component`
// and `public_model::modifier`.
//
// Every field has an initializer: the value the field takes when its
// modifier is not written, so a record built field by field is never
// partly unset. `Ignore` has no default count and must be given one.
// `kName` is the record's name in the runtime (and that of its component).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::public_model::modifier {

enum class Padding : std::uint8_t { Space, Zero, None };
enum class MonthRepr : std::uint8_t { Numerical, Long, Short };
enum class WeekdayRepr : std::uint8_t { Short, Long, Sunday, Monday };
enum class WeekNumberRepr : std::uint8_t { Iso, Sunday, Monday };
enum class YearRepr : std::uint8_t { Full, Century, LastTwo };
enum class SubsecondDigits : std::uint8_t {
  One,
  Two,
  Three,
  Four,
  Five,
  Six,
  Seven,
  Eight,
  Nine,
  OneOrMore,
};
enum class UnixTimestampPrecision : std::uint8_t { Second, Millisecond, Microsecond, Nanosecond };

// One value of a modifier enum: its word in the format description language
// and the name of its variant in the runtime.
template <class E>
struct EnumValue {
  E value;
  std::string_view text;
  std::string_view variant;
};

// The table of each enum: `kName`, the runtime's name of the enum, and
// `kValues`, every value in the order of the enumerators.
template <class E>
struct EnumTable;

template <>
struct EnumTable<Padding> {
  static constexpr std::string_view kName = "Padding";
  static constexpr std::array<EnumValue<Padding>, 3> kValues{{
      {Padding::Space, "space", "Space"},
      {Padding::Zero, "zero", "Zero"},
      {Padding::None, "none", "None"},
  }};
};

template <>
struct EnumTable<MonthRepr> {
  static constexpr std::string_view kName = "MonthRepr";
  static constexpr std::array<EnumValue<MonthRepr>, 3> kValues{{
      {MonthRepr::Numerical, "numerical", "Numerical"},
      {MonthRepr::Long, "long", "Long"},
      {MonthRepr::Short, "short", "Short"},
  }};
};

template <>
struct EnumTable<WeekdayRepr> {
  static constexpr std::string_view kName = "WeekdayRepr";
  static constexpr std::array<EnumValue<WeekdayRepr>, 4> kValues{{
      {WeekdayRepr::Short, "short", "Short"},
      {WeekdayRepr::Long, "long", "Long"},
      {WeekdayRepr::Sunday, "sunday", "Sunday"},
      {WeekdayRepr::Monday, "monday", "Monday"},
  }};
};

template <>
struct EnumTable<WeekNumberRepr> {
  static constexpr std::string_view kName = "WeekNumberRepr";
  static constexpr std::array<EnumValue<WeekNumberRepr>, 3> kValues{{
      {WeekNumberRepr::Iso, "iso", "Iso"},
      {WeekNumberRepr::Sunday, "sunday", "Sunday"},
      {WeekNumberRepr::Monday, "monday", "Monday"},
  }};
};

template <>
struct EnumTable<YearRepr> {
  static constexpr std::string_view kName = "YearRepr";
  static constexpr std::array<EnumValue<YearRepr>, 3> kValues{{
      {YearRepr::Full, "full", "Full"},
      {YearRepr::Century, "century", "Century"},
      {YearRepr::LastTwo, "last_two", "LastTwo"},
  }};
};

template <>
struct EnumTable<SubsecondDigits> {
  static constexpr std::string_view kName = "SubsecondDigits";
  static constexpr std::array<EnumValue<SubsecondDigits>, 10> kValues{{
      {SubsecondDigits::One, "1", "One"},
      {SubsecondDigits::Two, "2", "Two"},
      {SubsecondDigits::Three, "3", "Three"},
      {SubsecondDigits::Four, "4", "Four"},
      {SubsecondDigits::Five, "5", "Five"},
      {SubsecondDigits::Six, "6", "Six"},
      {SubsecondDigits::Seven, "7", "Seven"},
      {SubsecondDigits::Eight, "8", "Eight"},
      {SubsecondDigits::Nine, "9", "Nine"},
      {SubsecondDigits::OneOrMore, "1+", "OneOrMore"},
  }};
};

template <>
struct EnumTable<UnixTimestampPrecision> {
  static constexpr std::string_view kName = "UnixTimestampPrecision";
  static constexpr std::array<EnumValue<UnixTimestampPrecision>, 4> kValues{{
      {UnixTimestampPrecision::Second, "second", "Second"},
      {UnixTimestampPrecision::Millisecond, "millisecond", "Millisecond"},
      {UnixTimestampPrecision::Microsecond, "microsecond", "Microsecond"},
      {UnixTimestampPrecision::Nanosecond, "nanosecond", "Nanosecond"},
  }};
};

// An enum with a table.
template <class E>
concept ModifierEnum = std::is_enum_v<E> && requires {
  EnumTable<E>::kName;
  EnumTable<E>::kValues;
};

// Whether entry i of the table is enumerator i, so that a value indexes its
// own entry.
template <ModifierEnum E>
consteval bool in_enumerator_order() {
  const auto& values = EnumTable<E>::kValues;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (static_cast<std::size_t>(values[i].value) != i) return false;
  }
  return true;
}

// A record's name in the runtime, as a template argument.
template <std::size_t N>
struct RecordName {
  char text[N];
  // Implicit, so that `PaddedNumber<"Day">` names a record.
  consteval RecordName(const char (&name)[N]) noexcept {
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {text, N - 1}; }
};

// The records of the numbers whose one modifier is their padding.
template <RecordName Name>
struct PaddedNumber {
  static constexpr std::string_view kName = Name.view();
  Padding padding = Padding::Zero;
  friend bool operator==(const PaddedNumber&, const PaddedNumber&) = default;
};

using Day = PaddedNumber<"Day">;
using Ordinal = PaddedNumber<"Ordinal">;
using Minute = PaddedNumber<"Minute">;
using Second = PaddedNumber<"Second">;
using OffsetMinute = PaddedNumber<"OffsetMinute">;
using OffsetSecond = PaddedNumber<"OffsetSecond">;

struct Month {
  static constexpr std::string_view kName = "Month";
  Padding padding = Padding::Zero;
  MonthRepr repr = MonthRepr::Numerical;
  bool case_sensitive = true;
  friend bool operator==(const Month&, const Month&) = default;
};

struct Weekday {
  static constexpr std::string_view kName = "Weekday";
  WeekdayRepr repr = WeekdayRepr::Long;
  bool one_indexed = true;
  bool case_sensitive = true;
  friend bool operator==(const Weekday&, const Weekday&) = default;
};

struct WeekNumber {
  static constexpr std::string_view kName = "WeekNumber";
  Padding padding = Padding::Zero;
  WeekNumberRepr repr = WeekNumberRepr::Iso;
  friend bool operator==(const WeekNumber&, const WeekNumber&) = default;
};

struct Year {
  static constexpr std::string_view kName = "Year";
  Padding padding = Padding::Zero;
  YearRepr repr = YearRepr::Full;
  bool iso_week_based = false;
  bool sign_is_mandatory = false;
  friend bool operator==(const Year&, const Year&) = default;
};

struct Hour {
  static constexpr std::string_view kName = "Hour";
  Padding padding = Padding::Zero;
  bool is_12_hour_clock = false;
  friend bool operator==(const Hour&, const Hour&) = default;
};

struct Period {
  static constexpr std::string_view kName = "Period";
  bool is_uppercase = true;
  bool case_sensitive = true;
  friend bool operator==(const Period&, const Period&) = default;
};

struct Subsecond {
  static constexpr std::string_view kName = "Subsecond";
  SubsecondDigits digits = SubsecondDigits::OneOrMore;
  friend bool operator==(const Subsecond&, const Subsecond&) = default;
};

struct OffsetHour {
  static constexpr std::string_view kName = "OffsetHour";
  bool sign_is_mandatory = false;
  Padding padding = Padding::Zero;
  friend bool operator==(const OffsetHour&, const OffsetHour&) = default;
};

struct Ignore {
  static constexpr std::string_view kName = "Ignore";
  NonZeroU16 count;
  friend bool operator==(const Ignore&, const Ignore&) = default;
};

struct UnixTimestamp {
  static constexpr std::string_view kName = "UnixTimestamp";
  UnixTimestampPrecision precision = UnixTimestampPrecision::Second;
  bool sign_is_mandatory = false;
  friend bool operator==(const UnixTimestamp&, const UnixTimestamp&) = default;
};

struct End {
  static constexpr std::string_view kName = "End";
  friend bool operator==(const End&, const End&) = default;
};

// The enum value as `::kairon::format_description::modifier::E::V`.
template <ModifierEnum E>
void append_to(E value, TokenStream& stream);

// Each record as `{ let mut value = ::kairon::format_description::modifier::
// R::default(); value.F = V; ... value }`, every field written in order.
[[nodiscard]] TokenTree into_token_tree(Day record);
[[nodiscard]] TokenTree into_token_tree(Month record);
[[nodiscard]] TokenTree into_token_tree(Ordinal record);
[[nodiscard]] TokenTree into_token_tree(Weekday record);
[[nodiscard]] TokenTree into_token_tree(WeekNumber record);
[[nodiscard]] TokenTree into_token_tree(Year record);
[[nodiscard]] TokenTree into_token_tree(Hour record);
[[nodiscard]] TokenTree into_token_tree(Minute record);
[[nodiscard]] TokenTree into_token_tree(Period record);
[[nodiscard]] TokenTree into_token_tree(Second record);
[[nodiscard]] TokenTree into_token_tree(Subsecond record);
[[nodiscard]] TokenTree into_token_tree(OffsetHour record);
[[nodiscard]] TokenTree into_token_tree(OffsetMinute record);
[[nodiscard]] TokenTree into_token_tree(OffsetSecond record);
// `{ ::kairon::format_description::modifier::Ignore::count(N) }`
[[nodiscard]] TokenTree into_token_tree(Ignore record);
[[nodiscard]] TokenTree into_token_tree(UnixTimestamp record);
[[nodiscard]] TokenTree into_token_tree(End record);

}  // namespace kairon_macros::format_description::public_model::modifier
