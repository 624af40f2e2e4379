//===- format_description/format_item.cpp - Components and modifiers ------===//
//
// The vocabulary lives in tables: for each value type its accepted texts in
// order, for each component record its keys in order (each bound to the slot
// it fills), and the component names. One generic `with_modifiers` walks a
// record's key table; one generic `from_modifier_value` walks a value table.
//
//===----------------------------------------------------------------------===//
#include "format_description/format_item.hpp"

#include <array>
#include <string>
#include <utility>

#include "host/internal_error.hpp"

namespace kairon_macros::format_description::format_item {

namespace pm = public_model::modifier;

namespace {

constexpr StaticText kInvalidModifierValue = "invalid modifier value";

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

constexpr char to_ascii_lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Equal lengths, bytes equal once ASCII letters are folded to lower case.
constexpr bool eq_ignore_ascii_case(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (to_ascii_lower(a[i]) != to_ascii_lower(b[i])) return false;
  }
  return true;
}

//===--------------------------------------------------------------------===//
// Value types: accepted texts, in the order they are compared, and defaults.
//===--------------------------------------------------------------------===//

template <class T>
struct ValueText {
  std::string_view text;
  T value;
};

template <class T>
struct Values;

template <>
struct Values<Padding> {
  static constexpr std::array<ValueText<Padding>, 3> texts{{
      {"space", Padding::Space},
      {"zero", Padding::Zero},
      {"none", Padding::None},
  }};
  static constexpr Padding default_value = Padding::Zero;
};

template <>
struct Values<HourBase> {
  static constexpr std::array<ValueText<HourBase>, 2> texts{{
      {"12", HourBase::TwelveHour},
      {"24", HourBase::TwentyFourHour},
  }};
  static constexpr HourBase default_value = HourBase::TwentyFourHour;
};

template <>
struct Values<MonthRepr> {
  static constexpr std::array<ValueText<MonthRepr>, 3> texts{{
      {"numerical", MonthRepr::Numerical},
      {"long", MonthRepr::Long},
      {"short", MonthRepr::Short},
  }};
  static constexpr MonthRepr default_value = MonthRepr::Numerical;
};

// The four types written `false` / `true`.
template <class T>
struct BoolValues {
  static constexpr std::array<ValueText<T>, 2> texts{{
      {"false", T::False},
      {"true", T::True},
  }};
  static constexpr T default_value = T::True;
};
template <>
struct Values<MonthCaseSensitive> : BoolValues<MonthCaseSensitive> {};
template <>
struct Values<PeriodCaseSensitive> : BoolValues<PeriodCaseSensitive> {};
template <>
struct Values<WeekdayCaseSensitive> : BoolValues<WeekdayCaseSensitive> {};
template <>
struct Values<WeekdayOneIndexed> : BoolValues<WeekdayOneIndexed> {};

template <>
struct Values<PeriodCase> {
  static constexpr std::array<ValueText<PeriodCase>, 2> texts{{
      {"lower", PeriodCase::Lower},
      {"upper", PeriodCase::Upper},
  }};
  static constexpr PeriodCase default_value = PeriodCase::Upper;
};

template <>
struct Values<SignBehavior> {
  static constexpr std::array<ValueText<SignBehavior>, 2> texts{{
      {"automatic", SignBehavior::Automatic},
      {"mandatory", SignBehavior::Mandatory},
  }};
  static constexpr SignBehavior default_value = SignBehavior::Automatic;
};

template <>
struct Values<SubsecondDigits> {
  static constexpr std::array<ValueText<SubsecondDigits>, 10> texts{{
      {"1", SubsecondDigits::One},
      {"2", SubsecondDigits::Two},
      {"3", SubsecondDigits::Three},
      {"4", SubsecondDigits::Four},
      {"5", SubsecondDigits::Five},
      {"6", SubsecondDigits::Six},
      {"7", SubsecondDigits::Seven},
      {"8", SubsecondDigits::Eight},
      {"9", SubsecondDigits::Nine},
      {"1+", SubsecondDigits::OneOrMore},
  }};
  static constexpr SubsecondDigits default_value = SubsecondDigits::OneOrMore;
};

template <>
struct Values<UnixTimestampPrecision> {
  static constexpr std::array<ValueText<UnixTimestampPrecision>, 4> texts{{
      {"second", UnixTimestampPrecision::Second},
      {"millisecond", UnixTimestampPrecision::Millisecond},
      {"microsecond", UnixTimestampPrecision::Microsecond},
      {"nanosecond", UnixTimestampPrecision::Nanosecond},
  }};
  static constexpr UnixTimestampPrecision default_value = UnixTimestampPrecision::Second;
};

template <>
struct Values<WeekNumberRepr> {
  static constexpr std::array<ValueText<WeekNumberRepr>, 3> texts{{
      {"iso", WeekNumberRepr::Iso},
      {"sunday", WeekNumberRepr::Sunday},
      {"monday", WeekNumberRepr::Monday},
  }};
  static constexpr WeekNumberRepr default_value = WeekNumberRepr::Iso;
};

template <>
struct Values<WeekdayRepr> {
  static constexpr std::array<ValueText<WeekdayRepr>, 4> texts{{
      {"short", WeekdayRepr::Short},
      {"long", WeekdayRepr::Long},
      {"sunday", WeekdayRepr::Sunday},
      {"monday", WeekdayRepr::Monday},
  }};
  static constexpr WeekdayRepr default_value = WeekdayRepr::Long;
};

template <>
struct Values<YearBase> {
  static constexpr std::array<ValueText<YearBase>, 2> texts{{
      {"calendar", YearBase::Calendar},
      {"iso_week", YearBase::IsoWeek},
  }};
  static constexpr YearBase default_value = YearBase::Calendar;
};

template <>
struct Values<YearRepr> {
  static constexpr std::array<ValueText<YearRepr>, 3> texts{{
      {"full", YearRepr::Full},
      {"century", YearRepr::Century},
      {"last_two", YearRepr::LastTwo},
  }};
  static constexpr YearRepr default_value = YearRepr::Full;
};

// The first accepted text equal to the value; else "invalid modifier value".
template <class T>
Expected<T, Error> from_modifier_value(const ast::Bytes& value) {
  for (const ValueText<T>& accepted : Values<T>::texts) {
    if (eq_ignore_ascii_case(value.value, accepted.text)) return accepted.value;
  }
  return value.span.error(kInvalidModifierValue);
}

// The slot's value, or its type's default when the key was not written.
template <class T>
T or_default(const std::optional<T>& slot) noexcept {
  return slot.value_or(Values<T>::default_value);
}

//===--------------------------------------------------------------------===//
// Records: keys, in the order they are compared, each filling one slot.
//===--------------------------------------------------------------------===//

template <class Member>
struct SlotOf;
template <class Record, class Slot>
struct SlotOf<std::optional<Slot> Record::*> {
  using record = Record;
  using slot = Slot;
};

template <auto Member>
using RecordOf = typename SlotOf<decltype(Member)>::record;

// Parses the value for the slot `Member` and stores it there, replacing an
// earlier value of the same key.
template <auto Member>
Expected<void, Error> assign(RecordOf<Member>& record, const ast::Bytes& value) {
  using Slot = typename SlotOf<decltype(Member)>::slot;
  Expected<Slot, Error> parsed = [&] {
    if constexpr (std::is_same_v<Slot, NonZeroU16>) {
      return parse_from_modifier_value(value);
    } else {
      return from_modifier_value<Slot>(value);
    }
  }();
  if (!parsed) return std::move(parsed).error();
  record.*Member = *parsed;
  return {};
}

template <class Record>
struct Key {
  std::string_view name;
  Expected<void, Error> (*assign)(Record&, const ast::Bytes&);
};

template <class Record>
struct Keys;

template <>
struct Keys<Day> {
  static constexpr std::array<Key<Day>, 1> keys{{{"padding", assign<&Day::padding>}}};
};
template <>
struct Keys<End> {
  static constexpr std::array<Key<End>, 0> keys{};
};
template <>
struct Keys<Hour> {
  static constexpr std::array<Key<Hour>, 2> keys{{
      {"padding", assign<&Hour::padding>},
      {"repr", assign<&Hour::base>},
  }};
};
template <>
struct Keys<Ignore> {
  static constexpr std::array<Key<Ignore>, 1> keys{{{"count", assign<&Ignore::count>}}};
};
template <>
struct Keys<Minute> {
  static constexpr std::array<Key<Minute>, 1> keys{{{"padding", assign<&Minute::padding>}}};
};
template <>
struct Keys<Month> {
  static constexpr std::array<Key<Month>, 3> keys{{
      {"padding", assign<&Month::padding>},
      {"repr", assign<&Month::repr>},
      {"case_sensitive", assign<&Month::case_sensitive>},
  }};
};
template <>
struct Keys<OffsetHour> {
  static constexpr std::array<Key<OffsetHour>, 2> keys{{
      {"sign", assign<&OffsetHour::sign_behavior>},
      {"padding", assign<&OffsetHour::padding>},
  }};
};
template <>
struct Keys<OffsetMinute> {
  static constexpr std::array<Key<OffsetMinute>, 1> keys{{
      {"padding", assign<&OffsetMinute::padding>},
  }};
};
template <>
struct Keys<OffsetSecond> {
  static constexpr std::array<Key<OffsetSecond>, 1> keys{{
      {"padding", assign<&OffsetSecond::padding>},
  }};
};
template <>
struct Keys<Ordinal> {
  static constexpr std::array<Key<Ordinal>, 1> keys{{{"padding", assign<&Ordinal::padding>}}};
};
template <>
struct Keys<Period> {
  static constexpr std::array<Key<Period>, 2> keys{{
      {"case", assign<&Period::case_>},
      {"case_sensitive", assign<&Period::case_sensitive>},
  }};
};
template <>
struct Keys<Second> {
  static constexpr std::array<Key<Second>, 1> keys{{{"padding", assign<&Second::padding>}}};
};
template <>
struct Keys<Subsecond> {
  static constexpr std::array<Key<Subsecond>, 1> keys{{{"digits", assign<&Subsecond::digits>}}};
};
template <>
struct Keys<UnixTimestamp> {
  static constexpr std::array<Key<UnixTimestamp>, 2> keys{{
      {"precision", assign<&UnixTimestamp::precision>},
      {"sign", assign<&UnixTimestamp::sign_behavior>},
  }};
};
template <>
struct Keys<Weekday> {
  static constexpr std::array<Key<Weekday>, 3> keys{{
      {"repr", assign<&Weekday::repr>},
      {"one_indexed", assign<&Weekday::one_indexed>},
      {"case_sensitive", assign<&Weekday::case_sensitive>},
  }};
};
template <>
struct Keys<WeekNumber> {
  static constexpr std::array<Key<WeekNumber>, 2> keys{{
      {"padding", assign<&WeekNumber::padding>},
      {"repr", assign<&WeekNumber::repr>},
  }};
};
template <>
struct Keys<Year> {
  static constexpr std::array<Key<Year>, 4> keys{{
      {"padding", assign<&Year::padding>},
      {"repr", assign<&Year::repr>},
      {"base", assign<&Year::base>},
      {"sign", assign<&Year::sign_behavior>},
  }};
};

// The record of the modifiers, in the order written: each key must be one of
// the record's, each value valid; a repeated key keeps its last value.
template <class Record>
Expected<Component, Error> with_modifiers(const std::vector<ast::Modifier>& modifiers,
                                          Span name_span) {
  Record record{};
  for (const ast::Modifier& modifier : modifiers) {
    const Key<Record>* key = nullptr;
    for (const Key<Record>& candidate : Keys<Record>::keys) {
      if (eq_ignore_ascii_case(modifier.key.value, candidate.name)) {
        key = &candidate;
        break;
      }
    }
    if (key == nullptr) return modifier.key.span.error("invalid modifier key");
    if (auto assigned = key->assign(record, modifier.value); !assigned) {
      return std::move(assigned).error();
    }
  }
  if constexpr (std::is_same_v<Record, Ignore>) {
    if (!record.count) return name_span.error("missing required modifier");
  }
  return Component(std::move(record));
}

// The components, in the order their names are compared.
struct ComponentName {
  std::string_view name;
  Expected<Component, Error> (*with_modifiers)(const std::vector<ast::Modifier>&, Span);
};

constexpr std::array<ComponentName, 17> kComponents{{
    {"day", with_modifiers<Day>},
    {"end", with_modifiers<End>},
    {"hour", with_modifiers<Hour>},
    {"ignore", with_modifiers<Ignore>},
    {"minute", with_modifiers<Minute>},
    {"month", with_modifiers<Month>},
    {"offset_hour", with_modifiers<OffsetHour>},
    {"offset_minute", with_modifiers<OffsetMinute>},
    {"offset_second", with_modifiers<OffsetSecond>},
    {"ordinal", with_modifiers<Ordinal>},
    {"period", with_modifiers<Period>},
    {"second", with_modifiers<Second>},
    {"subsecond", with_modifiers<Subsecond>},
    {"unix_timestamp", with_modifiers<UnixTimestamp>},
    {"weekday", with_modifiers<Weekday>},
    {"week_number", with_modifiers<WeekNumber>},
    {"year", with_modifiers<Year>},
}};

// The items of a nested description, in order; the first error stops.
Expected<std::vector<Item>, Error> items_from_ast(std::vector<ast::Item> ast_items) {
  std::vector<Item> items;
  items.reserve(ast_items.size());
  for (ast::Item& ast_item : ast_items) {
    Expected<Item, Error> item = Item::from_ast(std::move(ast_item));
    if (!item) return std::move(item).error();
    items.push_back(std::move(*item));
  }
  return items;
}

//===--------------------------------------------------------------------===//
// The public model.
//===--------------------------------------------------------------------===//

bool is_true(MonthCaseSensitive v) noexcept { return v == MonthCaseSensitive::True; }
bool is_true(PeriodCaseSensitive v) noexcept { return v == PeriodCaseSensitive::True; }
bool is_true(WeekdayCaseSensitive v) noexcept { return v == WeekdayCaseSensitive::True; }
bool is_true(WeekdayOneIndexed v) noexcept { return v == WeekdayOneIndexed::True; }
bool is_true(HourBase v) noexcept { return v == HourBase::TwelveHour; }
bool is_true(PeriodCase v) noexcept { return v == PeriodCase::Upper; }
bool is_true(SignBehavior v) noexcept { return v == SignBehavior::Mandatory; }
bool is_true(YearBase v) noexcept { return v == YearBase::IsoWeek; }

template <class T>
bool flag(const std::optional<T>& slot) noexcept {
  return is_true(or_default(slot));
}

pm::Day to_public(const Day& r) { return pm::Day{.padding = or_default(r.padding)}; }
pm::End to_public(const End&) { return pm::End{}; }
pm::Hour to_public(const Hour& r) {
  return pm::Hour{.padding = or_default(r.padding), .is_12_hour_clock = flag(r.base)};
}
pm::Ignore to_public(const Ignore& r) {
  if (!r.count) unreachable("internal error: required modifier was not set");
  return pm::Ignore{.count = *r.count};
}
pm::Minute to_public(const Minute& r) { return pm::Minute{.padding = or_default(r.padding)}; }
pm::Month to_public(const Month& r) {
  return pm::Month{.padding = or_default(r.padding),
                   .repr = or_default(r.repr),
                   .case_sensitive = flag(r.case_sensitive)};
}
pm::OffsetHour to_public(const OffsetHour& r) {
  return pm::OffsetHour{.sign_is_mandatory = flag(r.sign_behavior),
                        .padding = or_default(r.padding)};
}
pm::OffsetMinute to_public(const OffsetMinute& r) {
  return pm::OffsetMinute{.padding = or_default(r.padding)};
}
pm::OffsetSecond to_public(const OffsetSecond& r) {
  return pm::OffsetSecond{.padding = or_default(r.padding)};
}
pm::Ordinal to_public(const Ordinal& r) { return pm::Ordinal{.padding = or_default(r.padding)}; }
pm::Period to_public(const Period& r) {
  return pm::Period{.is_uppercase = flag(r.case_), .case_sensitive = flag(r.case_sensitive)};
}
pm::Second to_public(const Second& r) { return pm::Second{.padding = or_default(r.padding)}; }
pm::Subsecond to_public(const Subsecond& r) {
  return pm::Subsecond{.digits = or_default(r.digits)};
}
pm::UnixTimestamp to_public(const UnixTimestamp& r) {
  return pm::UnixTimestamp{.precision = or_default(r.precision),
                           .sign_is_mandatory = flag(r.sign_behavior)};
}
pm::Weekday to_public(const Weekday& r) {
  return pm::Weekday{.repr = or_default(r.repr),
                     .one_indexed = flag(r.one_indexed),
                     .case_sensitive = flag(r.case_sensitive)};
}
pm::WeekNumber to_public(const WeekNumber& r) {
  return pm::WeekNumber{.padding = or_default(r.padding), .repr = or_default(r.repr)};
}
pm::Year to_public(const Year& r) {
  return pm::Year{.padding = or_default(r.padding),
                  .repr = or_default(r.repr),
                  .iso_week_based = flag(r.base),
                  .sign_is_mandatory = flag(r.sign_behavior)};
}

}  // namespace

