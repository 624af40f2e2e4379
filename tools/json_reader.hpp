//===- json_reader.hpp - Values of a JSON text, read in place ---*- C++ -*-===//
//
// A JSON value is a slice of the text it stands in: an object's member or
// an array's element is found by scanning that slice, and a string or a
// number is decoded only when asked for. Anything that is not well-formed
// JSON reads as nothing, so a caller that meets text it does not expect
// leaves it as it was.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kairon_expand::json {

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// One value: its kind and its whole text (quotes, brackets and all).
struct Value {
  Kind kind = Kind::Null;
  std::string_view text;
};

// `text` as one JSON value with nothing but white space around it;
// nothing when it is not well-formed or nests deeper than 256 levels.
[[nodiscard]] std::optional<Value> parse(std::string_view text);

// The member `key` of an object (the first of that name); nothing when
// `object` is no object or has none.
[[nodiscard]] std::optional<Value> member(Value object, std::string_view key);

// The elements of an array; nothing when `array` is no array.
[[nodiscard]] std::optional<std::vector<Value>> elements(Value array);

// A string's value, its escapes decoded; nothing when `value` is no
// string or escapes as `\uXXXX` a character beyond ASCII (JSON writers
// such as rustc's escape only control characters that way).
[[nodiscard]] std::optional<std::string> string(Value value);

// A number that is a whole number from 0 to 2^32 - 1.
[[nodiscard]] std::optional<std::uint32_t> unsigned_number(Value value);

}  // namespace kairon_expand::json
