//===- format_description/format_item.cpp - Components and modifiers ------===//
//
// The vocabulary lives in tables: for each value type its accepted texts in
// order (the public enums' tables, shared with code generation, and the
// words of the two-valued types here), for each component record its keys
// in order (each bound to the slot it fills), and the component names. One
// generic `with_modifiers` walks a record's key table; one generic
// `from_modifier_value` walks a value table.
//
//===----------------------------------------------------------------------===//
#include "format_description/format_item.hpp"

#include <array>
#include <string>
#include <utility>

#include "host/internal_error.hpp"
#include "overloaded.hpp"

namespace kairon_macros::format_description::format_item {

namespace pm = public_model::modifier;

namespace {

constexpr StaticText kInvalidModifierValue = "invalid modifier value";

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
// Value types: accepted texts, in the order they are compared.
//===--------------------------------------------------------------------===//

// A word of a two-valued type.
template <class T>
struct Word {
  T value;
  std::string_view text;
};

// `Values<T>::kValues`: entries with the `text` and the `value` of each
// accepted word. The public enums keep theirs with their runtime names.
template <class T>
struct Values {
  static constexpr const auto& kValues = pm::EnumTable<T>::kValues;
};

template <>
struct Values<HourBase> {
  static constexpr std::array<Word<HourBase>, 2> kValues{{
      {HourBase::TwelveHour, "12"},
      {HourBase::TwentyFourHour, "24"},
  }};
};

// The four types written `false` / `true`.
template <class T>
struct BoolValues {
  static constexpr std::array<Word<T>, 2> kValues{{{T::False, "false"}, {T::True, "true"}}};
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
  static constexpr std::array<Word<PeriodCase>, 2> kValues{{
      {PeriodCase::Lower, "lower"},
      {PeriodCase::Upper, "upper"},
  }};
};

template <>
struct Values<SignBehavior> {
  static constexpr std::array<Word<SignBehavior>, 2> kValues{{
      {SignBehavior::Automatic, "automatic"},
      {SignBehavior::Mandatory, "mandatory"},
  }};
};

template <>
struct Values<YearBase> {
  static constexpr std::array<Word<YearBase>, 2> kValues{{
      {YearBase::Calendar, "calendar"},
      {YearBase::IsoWeek, "iso_week"},
  }};
};

// The first accepted text equal to the value; else "invalid modifier value".
template <class T>
Expected<T, Error> from_modifier_value(const ast::Bytes& value) {
  for (const auto& accepted : Values<T>::kValues) {
    if (eq_ignore_ascii_case(value.value, accepted.text)) return accepted.value;
  }
  return value.span.error(kInvalidModifierValue);
}

//===--------------------------------------------------------------------===//
// Records: keys, in the order they are compared, each filling one slot and,
// once validated, one field of the public record.
//===--------------------------------------------------------------------===//

bool is_true(MonthCaseSensitive v) noexcept { return v == MonthCaseSensitive::True; }
bool is_true(PeriodCaseSensitive v) noexcept { return v == PeriodCaseSensitive::True; }
bool is_true(WeekdayCaseSensitive v) noexcept { return v == WeekdayCaseSensitive::True; }
bool is_true(WeekdayOneIndexed v) noexcept { return v == WeekdayOneIndexed::True; }
bool is_true(HourBase v) noexcept { return v == HourBase::TwelveHour; }
bool is_true(PeriodCase v) noexcept { return v == PeriodCase::Upper; }
bool is_true(SignBehavior v) noexcept { return v == SignBehavior::Mandatory; }
bool is_true(YearBase v) noexcept { return v == YearBase::IsoWeek; }

template <class Member>
struct MemberOf;
template <class Record, class Type>
struct MemberOf<Type Record::*> {
  using record = Record;
  using type = Type;
};

template <auto Member>
using RecordOf = typename MemberOf<decltype(Member)>::record;
template <auto Slot>
using SlotType = typename MemberOf<decltype(Slot)>::type::value_type;

// Parses the value for the slot `Slot` and stores it there, replacing an
// earlier value of the same key.
template <auto Slot>
Expected<void, Error> assign(RecordOf<Slot>& record, const ast::Bytes& value) {
  using T = SlotType<Slot>;
  Expected<T, Error> parsed = [&] {
    if constexpr (std::is_same_v<T, NonZeroU16>) {
      return parse_from_modifier_value(value);
    } else {
      return from_modifier_value<T>(value);
    }
  }();
  if (!parsed) return std::move(parsed).error();
  record.*Slot = *parsed;
  return {};
}

// Sets the public field `Field` from the slot `Slot` when its key was
// written: the value itself, or the bool of a two-valued type. A slot left
// empty leaves the field at the public record's default, the one place the
// defaults live.
template <auto Slot, auto Field>
void convert(const RecordOf<Slot>& record, RecordOf<Field>& out) noexcept {
  const auto& slot = record.*Slot;
  if (!slot) return;
  if constexpr (std::is_same_v<typename MemberOf<decltype(Field)>::type, bool>) {
    out.*Field = is_true(*slot);
  } else {
    out.*Field = *slot;
  }
}

// The accepted texts of a value type, in order; none for `count`.
template <class T>
std::vector<std::string_view> accepted_texts() {
  std::vector<std::string_view> texts;
  if constexpr (!std::is_same_v<T, NonZeroU16>) {
    for (const auto& accepted : Values<T>::kValues) texts.push_back(accepted.text);
  }
  return texts;
}

template <class Record, class Public>
struct Key {
  std::string_view name;
  Expected<void, Error> (*assign)(Record&, const ast::Bytes&);
  void (*convert)(const Record&, Public&) noexcept;
  std::vector<std::string_view> (*texts)();
};

// The key `name`, filling `Slot` and then `Field`.
template <auto Slot, auto Field>
constexpr Key<RecordOf<Slot>, RecordOf<Field>> key(std::string_view name) {
  return {name, assign<Slot>, convert<Slot, Field>, accepted_texts<SlotType<Slot>>};
}

// `Keys<R>::keys`: the keys of record R; `Keys<R>::Public`: its public record.
template <class Record>
struct Keys;

template <class P>
struct Keys<PaddingOnly<P>> {
  using Public = P;
  static constexpr std::array<Key<PaddingOnly<P>, Public>, 1> keys{{
      key<&PaddingOnly<P>::padding, &Public::padding>("padding"),
  }};
};
template <>
struct Keys<End> {
  using Public = pm::End;
  static constexpr std::array<Key<End, Public>, 0> keys{};
};
template <>
struct Keys<Hour> {
  using Public = pm::Hour;
  static constexpr std::array<Key<Hour, Public>, 2> keys{{
      key<&Hour::padding, &Public::padding>("padding"),
      key<&Hour::base, &Public::is_12_hour_clock>("repr"),
  }};
};
template <>
struct Keys<Ignore> {
  using Public = pm::Ignore;
  static constexpr std::array<Key<Ignore, Public>, 1> keys{{
      key<&Ignore::count, &Public::count>("count"),
  }};
};
template <>
struct Keys<Month> {
  using Public = pm::Month;
  static constexpr std::array<Key<Month, Public>, 3> keys{{
      key<&Month::padding, &Public::padding>("padding"),
      key<&Month::repr, &Public::repr>("repr"),
      key<&Month::case_sensitive, &Public::case_sensitive>("case_sensitive"),
  }};
};
template <>
struct Keys<OffsetHour> {
  using Public = pm::OffsetHour;
  static constexpr std::array<Key<OffsetHour, Public>, 2> keys{{
      key<&OffsetHour::sign_behavior, &Public::sign_is_mandatory>("sign"),
      key<&OffsetHour::padding, &Public::padding>("padding"),
  }};
};
template <>
struct Keys<Period> {
  using Public = pm::Period;
  static constexpr std::array<Key<Period, Public>, 2> keys{{
      key<&Period::case_, &Public::is_uppercase>("case"),
      key<&Period::case_sensitive, &Public::case_sensitive>("case_sensitive"),
  }};
};
template <>
struct Keys<Subsecond> {
  using Public = pm::Subsecond;
  static constexpr std::array<Key<Subsecond, Public>, 1> keys{{
      key<&Subsecond::digits, &Public::digits>("digits"),
  }};
};
template <>
struct Keys<UnixTimestamp> {
  using Public = pm::UnixTimestamp;
  static constexpr std::array<Key<UnixTimestamp, Public>, 2> keys{{
      key<&UnixTimestamp::precision, &Public::precision>("precision"),
      key<&UnixTimestamp::sign_behavior, &Public::sign_is_mandatory>("sign"),
  }};
};
template <>
struct Keys<Weekday> {
  using Public = pm::Weekday;
  static constexpr std::array<Key<Weekday, Public>, 3> keys{{
      key<&Weekday::repr, &Public::repr>("repr"),
      key<&Weekday::one_indexed, &Public::one_indexed>("one_indexed"),
      key<&Weekday::case_sensitive, &Public::case_sensitive>("case_sensitive"),
  }};
};
template <>
struct Keys<WeekNumber> {
  using Public = pm::WeekNumber;
  static constexpr std::array<Key<WeekNumber, Public>, 2> keys{{
      key<&WeekNumber::padding, &Public::padding>("padding"),
      key<&WeekNumber::repr, &Public::repr>("repr"),
  }};
};
template <>
struct Keys<Year> {
  using Public = pm::Year;
  static constexpr std::array<Key<Year, Public>, 4> keys{{
      key<&Year::padding, &Public::padding>("padding"),
      key<&Year::repr, &Public::repr>("repr"),
      key<&Year::base, &Public::iso_week_based>("base"),
      key<&Year::sign_behavior, &Public::sign_is_mandatory>("sign"),
  }};
};

// The record of the modifiers, in the order written: each key must be one of
// the record's, each value valid; a repeated key keeps its last value.
template <class Record>
Expected<Component, Error> with_modifiers(const std::vector<ast::Modifier>& modifiers,
                                          Span name_span) {
  Record record{};
  for (const ast::Modifier& modifier : modifiers) {
    const Key<Record, typename Keys<Record>::Public>* key = nullptr;
    for (const auto& candidate : Keys<Record>::keys) {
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
  return Component(std::in_place_type<Record>, std::move(record));
}

// The components, in the order their names are compared.
struct ComponentName {
  std::string_view name;
  Expected<Component, Error> (*with_modifiers)(const std::vector<ast::Modifier>&, Span);
};

constexpr std::array<ComponentName, std::variant_size_v<Component>> kComponents{{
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

// Entry i builds alternative i of `Component`: the table names every record
// exactly once, in the order of the variant.
template <std::size_t... I>
consteval bool names_every_component(std::index_sequence<I...>) {
  return ((kComponents[I].with_modifiers ==
           &with_modifiers<std::variant_alternative_t<I, Component>>)&&...);
}
static_assert(names_every_component(std::make_index_sequence<kComponents.size()>()),
              "kComponents lists every component record once, in the variant's order");

template <class Record>
std::vector<ModifierWords> modifier_words() {
  std::vector<ModifierWords> keys;
  for (const auto& key : Keys<Record>::keys) keys.push_back({key.name, key.texts()});
  return keys;
}

template <std::size_t... I>
std::vector<ComponentWords> component_words(std::index_sequence<I...>) {
  return {ComponentWords{kComponents[I].name,
                         modifier_words<std::variant_alternative_t<I, Component>>()}...};
}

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

// The public record: every written key converted onto the defaults.
template <class Record>
typename Keys<Record>::Public to_public(const Record& record) {
  typename Keys<Record>::Public out;
  for (const auto& key : Keys<Record>::keys) key.convert(record, out);
  return out;
}

// `count` has no default: `with_modifiers` refuses an `ignore` without it.
pm::Ignore to_public(const Ignore& record) {
  if (!record.count) unreachable("internal error: required modifier was not set");
  return pm::Ignore{.count = *record.count};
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

std::vector<ComponentWords> vocabulary() {
  return component_words(std::make_index_sequence<kComponents.size()>());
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
