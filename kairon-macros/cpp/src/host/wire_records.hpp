//===- host/wire_records.hpp - The byte form's records ----------*- C++ -*-===//
//
// `CloseRecord`, ..., `DiagnosticRecord`: each record of host/wire_format.h
// as a struct of its fields in the list's order, for the encoder
// (host/wire_writer.cpp), the check and the readers (host/wire.cpp) and the
// failure's decoder beside the core.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "adt/string_view.hpp"
#include "host/span.hpp"
#include "host/wire_schema.hpp"

namespace kairon_macros::wire {

// `CloseRecord`, `OpenRecord`, ...: a record's fields (texts as views), its
// tag, and whether readers of trees step over it.
#define KAIRON_MACROS_RECORD_ROLE_TREE false
#define KAIRON_MACROS_RECORD_ROLE_NOTE true
#define KAIRON_MACROS_RECORD_STRUCT(name, cpp_name, tag, since, role) \
  struct cpp_name##Record {                                           \
    using Text = StringView;                                          \
    static constexpr std::uint8_t kTag = tag;                         \
    static constexpr bool kIsNote = KAIRON_MACROS_RECORD_ROLE_##role; \
    KAIRON_MACROS_WIRE_FIELDS_##name(KAIRON_MACROS_DECLARE_FIELD)     \
  };
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_STRUCT)
#undef KAIRON_MACROS_RECORD_STRUCT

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
#undef KAIRON_MACROS_RECORD_ROLE_TREE
#undef KAIRON_MACROS_RECORD_ROLE_NOTE

// The tags numbered from 0 in the list's order (the readers index tables
// by them), and the version the newest record's.
constexpr bool records_in_order() noexcept {
  const std::uint8_t tags[] = {
#define KAIRON_MACROS_RECORD_TAG(name, cpp_name, tag, since, role) tag,
      KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_TAG)
#undef KAIRON_MACROS_RECORD_TAG
  };
  std::size_t count = 0;
  for (const std::uint8_t tag : tags) {
    if (tag != count++) return false;
  }
  return count == KAIRON_MACROS_WIRE_TAG_COUNT;
}
static_assert(records_in_order(), "records are numbered from 0 in the list's order");
#define KAIRON_MACROS_RECORD_SINCE(name, cpp_name, tag, since, role) \
  static_assert(since <= KAIRON_MACROS_WIRE_VERSION, "no record is newer than the version");
KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_SINCE)
#undef KAIRON_MACROS_RECORD_SINCE
#define KAIRON_MACROS_RECORD_NEWEST(name, cpp_name, tag, since, role) \
  since == KAIRON_MACROS_WIRE_VERSION ||
static_assert(KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_NEWEST) false,
              "the version of the byte form is its newest record's");
#undef KAIRON_MACROS_RECORD_NEWEST

}  // namespace kairon_macros::wire
