//===- help_texts.hpp - Every note and help the tool adds to an error -*- C++ -*-===//
//
// One row per hint: whether it is a note or a help, how sure the fix it
// carries is, and its text, in which `{name}` stands for a field that the
// code fills in (`hint_text`). The code decides when a hint applies (from
// the failure's kind, its spans and the source tokens); what it says, and
// whether `check --fix` may apply its fix unasked, is read from here.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostic.hpp"
#include "source_file.hpp"

namespace kairon_expand {

enum class Hint : std::uint8_t {
  // Format descriptions.
  DescriptionBytes,
  NearestName,
  NearestNameOneEdit,
  NearestValue,
  Components,
  NoModifiers,
  OneModifier,
  Modifiers,
  NumberValue,
  AcceptedValues,
  KeywordCase,
  // The value macros.
  OffsetSign,
  UtcCase,
  WeekApart,
  WeekLetter,
  PeriodApart,
  PeriodCase,
  DateTimeApart,
  DateTimeWithoutT,
  MonthDays,
  FebruaryLeap,
  FebruaryCommon,
  YearLeap,
  YearCommon,
  YearWeeks,
  Weekday,
  MidnightNoon,
  PastDayWithPeriod,
  HourAlone,
  DateAlone,
  // How many there are (no hint).
  Count,
};

struct HintText {
  Hint hint;
  Level level;
  // The fix's, where the hint carries one.
  Applicability fix;
  std::string_view text;
};

inline constexpr HintText kHintTexts[] = {
    {Hint::DescriptionBytes, Level::Note, Applicability::Unspecified,
     "in the description, bytes {first}..={last} {bytes}"},
    {Hint::NearestName, Level::Help, Applicability::MaybeIncorrect, "did you mean {words}?"},
    {Hint::NearestNameOneEdit, Level::Help, Applicability::MachineApplicable,
     "did you mean {words}?"},
    {Hint::NearestValue, Level::Help, Applicability::MaybeIncorrect, "did you mean {words}?"},
    {Hint::Components, Level::Help, Applicability::Unspecified, "the components are {words}"},
    {Hint::NoModifiers, Level::Help, Applicability::Unspecified,
     "`{component}` takes no modifiers"},
    {Hint::OneModifier, Level::Help, Applicability::Unspecified,
     "`{component}` takes the modifier {words}"},
    {Hint::Modifiers, Level::Help, Applicability::Unspecified,
     "`{component}` takes the modifiers {words}"},
    {Hint::NumberValue, Level::Help, Applicability::Unspecified,
     "`{key}` takes a number from 1 to 65535"},
    {Hint::AcceptedValues, Level::Help, Applicability::Unspecified,
     "`{key}` of `{component}` accepts {words}"},
    {Hint::KeywordCase, Level::Help, Applicability::MachineApplicable,
     "`{written}` differs from the keyword `{keyword}` only by case: keywords are matched exactly, "
     "so it was read as a component name"},
    {Hint::OffsetSign, Level::Help, Applicability::MaybeIncorrect,
     "an offset starts with its sign: `+` east of UTC, `-` west of it"},
    {Hint::UtcCase, Level::Help, Applicability::MachineApplicable,
     "the zero offset is written `UTC` or `utc`"},
    {Hint::WeekApart, Level::Help, Applicability::MachineApplicable,
     "the compiler reads `{token}` as one identifier: the `W` of a week date stands apart from "
     "the week"},
    {Hint::WeekLetter, Level::Help, Applicability::MachineApplicable,
     "the `W` of a week date is upper-case"},
    {Hint::PeriodApart, Level::Help, Applicability::MachineApplicable,
     "the compiler reads `{token}` as a number with the suffix `{suffix}`: the period is a word "
     "of its own"},
    {Hint::PeriodCase, Level::Help, Applicability::MachineApplicable,
     "a period is written `am`, `AM`, `pm` or `PM`"},
    {Hint::DateTimeApart, Level::Help, Applicability::MachineApplicable,
     "the compiler reads `{token}` as one number with a suffix: the date and the time are "
     "written apart, a space in place of the `T`"},
    {Hint::DateTimeWithoutT, Level::Help, Applicability::MachineApplicable,
     "the date and the time are written apart, without a `T`"},
    {Hint::MonthDays, Level::Note, Applicability::Unspecified, "{month} {year} has {days} days"},
    {Hint::FebruaryLeap, Level::Note, Applicability::Unspecified,
     "February {year} has 29 days: {year} is a leap year"},
    {Hint::FebruaryCommon, Level::Note, Applicability::Unspecified,
     "February {year} has 28 days: {year} is not a leap year"},
    {Hint::YearLeap, Level::Note, Applicability::Unspecified,
     "{year} has 366 days: it is a leap year"},
    {Hint::YearCommon, Level::Note, Applicability::Unspecified,
     "{year} has 365 days: it is not a leap year"},
    {Hint::YearWeeks, Level::Note, Applicability::Unspecified, "{year} has {weeks} ISO weeks"},
    {Hint::Weekday, Level::Note, Applicability::Unspecified,
     "the day of an ISO week is 1 (Monday) to 7 (Sunday)"},
    {Hint::MidnightNoon, Level::Help, Applicability::MaybeIncorrect,
     "on the 12-hour clock the hours are 1 to 12: midnight is `12 am`, noon `12 pm`"},
    {Hint::PastDayWithPeriod, Level::Help, Applicability::MaybeIncorrect,
     "with `{period}` the hour is 1 to 12: an hour on the 24-hour clock is written without a "
     "period"},
    {Hint::HourAlone, Level::Help, Applicability::Unspecified,
     "an hour takes its minutes (`{hour}:00`) or a period (`{hour} am`, `{hour} pm`)"},
    {Hint::DateAlone, Level::Help, Applicability::Unspecified,
     "`datetime!` takes a time after the date (such as `0:00`); `date!` makes a date alone"},
};

// The month names, January first.
inline constexpr std::string_view kMonthNames[] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

[[nodiscard]] const HintText& hint_row(Hint hint);

// The hint's text with each `{name}` replaced by its field's value.
using HintFields = std::initializer_list<std::pair<std::string_view, std::string_view>>;
[[nodiscard]] std::string hint_text(Hint hint, HintFields fields = {});

// The hint as a note or help: its text, a range (or none), and the fixes
// it offers (to choose from, when there are several), each with the row's
// applicability.
struct HintFix {
  TextRange range;
  std::string replacement;
};
[[nodiscard]] SubDiagnostic hint(Hint hint, HintFields fields = {},
                                 std::optional<TextRange> range = std::nullopt,
                                 std::vector<HintFix> fixes = {});

}  // namespace kairon_expand
