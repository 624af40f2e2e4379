//===- host/wire_schema.hpp - The byte form's lists in C++ ------*- C++ -*-===//
//
// The lists of host/wire_format.h made into C++ that the whole core uses:
// the kinds of failure (`ErrorKind`), the field types, and the fields of a
// failure and of where in a format description it lies (the two groups of
// a DIAGNOSTIC record), whose texts a failure owns and a record views. The
// records themselves are host/wire_records.hpp. The encoder
// (host/wire_writer.cpp), the one check of a record and the readers
// (host/wire.cpp) and the failure's decoder beside the core are all made
// from the same lists, so a record's layout is written in the list alone.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "adt/string_view.hpp"
#include "host/span.hpp"
#include "host/wire_format.h"

namespace kairon_macros {

// What failed: the macros' own errors, then the problems of a format
// description.
enum class ErrorKind : std::uint8_t {
#define KAIRON_MACROS_ERROR_KIND(name, cpp_name, number, origin) cpp_name = number,
  KAIRON_MACROS_EACH_ERROR(KAIRON_MACROS_ERROR_KIND)
#undef KAIRON_MACROS_ERROR_KIND
};

// Whether a failure of `kind` lies inside a format description, and says
// where (its record's DESCRIPTION_PLACE).
[[nodiscard]] constexpr bool is_description_error(ErrorKind kind) noexcept {
  constexpr bool kMACRO = false;
  constexpr bool kDESCRIPTION = true;
  switch (kind) {
#define KAIRON_MACROS_ERROR_ORIGIN(name, cpp_name, number, origin) \
  case ErrorKind::cpp_name: return k##origin;
    KAIRON_MACROS_EACH_ERROR(KAIRON_MACROS_ERROR_ORIGIN)
#undef KAIRON_MACROS_ERROR_ORIGIN
  }
  return false;
}

namespace wire {

enum class FieldType : std::uint8_t {
#define KAIRON_MACROS_FIELD_TYPE(name, number, width) name = number,
  KAIRON_MACROS_WIRE_EACH_FIELD_TYPE(KAIRON_MACROS_FIELD_TYPE)
#undef KAIRON_MACROS_FIELD_TYPE
};

// The width of a field of fixed width; 0 for one that carries its length.
[[nodiscard]] constexpr std::size_t fixed_width(FieldType type) noexcept {
  switch (type) {
#define KAIRON_MACROS_FIELD_WIDTH(name, number, width) \
  case FieldType::name: return width;
    KAIRON_MACROS_WIRE_EACH_FIELD_TYPE(KAIRON_MACROS_FIELD_WIDTH)
#undef KAIRON_MACROS_FIELD_WIDTH
  }
  return 0;
}

// The value of a LITERAL field: an integer kind's value in its width, or
// the text of the other kinds.
struct LiteralValue {
  LiteralKind kind = LiteralKind::Source;
  std::uint64_t bits = 0;
  StringView text;
};

// The C++ type of a field of each type, `Text` the texts' type, and a
// struct's member for a field `F(TYPE, name)` of a list (host/wire_records.hpp
// declares the records with them).
#define KAIRON_MACROS_CPP_TYPE_CHAR char
#define KAIRON_MACROS_CPP_TYPE_DELIMITER Delimiter
#define KAIRON_MACROS_CPP_TYPE_SPACING Spacing
#define KAIRON_MACROS_CPP_TYPE_ERROR ErrorKind
#define KAIRON_MACROS_CPP_TYPE_U32 std::uint32_t
#define KAIRON_MACROS_CPP_TYPE_SPAN Span
#define KAIRON_MACROS_CPP_TYPE_TEXT Text
#define KAIRON_MACROS_CPP_TYPE_NAME Text
#define KAIRON_MACROS_CPP_TYPE_LITERAL LiteralValue
#define KAIRON_MACROS_CPP_TYPE_FAILURE FailureFields<Text>
#define KAIRON_MACROS_CPP_TYPE_DESCRIPTION_PLACE DescriptionPlace<Text>
#define KAIRON_MACROS_DECLARE_FIELD(type, name) KAIRON_MACROS_CPP_TYPE_##type name{};

// The fields of a failure, and of where inside a format description it
// lies; a DIAGNOSTIC record is one of each. Their texts are `Text`: views
// in a record, owned in a failure.
template <class Text>
struct FailureFields {
  KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_DECLARE_FIELD)
};
template <class Text>
struct DescriptionPlace {
  KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_DECLARE_FIELD)
};

// A group's fields from the same group whose texts are of another type
// (a `String`'s as views).
#define KAIRON_MACROS_ASSIGN_FIELD(type, name) to.name = from.name;
template <class To, class From>
constexpr void assign(DescriptionPlace<To>& to, const DescriptionPlace<From>& from) {
  KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_ASSIGN_FIELD)
}
#undef KAIRON_MACROS_ASSIGN_FIELD

}  // namespace wire
}  // namespace kairon_macros
