//===- modifier.cpp - Modifier records and enums written as code ----------===//
//
// A record becomes `{ let mut value = ::kairon::format_description::
// modifier::R::default(); value.F = V; ... value }` with every field
// written, defaults included, in the runtime's field order; `Ignore` is the
// one record built by a call instead. An enum value becomes its path.
//
//===----------------------------------------------------------------------===//
#include "format_description/public/modifier.hpp"

#include <string_view>
#include <tuple>
#include <utility>

#include "host/internal_error.hpp"

namespace kairon_macros::format_description::public_model::modifier {
namespace {

// `::kairon::format_description::modifier::<type>::<member>`
void append_modifier_path(std::string_view type, std::string_view member, TokenStream& stream) {
  stream.push_path({"kairon", "format_description", "modifier", type, member});
}

// The record form: the `let` statement of the runtime's default record, one
// assignment per field, then `value`.
class RecordForm {
 public:
  // The statements are collected without braces; finish() wraps the whole body at once, so
  // everything added by field() in between ends up inside the same block as the `let`.
  explicit RecordForm(std::string_view record) {
    body_.ident("let").ident("mut").ident("value").punct('=');
    body_.path({"kairon", "format_description", "modifier", record, "default"}).parens(Tokens());
    body_.punct(';');
  }

  // `value.<name> = <value>;`
  template <ToTokenStream T>
  RecordForm& field(std::string_view name, T value) {
    // An enum value is written through append_to as its full path, so the assignment does not
    // depend on what the user's code has imported.
    body_.ident("value").punct('.').ident(name).punct('=').append(std::move(value)).punct(';');
    return *this;
  }

  // The closing `value` has no semicolon, which makes it the result of the Rust block. This has to
  // be the last call: a field added afterwards would follow the result expression.
  [[nodiscard]] TokenTree finish() { return body_.ident("value").into_brace_group(); }