Expected<NonZeroU16, Error> parse_from_modifier_value(const ast::Bytes& value) {
  std::string_view digits = value.value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return value.span.error(kInvalidModifierValue);
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return value.span.error(kInvalidModifierValue);
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
    if (number > 65535) return value.span.error(kInvalidModifierValue);
  }
  if (number == 0) return value.span.error(kInvalidModifierValue);
  return NonZeroU16::new_unchecked(static_cast<std::uint16_t>(number));
}

Expected<Component, Error> component_from_ast(const ast::Bytes& name,
                                              std::vector<ast::Modifier> modifiers) {
  for (const ComponentName& component : kComponents) {
    if (eq_ignore_ascii_case(name.value, component.name)) {
      return component.with_modifiers(modifiers, name.span);
    }
  }
  return name.span.error("invalid component");
}

Expected<Item, Error> Item::from_ast(ast::Item item) {
  return std::visit(
      Overloaded{
          [](ast::Item::Literal& literal) -> Expected<Item, Error> {
            return Item{Item::Literal{literal.value.value}};
          },
          [](ast::Item::EscapedBracket&) -> Expected<Item, Error> {
            return Item{Item::Literal{"["}};
          },
          [](ast::Item::Component& component) -> Expected<Item, Error> {
            Expected<format_item::Component, Error> value =
                component_from_ast(component.name, std::move(component.modifiers));
            if (!value) return std::move(value).error();
            return Item{Item::Component{std::move(*value)}};
          },
          [](ast::Item::Optional& optional) -> Expected<Item, Error> {
            Expected<std::vector<Item>, Error> items =
                items_from_ast(std::move(optional.nested_format_description.items));
            if (!items) return std::move(items).error();
            return Item{Item::Optional{std::move(*items)}};
          },
          [](ast::Item::First& first) -> Expected<Item, Error> {
            std::vector<std::vector<Item>> alternatives;
            alternatives.reserve(first.nested_format_descriptions.size());
            for (ast::NestedFormatDescription& nested : first.nested_format_descriptions) {
              Expected<std::vector<Item>, Error> items = items_from_ast(std::move(nested.items));
              if (!items) return std::move(items).error();
              alternatives.push_back(std::move(*items));
            }
            return Item{Item::First{std::move(alternatives)}};
          },
      },
      item.node);
}

