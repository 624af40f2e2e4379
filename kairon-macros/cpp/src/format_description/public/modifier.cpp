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

[[noreturn]] void invalid_enum_value() {
  unreachable("internal error: modifier enum out of range");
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

void append_to(Padding value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case Padding::Space: return "Space";
      case Padding::Zero: return "Zero";
      case Padding::None: return "None";
    }
    invalid_enum_value();
  }();
  append_modifier_path("Padding", variant, stream);
}

void append_to(MonthRepr value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case MonthRepr::Numerical: return "Numerical";
      case MonthRepr::Long: return "Long";
      case MonthRepr::Short: return "Short";
    }
    invalid_enum_value();
  }();
  append_modifier_path("MonthRepr", variant, stream);
}

void append_to(WeekdayRepr value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case WeekdayRepr::Short: return "Short";
      case WeekdayRepr::Long: return "Long";
      case WeekdayRepr::Sunday: return "Sunday";
      case WeekdayRepr::Monday: return "Monday";
    }
    invalid_enum_value();
  }();
  append_modifier_path("WeekdayRepr", variant, stream);
}

void append_to(WeekNumberRepr value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case WeekNumberRepr::Iso: return "Iso";
      case WeekNumberRepr::Sunday: return "Sunday";
      case WeekNumberRepr::Monday: return "Monday";
    }
    invalid_enum_value();
  }();
  append_modifier_path("WeekNumberRepr", variant, stream);
}

void append_to(YearRepr value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case YearRepr::Full: return "Full";
      case YearRepr::Century: return "Century";
      case YearRepr::LastTwo: return "LastTwo";
    }
    invalid_enum_value();
  }();
  append_modifier_path("YearRepr", variant, stream);
}

void append_to(SubsecondDigits value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case SubsecondDigits::One: return "One";
      case SubsecondDigits::Two: return "Two";
      case SubsecondDigits::Three: return "Three";
      case SubsecondDigits::Four: return "Four";
      case SubsecondDigits::Five: return "Five";
      case SubsecondDigits::Six: return "Six";
      case SubsecondDigits::Seven: return "Seven";
      case SubsecondDigits::Eight: return "Eight";
      case SubsecondDigits::Nine: return "Nine";
      case SubsecondDigits::OneOrMore: return "OneOrMore";
    }
    invalid_enum_value();
  }();
  append_modifier_path("SubsecondDigits", variant, stream);
}

void append_to(UnixTimestampPrecision value, TokenStream& stream) {
  auto variant = [&]() -> std::string_view {
    switch (value) {
      case UnixTimestampPrecision::Second: return "Second";
      case UnixTimestampPrecision::Millisecond: return "Millisecond";
      case UnixTimestampPrecision::Microsecond: return "Microsecond";
      case UnixTimestampPrecision::Nanosecond: return "Nanosecond";
    }
    invalid_enum_value();
  }();
  append_modifier_path("UnixTimestampPrecision", variant, stream);
}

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
