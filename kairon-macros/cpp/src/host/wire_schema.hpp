//===- host/wire_schema.hpp - The byte form's records as types --*- C++ -*-===//
//
// The lists of host/wire_format.h made into C++: the kinds of failure
// (`ErrorKind`), and for each record a struct of its fields in their order
// (`OpenSpannedRecord`, ..., `DiagnosticRecord`), whose `each_field` hands
// every field with its type to a visitor. The encoder (host/wire_writer.hpp),
// the checker and reader (host/wire.hpp) and the failure's decoder beside
// the core all walk those fields, so a record's layout is written in the
// list alone.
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

// A field's type as a value, handed to visitors beside the field.
template <FieldType Type>
struct Field {
  static constexpr FieldType kType = Type;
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
template <class Text>
struct LiteralValue {
  LiteralKind kind = LiteralKind::Source;
  std::uint64_t bits = 0;
  Text text{};
};

template <class Text>
struct FailureFields;
template <class Text>
struct DescriptionPlace;

// A value of the C++ type of a field of type `Type`, for a record whose
// texts are `Text` (only its type is used).
template <FieldType Type, class Text>
auto field_value() {
  if constexpr (Type == FieldType::CHAR) {
    return char{};
  } else if constexpr (Type == FieldType::DELIMITER) {
    return Delimiter{};
  } else if constexpr (Type == FieldType::SPACING) {
    return Spacing{};
  } else if constexpr (Type == FieldType::ERROR) {
    return ErrorKind{};
  } else if constexpr (Type == FieldType::U32) {
    return std::uint32_t{};
  } else if constexpr (Type == FieldType::SPAN) {
    return Span{};
  } else if constexpr (Type == FieldType::TEXT || Type == FieldType::NAME) {
    return Text{};
  } else if constexpr (Type == FieldType::LITERAL) {
    return LiteralValue<Text>{};
  } else if constexpr (Type == FieldType::FAILURE) {
    return FailureFields<Text>{};
  } else {
    static_assert(Type == FieldType::DESCRIPTION_PLACE, "a field of every type has a C++ type");
    return DescriptionPlace<Text>{};
  }
}

template <FieldType Type, class Text>
using FieldValue = decltype(field_value<Type, Text>());

namespace detail {
// A field from the same field of a struct whose texts are of another type
// (a `String` to a `StringView`).
template <class To, class From>
constexpr void assign_field(To& to, const From& from) {
  if constexpr (requires { to.assign(from); }) {
    to.assign(from);
  } else {
    to = from;
  }
}
}  // namespace detail

// The members of a struct of fields; `each_field(visit)`, which calls
// `visit(Field<TYPE>{}, member)` for each in the list's order; and
// `assign(other)`, each field from the same field of `other`.
#define KAIRON_MACROS_DECLARE_FIELD(type, name) FieldValue<FieldType::type, Text> name{};
#define KAIRON_MACROS_VISIT_FIELD(type, name) visit(Field<FieldType::type>{}, name);
#define KAIRON_MACROS_ASSIGN_FIELD(type, name) detail::assign_field(name, other.name);
#define KAIRON_MACROS_FIELD_MEMBERS(LIST)                           \
  LIST(KAIRON_MACROS_DECLARE_FIELD)                                 \
  template <class Visit>                                            \
  constexpr void each_field([[maybe_unused]] Visit&& visit) {       \
    LIST(KAIRON_MACROS_VISIT_FIELD)                                 \
  }                                                                 \
  template <class Visit>                                            \
  constexpr void each_field([[maybe_unused]] Visit&& visit) const { \
    LIST(KAIRON_MACROS_VISIT_FIELD)                                 \
  }                                                                 \
  template <class Other>                                            \
  constexpr void assign([[maybe_unused]] const Other& other) {      \
    LIST(KAIRON_MACROS_ASSIGN_FIELD)                                \
  }

// The fields of a failure, and of where inside a format description it
// lies; a DIAGNOSTIC record is one of each.
template <class Text>
struct FailureFields {
  KAIRON_MACROS_FIELD_MEMBERS(KAIRON_MACROS_WIRE_FIELDS_FAILURE)
};
template <class Text>
struct DescriptionPlace {
  KAIRON_MACROS_FIELD_MEMBERS(KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE)
};

// `CloseRecord`, `OpenRecord`, ...: a record's tag, whether readers of trees
// step over it, and its fields.
#define KAIRON_MACROS_RECORD_ROLE_TREE false
#define KAIRON_MACROS_RECORD_ROLE_NOTE true
#define KAIRON_MACROS_RECORD_STRUCT(name, cpp_name, tag, since, role) \
  template <class Text = StringView>                                  \
  struct cpp_name##Record {                                           \
    static constexpr std::uint8_t kTag = tag;                         \
    static constexpr bool kIsNote = KAIRON_MACROS_RECORD_ROLE_##role; \
    KAIRON_MACROS_FIELD_MEMBERS(KAIRON_MACROS_WIRE_FIELDS_##name)     \
  };
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_STRUCT)
#undef KAIRON_MACROS_RECORD_STRUCT
#undef KAIRON_MACROS_FIELD_MEMBERS
#undef KAIRON_MACROS_ASSIGN_FIELD
#undef KAIRON_MACROS_VISIT_FIELD
#undef KAIRON_MACROS_DECLARE_FIELD

// Whether readers of trees step over the record of `tag`; false for a tag
// that is none.
[[nodiscard]] constexpr bool is_note(std::uint8_t tag) noexcept {
  switch (tag) {
#define KAIRON_MACROS_RECORD_IS_NOTE(name, cpp_name, tag, since, role) \
  case tag: return KAIRON_MACROS_RECORD_ROLE_##role;
    KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_IS_NOTE)
#undef KAIRON_MACROS_RECORD_IS_NOTE
    default: return false;
  }
}

namespace detail {
// The tags in order from 0, and the version the newest record's.
constexpr bool records_are_numbered_in_order() {
  std::uint8_t next = 0;
  std::uint32_t newest = 0;
  bool ok = true;
#define KAIRON_MACROS_RECORD_ORDER(name, cpp_name, tag, since, role) \
  ok = ok && tag == next++;                                          \
  newest = since > newest ? since : newest;
  KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_ORDER)
#undef KAIRON_MACROS_RECORD_ORDER
  return ok && next == KAIRON_MACROS_WIRE_TAG_COUNT && newest == KAIRON_MACROS_WIRE_VERSION;
}
}  // namespace detail
static_assert(detail::records_are_numbered_in_order(),
              "records are numbered from 0 in the list's order; the version is the newest's");

#undef KAIRON_MACROS_RECORD_ROLE_TREE
#undef KAIRON_MACROS_RECORD_ROLE_NOTE

}  // namespace wire
}  // namespace kairon_macros
