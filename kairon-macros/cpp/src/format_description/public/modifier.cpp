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
#include <utility>

#include "host/internal_error.hpp"

namespace kairon_macros::format_description::public_model::modifier {
namespace {

// `::kairon::format_description::modifier::<type>::<member>`
void append_modifier_path(std::string_view type, std::string_view member, TokenStream& stream) {
  append_to(Tokens().path({"kairon", "format_description", "modifier", type, member}).into_stream(),
            stream);
}

// The record form: the `let` statement of the runtime's default record, one
// assignment per field, then `value`.
class RecordForm {
 public:
  explicit RecordForm(std::string_view record) {
    body_.ident("let").ident("mut").ident("value").punct('=');
    body_.path({"kairon", "format_description", "modifier", record, "default"}).parens(Tokens());
    body_.punct(';');
  }

  // `value.<name> = <value>;`
  template <ToTokenStream T>
  RecordForm& field(std::string_view name, T value) {
    body_.ident("value").punct('.').ident(name).punct('=').append(std::move(value)).punct(';');
    return *this;
  }

  [[nodiscard]] TokenTree finish() { return body_.ident("value").into_brace_group(); }

 private:
  Tokens body_;
};

}  // namespace

template <ModifierEnum E>
void append_to(E value, TokenStream& stream) {
  static_assert(in_enumerator_order<E>(), "the table lists the enumerators in order");
  const auto& values = EnumTable<E>::kValues;
  const auto index = static_cast<std::size_t>(value);
  if (index >= values.size()) unreachable("internal error: modifier enum out of range");
  append_modifier_path(EnumTable<E>::kName, values[index].variant, stream);
}

template void append_to(Padding, TokenStream&);
template void append_to(MonthRepr, TokenStream&);
template void append_to(WeekdayRepr, TokenStream&);
template void append_to(WeekNumberRepr, TokenStream&);
template void append_to(YearRepr, TokenStream&);
template void append_to(SubsecondDigits, TokenStream&);
template void append_to(UnixTimestampPrecision, TokenStream&);

TokenTree into_token_tree(Day record) {
  return RecordForm(Day::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(Month record) {
  return RecordForm(Month::kName)
      .field("padding", record.padding)
      .field("repr", record.repr)
      .field("case_sensitive", record.case_sensitive)
      .finish();
}

TokenTree into_token_tree(Ordinal record) {
  return RecordForm(Ordinal::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(Weekday record) {
  return RecordForm(Weekday::kName)
      .field("repr", record.repr)
      .field("one_indexed", record.one_indexed)
      .field("case_sensitive", record.case_sensitive)
      .finish();
}

TokenTree into_token_tree(WeekNumber record) {
  return RecordForm(WeekNumber::kName)
      .field("padding", record.padding)
      .field("repr", record.repr)
      .finish();
}

TokenTree into_token_tree(Year record) {
  return RecordForm(Year::kName)
      .field("padding", record.padding)
      .field("repr", record.repr)
      .field("iso_week_based", record.iso_week_based)
      .field("sign_is_mandatory", record.sign_is_mandatory)
      .finish();
}

TokenTree into_token_tree(Hour record) {
  return RecordForm(Hour::kName)
      .field("padding", record.padding)
      .field("is_12_hour_clock", record.is_12_hour_clock)
      .finish();
}

TokenTree into_token_tree(Minute record) {
  return RecordForm(Minute::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(Period record) {
  return RecordForm(Period::kName)
      .field("is_uppercase", record.is_uppercase)
      .field("case_sensitive", record.case_sensitive)
      .finish();
}

TokenTree into_token_tree(Second record) {
  return RecordForm(Second::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(Subsecond record) {
  return RecordForm(Subsecond::kName).field("digits", record.digits).finish();
}

TokenTree into_token_tree(OffsetHour record) {
  return RecordForm(OffsetHour::kName)
      .field("sign_is_mandatory", record.sign_is_mandatory)
      .field("padding", record.padding)
      .finish();
}

TokenTree into_token_tree(OffsetMinute record) {
  return RecordForm(OffsetMinute::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(OffsetSecond record) {
  return RecordForm(OffsetSecond::kName).field("padding", record.padding).finish();
}

TokenTree into_token_tree(Ignore record) {
  Tokens call;
  call.path({"kairon", "format_description", "modifier", Ignore::kName, "count"})
      .parens(Tokens().append(record.count));
  return call.into_brace_group();
}

TokenTree into_token_tree(UnixTimestamp record) {
  return RecordForm(UnixTimestamp::kName)
      .field("precision", record.precision)
      .field("sign_is_mandatory", record.sign_is_mandatory)
      .finish();
}

TokenTree into_token_tree(End /*record*/) { return RecordForm(End::kName).finish(); }

}  // namespace kairon_macros::format_description::public_model::modifier