public_model::component::Component into_public(Component component) {
  return std::visit(
      [](const auto& record) { return public_model::component::Component(to_public(record)); },
      component);
}

OwnedFormatItem into_owned(Item item) {
  return std::visit(
      Overloaded{
          [](Item::Literal& literal) {
            return OwnedFormatItem::literal(std::string(literal.bytes));
          },
          [](Item::Component& component) {
            return OwnedFormatItem::component(into_public(std::move(component.value)));
          },
          [](Item::Optional& optional) {
            return OwnedFormatItem::optional(into_owned(std::move(optional.items)));
          },
          [](Item::First& first) {
            std::vector<OwnedFormatItem> alternatives;
            alternatives.reserve(first.alternatives.size());
            for (std::vector<Item>& alternative : first.alternatives) {
              alternatives.push_back(into_owned(std::move(alternative)));
            }
            return OwnedFormatItem::first(std::move(alternatives));
          },
      },
      item.node);
}

OwnedFormatItem into_owned(std::vector<Item> items) {
  if (items.size() == 1) return into_owned(std::move(items.front()));
  std::vector<OwnedFormatItem> owned;
  owned.reserve(items.size());
  for (Item& item : items) owned.push_back(into_owned(std::move(item)));
  return OwnedFormatItem::compound(std::move(owned));
}

}  // namespace kairon_macros::format_description::format_item
