//===- modifier.hpp - The modifier records of format items ------*- C++ -*-===//
//
// The item model's modifier records, for tests and tools: the enums of
// the modifier fields and one record per component, each field one byte
// (an enumerator or a bool) except `Ignore`'s count. A record is a typed
// view of a component's value (`component::Component`), and converts to it:
// its fields are the keys of the component's row in `vocabulary.hpp`, in
// the row's order, which is also the order the runtime's record is written
// in. The enumerators are the `value`s of the table's words. The macros
// never spell a component out, so none of this is compiled into them.
//
// Every field has an initializer: the value of its key's default word, so
// `Year{}` is the year of no modifiers (a unit test holds the two to the
// table). `Ignore` has no default count and must be given one. `kName` is
// the record's name in the runtime (and that of its component).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core_extra/adt/standard_types.hpp"
#include "core_extra/format_description/vocabulary_queries.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/vocabulary.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::item_model::modifier {

// The component a record stands for: its row, found by the record's name,
// and the record's bytes as the row's values.
template <class R>
[[nodiscard]] component::Component to_component(const R& record) noexcept {
  constexpr std::uint8_t row = *vocabulary::row_of_variant(R::kName);
  component::Component out(row);
  if constexpr (requires { record.count; }) {
    out.set_count(record.count);
  } else if constexpr (!std::is_empty_v<R>) {
    static_assert(sizeof(R) == vocabulary::kComponents[row].key_count,
                  "a record has one byte per key of its row");
    unsigned char bytes[sizeof(R)];
    std::memcpy(bytes, &record, sizeof(R));
    for (std::size_t i = 0; i < sizeof(R); ++i) out.set_value(i, bytes[i]);
  }
  return out;
}

// Each record below converts implicitly to its component, so that a
// record stands wherever a component is expected: `Component(record)`,
// `Component c = record;`.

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
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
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
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Weekday {
  static constexpr std::string_view kName = "Weekday";
  WeekdayRepr repr = WeekdayRepr::Long;
  bool one_indexed = true;
  bool case_sensitive = true;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct WeekNumber {
  static constexpr std::string_view kName = "WeekNumber";
  Padding padding = Padding::Zero;
  WeekNumberRepr repr = WeekNumberRepr::Iso;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Year {
  static constexpr std::string_view kName = "Year";
  Padding padding = Padding::Zero;
  YearRepr repr = YearRepr::Full;
  bool iso_week_based = false;
  bool sign_is_mandatory = false;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Hour {
  static constexpr std::string_view kName = "Hour";
  Padding padding = Padding::Zero;
  bool is_12_hour_clock = false;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Period {
  static constexpr std::string_view kName = "Period";
  bool is_uppercase = true;
  bool case_sensitive = true;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Subsecond {
  static constexpr std::string_view kName = "Subsecond";
  SubsecondDigits digits = SubsecondDigits::OneOrMore;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct OffsetHour {
  static constexpr std::string_view kName = "OffsetHour";
  bool sign_is_mandatory = false;
  Padding padding = Padding::Zero;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct Ignore {
  static constexpr std::string_view kName = "Ignore";
  NonZeroU16 count;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct UnixTimestamp {
  static constexpr std::string_view kName = "UnixTimestamp";
  UnixTimestampPrecision precision = UnixTimestampPrecision::Second;
  bool sign_is_mandatory = false;
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

struct End {
  static constexpr std::string_view kName = "End";
  operator component::Component() const noexcept { return to_component(*this); }  // NOLINT
};

// The tokens of the word of `values` that stands for `value`:
// `::kairon::format_description::modifier::<enum>::<variant>` for an enum,
// the identifier `true` or `false` for a bool.
void append_value(const vocabulary::ValueList& values, std::uint8_t value, TokenStream& stream);

// The enum value as `::kairon::format_description::modifier::E::V`.
void append_to(Padding value, TokenStream& stream);
void append_to(MonthRepr value, TokenStream& stream);
void append_to(WeekdayRepr value, TokenStream& stream);
void append_to(WeekNumberRepr value, TokenStream& stream);
void append_to(YearRepr value, TokenStream& stream);
void append_to(SubsecondDigits value, TokenStream& stream);
void append_to(UnixTimestampPrecision value, TokenStream& stream);

}  // namespace kairon_macros::format_description::item_model::modifier

namespace kairon_macros::format_description::item_model::component {

// `::kairon::format_description::Component::<Variant>(record)`
void append_to(const Component& component, TokenStream& stream);

// The record's code alone: `{ let mut value = ::kairon::format_description::
// modifier::R::default(); value.F = V; ... value }` with every field written
// in the row's order, defaults included, or for `Ignore`
// `{ ::kairon::format_description::modifier::Ignore::count(N) }`.
void append_record(const Component& component, TokenStream& stream);
[[nodiscard]] TokenTree record_tree(const Component& component);

}  // namespace kairon_macros::format_description::item_model::component
