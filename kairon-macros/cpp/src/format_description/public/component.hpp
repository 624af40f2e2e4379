//===- component.hpp - The public component of format items ------*- C++ -*-===//
//
// Public item model, module `component`: a component is one of seventeen
// cases, each carrying the modifier record of the same name. Written as code
// it becomes `::kairon::format_description::Component::<Name>(record)`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <concepts>
#include <string_view>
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

class Component {
 public:
  // The component of the record's case, as in `Component(modifier::Day{})`.
  template <class Record>
  requires std::constructible_from<ComponentValue, Record> &&
      (!std::same_as<std::remove_cvref_t<Record>, Component>)Component(Record record)
      : value_(std::move(record)) {}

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
