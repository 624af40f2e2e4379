//===- format_description/format_item.hpp - Components and modifiers -*- C++ -*-===//
//
// The vocabulary of the format description language: which component names
// exist, which modifier keys each accepts, which values each key takes and
// what an omitted modifier defaults to. The syntax tree is validated here
// into `Item`s, which are then converted into the public item model that
// the code generators write out.
//
// Names, keys and values match ASCII-case-insensitively over their whole
// length. The rules are the same in both language versions.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "format_description/ast.hpp"
#include "format_description/base.hpp"
#include "format_description/public/component.hpp"
#include "format_description/public/mod.hpp"
#include "format_description/public/modifier.hpp"
#include "host/result.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::format_item {

using public_model::OwnedFormatItem;

// The value types that have a public enum of the same name are that enum.
using public_model::modifier::MonthRepr;
using public_model::modifier::Padding;
using public_model::modifier::SubsecondDigits;
using public_model::modifier::UnixTimestampPrecision;
using public_model::modifier::WeekdayRepr;
using public_model::modifier::WeekNumberRepr;
using public_model::modifier::YearRepr;

// The two-valued types, each written as its own word in the language.
enum class HourBase : std::uint8_t { TwelveHour, TwentyFourHour };
enum class MonthCaseSensitive : std::uint8_t { False, True };
enum class PeriodCase : std::uint8_t { Lower, Upper };
enum class PeriodCaseSensitive : std::uint8_t { False, True };
enum class SignBehavior : std::uint8_t { Automatic, Mandatory };
enum class WeekdayCaseSensitive : std::uint8_t { False, True };
enum class WeekdayOneIndexed : std::uint8_t { False, True };
enum class YearBase : std::uint8_t { Calendar, IsoWeek };

// The records of the components: one slot per accepted key, empty when the
// key was not written. Defaults are applied only by the conversion into the
// public model.
// The numbers whose one key is `padding`, a record for each public one.
template <class Public>
struct PaddingOnly {
  std::optional<Padding> padding;
};
using Day = PaddingOnly<public_model::modifier::Day>;
using Minute = PaddingOnly<public_model::modifier::Minute>;
using OffsetMinute = PaddingOnly<public_model::modifier::OffsetMinute>;
using OffsetSecond = PaddingOnly<public_model::modifier::OffsetSecond>;
using Ordinal = PaddingOnly<public_model::modifier::Ordinal>;
using Second = PaddingOnly<public_model::modifier::Second>;

struct End {};
struct Hour {
  std::optional<Padding> padding;
  std::optional<HourBase> base;
};
struct Ignore {
  std::optional<NonZeroU16> count;
};
struct Month {
  std::optional<Padding> padding;
  std::optional<MonthRepr> repr;
  std::optional<MonthCaseSensitive> case_sensitive;
};
struct OffsetHour {
  std::optional<SignBehavior> sign_behavior;
  std::optional<Padding> padding;
};
struct Period {
  std::optional<PeriodCase> case_;
  std::optional<PeriodCaseSensitive> case_sensitive;
};
struct Subsecond {
  std::optional<SubsecondDigits> digits;
};
struct UnixTimestamp {
  std::optional<UnixTimestampPrecision> precision;
  std::optional<SignBehavior> sign_behavior;
};
struct Weekday {
  std::optional<WeekdayRepr> repr;
  std::optional<WeekdayOneIndexed> one_indexed;
  std::optional<WeekdayCaseSensitive> case_sensitive;
};
struct WeekNumber {
  std::optional<Padding> padding;
  std::optional<WeekNumberRepr> repr;
};
struct Year {
  std::optional<Padding> padding;
  std::optional<YearRepr> repr;
  std::optional<YearBase> base;
  std::optional<SignBehavior> sign_behavior;
};

using Component =
    std::variant<Day, End, Hour, Ignore, Minute, Month, OffsetHour, OffsetMinute, OffsetSecond,
                 Ordinal, Period, Second, Subsecond, UnixTimestamp, Weekday, WeekNumber, Year>;

// A validated item. Literal bytes are borrowed from the decoded string.
struct Item {
  struct Literal {
    std::string_view bytes;
  };
  struct Component {
    format_item::Component value;
  };
  struct Optional {
    std::vector<Item> items;
  };
  struct First {
    std::vector<std::vector<Item>> alternatives;
  };

  std::variant<Literal, Component, Optional, First> node;

  // The item of one syntax tree item, or the first error inside it.
  [[nodiscard]] static Expected<Item, Error> from_ast(ast::Item item);
};

// The vocabulary read back from the tables above, for tools that suggest
// what would be right: each component's name and, in order, its keys with
// their accepted texts (none for `count`, which takes a number).
struct ModifierWords {
  std::string_view key;
  std::vector<std::string_view> values;
};
struct ComponentWords {
  std::string_view name;
  std::vector<ModifierWords> keys;
};
[[nodiscard]] std::vector<ComponentWords> vocabulary();

// The component named `name` built from its modifiers; "invalid component"
// when no component has that name.
[[nodiscard]] Expected<Component, Error> component_from_ast(const ast::Bytes& name,
                                                            std::vector<ast::Modifier> modifiers);

// The `count` of `ignore`: `+`? digits, 1 to 65535.
[[nodiscard]] Expected<NonZeroU16, Error> parse_from_modifier_value(const ast::Bytes& value);

// Conversions into the public item model. A list of exactly one item is that
// item; any other list is a compound of its items.
[[nodiscard]] OwnedFormatItem into_owned(Item item);
[[nodiscard]] OwnedFormatItem into_owned(std::vector<Item> items);
[[nodiscard]] public_model::component::Component into_public(Component component);

// The validated top-level items of a syntax tree sequence, one per request;
// errors pass through unchanged.
template <FormatDescriptionVersion V>
class Items {
 public:
  explicit Items(ast::TopLevelItems<V>& ast_items) noexcept : ast_items_(ast_items) {}

  [[nodiscard]] std::optional<Expected<Item, Error>> next() {
    std::optional<ast::ParseResult> result = ast_items_.next();
    if (!result) return std::nullopt;
    if (!*result) return std::move(*result).error();
    return Item::from_ast(std::move(*result).value());
  }

 private:
  ast::TopLevelItems<V>& ast_items_;
};

template <FormatDescriptionVersion V>
[[nodiscard]] Items<V> parse(ast::TopLevelItems<V>& ast_items) noexcept {
  return Items<V>(ast_items);
}

}  // namespace kairon_macros::format_description::format_item
