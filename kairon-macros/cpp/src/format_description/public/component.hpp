//===- component.hpp - The public component of format items ------*- C++ -*-===//
//
// Public item model, module `component`: a component is one of seventeen
// cases, each carrying the modifier record of the same name. Written as code
// it becomes `::kairon::format_description::Component::<Name>(record)`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "format_description/public/modifier.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description::public_model::component {

// The cases in the runtime's order; the alternative's record names the case.
using ComponentValue =
    std::variant<modifier::Day, modifier::Month, modifier::Ordinal, modifier::Weekday,
                 modifier::WeekNumber, modifier::Year, modifier::Hour, modifier::Minute,
                 modifier::Period, modifier::Second, modifier::Subsecond, modifier::OffsetHour,
                 modifier::OffsetMinute, modifier::OffsetSecond, modifier::Ignore,
                 modifier::UnixTimestamp, modifier::End>;

// Whether `T` is one of the records, exactly.
template <class T, class Value = ComponentValue>
struct IsRecord;
template <class T, class... Records>
struct IsRecord<T, std::variant<Records...>>
    : std::bool_constant<(std::is_same_v<T, Records> || ...)> {};

class Component {
 public:
  // The component of the record's case, as in `Component(modifier::Day{})`.
  // Built in place: the variant's converting constructor would resolve an
  // overload among all seventeen records for every record type.
  template <class Record>
  requires IsRecord<Record>::value Component(Record record)
      : value_(std::in_place_type<Record>, std::move(record)) {}

  [[nodiscard]] const ComponentValue& value() const noexcept { return value_; }
  // The name of the case (`Day`, ..., `End`), as the runtime spells it.
  [[nodiscard]] std::string_view name() const;

  friend bool operator==(const Component&, const Component&) = default;

 private:
  ComponentValue value_;
};

// `::kairon::format_description::Component::<Name>(record)`
void append_to(Component component, TokenStream& stream);

}  // namespace kairon_macros::format_description::public_model::component
