//===- description_printer.cpp - Format items as description text ---------===//
//
// One writer per language version, one function per form of the language:
//
//   description := item*
//   item        := literal | component | optional | first
//   component   := '[' name (' ' key ':' value)* ']'
//   optional    := '[optional ' nested ']'
//   first       := '[first ' nested* ']'
//   nested      := '[' item* ']'
//
// The vocabulary below is written out on its own, not taken from the
// compiler's tables, so that a slip in either shows as a difference.
//
//===----------------------------------------------------------------------===//
#include "description_printer.hpp"

#include <cstddef>
#include <string_view>
#include <variant>

#include "format_description/public/component.hpp"
#include "format_description/public/modifier.hpp"

namespace kairon_text_host {

namespace {

namespace pm = kairon_macros::format_description::public_model::modifier;
using kairon_macros::format_description::public_model::component::Component;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

//===----------------------------------------------------------------------===//
// Vocabulary: the words of the language for the public values.
//===----------------------------------------------------------------------===//

// The words of each enum, in the order of its values.
constexpr std::string_view kPadding[] = {"space", "zero", "none"};
constexpr std::string_view kMonthRepr[] = {"numerical", "long", "short"};
constexpr std::string_view kWeekdayRepr[] = {"short", "long", "sunday", "monday"};
constexpr std::string_view kWeekNumberRepr[] = {"iso", "sunday", "monday"};
constexpr std::string_view kYearRepr[] = {"full", "century", "last_two"};
constexpr std::string_view kSubsecondDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1+"};
constexpr std::string_view kUnixTimestampPrecision[] = {"second", "millisecond", "microsecond",
                                                        "nanosecond"};

template <class E, std::size_t N>
std::string_view word_of(E value, const std::string_view (&words)[N]) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? words[index] : "?";
}

std::string_view word(pm::Padding value) { return word_of(value, kPadding); }
std::string_view word(pm::MonthRepr value) { return word_of(value, kMonthRepr); }
std::string_view word(pm::WeekdayRepr value) { return word_of(value, kWeekdayRepr); }
std::string_view word(pm::WeekNumberRepr value) { return word_of(value, kWeekNumberRepr); }
std::string_view word(pm::YearRepr value) { return word_of(value, kYearRepr); }
std::string_view word(pm::SubsecondDigits value) { return word_of(value, kSubsecondDigits); }
std::string_view word(pm::UnixTimestampPrecision value) {
  return word_of(value, kUnixTimestampPrecision);
}

// The modifiers of one component, each written only when it differs from
// the value an omitted modifier gives.
class Modifiers {
 public:
  explicit Modifiers(std::string& out) : out_(out) {}

  // ` key:value` unless `value` is `fallback`.
  template <class T>
  Modifiers& with(std::string_view key, T value, T fallback) {
    if (value != fallback) put(key, word(value));
    return *this;
  }
  // ` key:text` when `written`.
  Modifiers& with_if(std::string_view key, bool written, std::string_view text) {
    if (written) put(key, text);
    return *this;
  }
  Modifiers& padding(pm::Padding value) { return with("padding", value, pm::Padding::Zero); }
  Modifiers& sign(bool mandatory) { return with_if("sign", mandatory, "mandatory"); }
  Modifiers& case_sensitive(bool value) { return with_if("case_sensitive", !value, "false"); }

 private:
  void put(std::string_view key, std::string_view value) {
    out_ += ' ';
    out_ += key;
    out_ += ':';
    out_ += value;
  }