 private:
  Tokens body_;
};

}  // namespace

template <ModifierEnum E>
void append_to(E value, TokenStream& stream) {
  // The value itself serves as the index into the table, so a table in another order would write
  // the wrong variant without any error. The assertion turns that into a failed build.
  static_assert(in_enumerator_order<E>(), "the table lists the enumerators in order");
  const auto& values = EnumTable<E>::kValues;
  const auto index = static_cast<std::size_t>(value);
  // A value cast from an arbitrary integer can lie outside the enumerators. With three entries, 0
  // to 2 pass and 3 stops here instead of reading past the table.
  if (index >= values.size()) unreachable("internal error: modifier enum out of range");
  append_modifier_path(EnumTable<E>::kName, values[index].variant, stream);
}

// The template body is in this file, so other files link against these instantiations. A new
// modifier enum used elsewhere needs its own line here.
template void append_to(Padding, TokenStream&);
template void append_to(MonthRepr, TokenStream&);
template void append_to(WeekdayRepr, TokenStream&);
template void append_to(WeekNumberRepr, TokenStream&);
template void append_to(YearRepr, TokenStream&);
template void append_to(SubsecondDigits, TokenStream&);
template void append_to(UnixTimestampPrecision, TokenStream&);

namespace {

// One field of a record: its name in the runtime and its member here.
template <class Record, class T>
struct Field {
  std::string_view name;
  // A pointer to member, so one constexpr table can read the field from whichever record is being
  // written.
  T Record::*member;
};

// Deduces both types from the member pointer. The fields of a record differ in type, which is why
// the tables are tuples and not arrays.
template <class Record, class T>
constexpr Field<Record, T> field(std::string_view name, T Record::*member) {
  return {name, member};
}

// `Fields<R>::kFields`: the fields of record R in the runtime's order.
template <class Record>
struct Fields;

// One table for every record that has only a padding: Day, Ordinal, Minute, Second, OffsetMinute
// and OffsetSecond have no table of their own below and are served by this one.
template <RecordName Name>
struct Fields<PaddedNumber<Name>> {
  static constexpr std::tuple kFields{field("padding", &PaddedNumber<Name>::padding)};
};
// The name is only a string to the C++ compiler, so a misspelling shows up first when the
// generated code is compiled. A member left out of its table still builds, and the record then
// silently keeps the runtime's default for it.
template <>
struct Fields<Month> {
  static constexpr std::tuple kFields{
      field("padding", &Month::padding),
      field("repr", &Month::repr),
      field("case_sensitive", &Month::case_sensitive),
  };
};
template <>
struct Fields<Weekday> {
  static constexpr std::tuple kFields{
      field("repr", &Weekday::repr),
      field("one_indexed", &Weekday::one_indexed),
      field("case_sensitive", &Weekday::case_sensitive),
  };
};
template <>
struct Fields<WeekNumber> {
  static constexpr std::tuple kFields{
      field("padding", &WeekNumber::padding),
      field("repr", &WeekNumber::repr),
  };
};
template <>
struct Fields<Year> {
  static constexpr std::tuple kFields{
      field("padding", &Year::padding),
      field("repr", &Year::repr),
      field("iso_week_based", &Year::iso_week_based),
      field("sign_is_mandatory", &Year::sign_is_mandatory),
  };
};
template <>
struct Fields<Hour> {
  static constexpr std::tuple kFields{
      field("padding", &Hour::padding),
      field("is_12_hour_clock", &Hour::is_12_hour_clock),
  };
};
template <>
struct Fields<Period> {
  static constexpr std::tuple kFields{
      field("is_uppercase", &Period::is_uppercase),
      field("case_sensitive", &Period::case_sensitive),
  };
};
template <>
struct Fields<Subsecond> {
  static constexpr std::tuple kFields{field("digits", &Subsecond::digits)};
};
// The sign comes before the padding here, unlike in Year. The order changes the tokens written but
// not the resulting record, since the assignments are independent.
template <>
struct Fields<OffsetHour> {
  static constexpr std::tuple kFields{
      field("sign_is_mandatory", &OffsetHour::sign_is_mandatory),
      field("padding", &OffsetHour::padding),
  };
};
template <>
struct Fields<UnixTimestamp> {
  static constexpr std::tuple kFields{
      field("precision", &UnixTimestamp::precision),
      field("sign_is_mandatory", &UnixTimestamp::sign_is_mandatory),
  };
};
// With no fields, record_tree writes no assignments and the block is just the `let` statement
// followed by `value`.
template <>
struct Fields<End> {
  static constexpr std::tuple<> kFields{};
};

// The record form of any record but `Ignore`: every field, in order.
template <class Record>
TokenTree record_tree(const Record& record) {
  RecordForm form(Record::kName);
  // The comma fold runs left to right, so the assignments follow the table's order. For Hour it
  // writes `value.padding = ...;` and then `value.is_12_hour_clock = ...;`. The member access
  // binds tighter than `.*`, so no parentheses are needed.
  std::apply([&](const auto&... fields) { (form.field(fields.name, record.*fields.member), ...); },
             Fields<Record>::kFields);
  return form.finish();
}

}  // namespace

// Every overload down to End shares record_tree. A record without a Fields table fails to compile
// there, because the primary template is only declared.
TokenTree into_token_tree(Day record) { return record_tree(record); }
TokenTree into_token_tree(Month record) { return record_tree(record); }
TokenTree into_token_tree(Ordinal record) { return record_tree(record); }
TokenTree into_token_tree(Weekday record) { return record_tree(record); }
TokenTree into_token_tree(WeekNumber record) { return record_tree(record); }
TokenTree into_token_tree(Year record) { return record_tree(record); }
TokenTree into_token_tree(Hour record) { return record_tree(record); }
TokenTree into_token_tree(Minute record) { return record_tree(record); }
TokenTree into_token_tree(Period record) { return record_tree(record); }
TokenTree into_token_tree(Second record) { return record_tree(record); }
TokenTree into_token_tree(Subsecond record) { return record_tree(record); }
TokenTree into_token_tree(OffsetHour record) { return record_tree(record); }
TokenTree into_token_tree(OffsetMinute record) { return record_tree(record); }
TokenTree into_token_tree(OffsetSecond record) { return record_tree(record); }
TokenTree into_token_tree(UnixTimestamp record) { return record_tree(record); }
TokenTree into_token_tree(End record) { return record_tree(record); }

// Ignore has no Fields table and so cannot go through record_tree.
TokenTree into_token_tree(Ignore record) {
  Tokens call;
  call.path({"kairon", "format_description", "modifier", Ignore::kName, "count"})
      .parens(Tokens().append(record.count));
  // The path and its arguments are several tokens, while the result must be a single tree. The
  // braces make them one, and as a Rust block they yield the value of the call.
  return call.into_brace_group();
}

}  // namespace kairon_macros::format_description::public_model::modifier
