//===- host/failure_record.cpp - A macro's failure, read back -------------===//
//
// Only the leading record is read; the trees after it are what the
// compiler shows, and nothing about them is needed to tell what went wrong.
// The record is checked by the core's one check of records, then read field
// by field in the list's order (host/wire_format.h).
//
//===----------------------------------------------------------------------===//
#include "core_extra/host/failure_record.hpp"

#include <cstdint>

#include "format_description/vocabulary.hpp"
#include "host/wire.hpp"
#include "host/wire_records.hpp"

namespace kairon_macros::wire {

namespace {

// The fields of a record that `check_record` passed, from the first byte
// after its tag, into owned values.
struct FieldReader {
  const std::uint8_t* at;

  std::uint32_t u32() {
    const std::uint32_t value = std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
    at += 4;
    return value;
  }
  void read_ERROR(ErrorKind& value) { value = static_cast<ErrorKind>(*at++); }
  void read_SPAN(Span& value) { value = Span::from_handle(u32()); }
  void read_U32(std::uint32_t& value) { value = u32(); }
  void read_TEXT(std::string& value) {
    const std::uint32_t length = u32();
    value.assign(reinterpret_cast<const char*>(at), length);
    at += length;
  }
#define KAIRON_MACROS_READ_FIELD(type, name) read_##type(fields.name);
  void read_FAILURE(FailureFields<std::string>& fields) {
    KAIRON_MACROS_WIRE_FIELDS_FAILURE(KAIRON_MACROS_READ_FIELD)
  }
  void read_DESCRIPTION_PLACE(DescriptionPlace<std::string>& fields) {
    KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(KAIRON_MACROS_READ_FIELD)
  }
#undef KAIRON_MACROS_READ_FIELD
};

// A DIAGNOSTIC record's fields, owned.
#define KAIRON_MACROS_OWNED_FAILURE FailureFields<std::string>
#define KAIRON_MACROS_OWNED_DESCRIPTION_PLACE DescriptionPlace<std::string>
#define KAIRON_MACROS_OWNED_FIELD(type, name) KAIRON_MACROS_OWNED_##type name;
struct OwnedDiagnostic {
  KAIRON_MACROS_WIRE_FIELDS_DIAGNOSTIC(KAIRON_MACROS_OWNED_FIELD)
};
#undef KAIRON_MACROS_OWNED_FIELD

}  // namespace

Expected<std::optional<Failure>, UnreadableRecord> read_failure(std::string_view output) {
  if (output.empty() || static_cast<std::uint8_t>(output[0]) != KAIRON_MACROS_WIRE_DIAGNOSTIC) {
    return std::optional<Failure>();
  }
  const RecordCheck check = check_record(StringView(output.data(), output.size()), 0);
  switch (check.status) {
    case RecordCheck::Status::Ok: break;
    case RecordCheck::Status::Short:
      return UnreadableRecord{"cut short after " + std::to_string(output.size()) + " bytes"};
    case RecordCheck::Status::OutOfRange:
      if (check.field == FieldType::ERROR) {
        return UnreadableRecord{"unknown kind of failure " + std::to_string(check.value)};
      }
      return UnreadableRecord{"a field out of range, " + std::to_string(check.value)};
    case RecordCheck::Status::UnknownTag: unreachable("a DIAGNOSTIC record of no tag");
  }
  OwnedDiagnostic record;
  FieldReader reader{reinterpret_cast<const std::uint8_t*>(output.data()) + 1};
#define KAIRON_MACROS_READ_RECORD_FIELD(type, name) reader.read_##type(record.name);
  KAIRON_MACROS_WIRE_FIELDS_DIAGNOSTIC(KAIRON_MACROS_READ_RECORD_FIELD)
#undef KAIRON_MACROS_READ_RECORD_FIELD
  Failure failure;
  static_cast<FailureFields<std::string>&>(failure) = std::move(record.failure);
  if (record.place.literal == Span::host_default())
    return std::optional<Failure>(std::move(failure));
  namespace vocabulary = format_description::vocabulary;
  const std::string& component = record.place.component;
  const std::size_t row = vocabulary::row_named(StringView(component.data(), component.size()));
  if (failure.error != ErrorKind::KeywordCase && row < vocabulary::kComponentCount) {
    failure.component_row = static_cast<std::uint8_t>(row);
    const auto keys = vocabulary::kComponents[row].keys();
    const std::string& key = record.place.key;
    if (const std::size_t index = vocabulary::key_named(keys, StringView(key.data(), key.size()));
        index < keys.size()) {
      failure.key_index = static_cast<std::uint8_t>(index);
    }
  }
  failure.description = std::move(record.place);
  return std::optional<Failure>(std::move(failure));
}

}  // namespace kairon_macros::wire