  std::string& out_;
};

// component := '[' name (' ' key ':' value)* ']'
void write_component(const Component& component, std::string& out) {
  out += '[';
  Modifiers modifiers(out);
  std::visit(
      Overloaded{
          [&](const pm::Day& r) { out += "day", modifiers.padding(r.padding); },
          [&](const pm::Month& r) {
            out += "month";
            modifiers.padding(r.padding).with("repr", r.repr, pm::MonthRepr::Numerical);
            modifiers.case_sensitive(r.case_sensitive);
          },
          [&](const pm::Ordinal& r) { out += "ordinal", modifiers.padding(r.padding); },
          [&](const pm::Weekday& r) {
            out += "weekday";
            modifiers.with("repr", r.repr, pm::WeekdayRepr::Long);
            modifiers.with_if("one_indexed", !r.one_indexed, "false")
                .case_sensitive(r.case_sensitive);
          },
          [&](const pm::WeekNumber& r) {
            out += "week_number";
            modifiers.padding(r.padding).with("repr", r.repr, pm::WeekNumberRepr::Iso);
          },
          [&](const pm::Year& r) {
            out += "year";
            modifiers.padding(r.padding).with("repr", r.repr, pm::YearRepr::Full);
            modifiers.with_if("base", r.iso_week_based, "iso_week").sign(r.sign_is_mandatory);
          },
          [&](const pm::Hour& r) {
            out += "hour";
            modifiers.padding(r.padding).with_if("repr", r.is_12_hour_clock, "12");
          },
          [&](const pm::Minute& r) { out += "minute", modifiers.padding(r.padding); },
          [&](const pm::Period& r) {
            out += "period";
            modifiers.with_if("case", !r.is_uppercase, "lower").case_sensitive(r.case_sensitive);
          },
          [&](const pm::Second& r) { out += "second", modifiers.padding(r.padding); },
          [&](const pm::Subsecond& r) {
            out += "subsecond";
            modifiers.with("digits", r.digits, pm::SubsecondDigits::OneOrMore);
          },
          [&](const pm::OffsetHour& r) {
            out += "offset_hour";
            modifiers.sign(r.sign_is_mandatory).padding(r.padding);
          },
          [&](const pm::OffsetMinute& r) { out += "offset_minute", modifiers.padding(r.padding); },
          [&](const pm::OffsetSecond& r) { out += "offset_second", modifiers.padding(r.padding); },
          [&](const pm::Ignore& r) {
            out += "ignore";
            modifiers.with_if("count", true, std::to_string(r.count.get()));
          },
          [&](const pm::UnixTimestamp& r) {
            out += "unix_timestamp";
            modifiers.with("precision", r.precision, pm::UnixTimestampPrecision::Second);
            modifiers.sign(r.sign_is_mandatory);
          },
          [&](const pm::End&) { out += "end"; },
      },
      component.value());
  out += ']';
}

//===----------------------------------------------------------------------===//
// Structure
//===----------------------------------------------------------------------===//

// Where an item stands: at the top level or inside a nested description.
enum class Place { TopLevel, Nested };

template <FormatDescriptionVersion V>
class Writer {
  static constexpr bool kV1 = V == FormatDescriptionVersion::V1;

 public:
  // description := item*
  [[nodiscard]] std::string description(const std::vector<OwnedFormatItem>& items) {
    for (const OwnedFormatItem& item : items) this->item(item, Place::TopLevel);
    return std::move(out_);
  }

 private:
  // item := literal | component | optional | first
  void item(const OwnedFormatItem& item, Place place) {
    std::visit(Overloaded{
                   [&](const OwnedFormatItem::Literal& l) { literal(l.bytes, place); },
                   [&](const OwnedFormatItem::Component& c) { write_component(c, out_); },
                   [&](const OwnedFormatItem::Compound& c) {
                     for (const OwnedFormatItem& inner : c.items) this->item(inner, place);
                   },
                   [&](const OwnedFormatItem::Optional& o) {
                     out_ += "[optional ";
                     nested(*o.item);
                     out_ += ']';
                   },
                   [&](const OwnedFormatItem::First& f) {
                     out_ += "[first ";
                     for (const OwnedFormatItem& alternative : f.items) nested(alternative);
                     out_ += ']';
                   },
               },
               item.value());
  }

  // nested := '[' item* ']'; a compound is the list of its items, any other
  // item a list of one.
  void nested(const OwnedFormatItem& content) {
    out_ += '[';
    if (const auto* compound = std::get_if<OwnedFormatItem::Compound>(&content.value())) {
      for (const OwnedFormatItem& inner : compound->items) item(inner, Place::Nested);
    } else {
      item(content, Place::Nested);
    }
    out_ += ']';
  }

  // literal: the bytes, escaped where the lexer would otherwise take them
  // for brackets or an escape. Version 2 escapes with a backslash, a lone
  // `]` too, so that it stays a text of its own next to another literal;
  // version 1 doubles an opening bracket (inside brackets it has no text
  // without one, and no closing one).
  void literal(std::string_view bytes, Place place) {
    const bool lone_bracket = bytes == "]";
    for (const char byte : bytes) {
      if constexpr (kV1) {
        if (byte == '[') out_ += '[';
      } else {
        const bool escape = byte == '[' || byte == '\\' ||
                            (byte == ']' && (place == Place::Nested || lone_bracket));
        if (escape) out_ += '\\';
      }
      out_ += byte;
    }
  }

  std::string out_;
};

}  // namespace

template <FormatDescriptionVersion V>
std::string print_description(const std::vector<OwnedFormatItem>& items) {
  return Writer<V>().description(items);
}

template std::string print_description<FormatDescriptionVersion::V1>(
    const std::vector<OwnedFormatItem>&);
template std::string print_description<FormatDescriptionVersion::V2>(
    const std::vector<OwnedFormatItem>&);

std::string print_description(FormatDescriptionVersion version,
                              const std::vector<OwnedFormatItem>& items) {
  if (version == FormatDescriptionVersion::V1) {
    return print_description<FormatDescriptionVersion::V1>(items);
  }
  return print_description<FormatDescriptionVersion::V2>(items);
}

}  // namespace kairon_text_host
