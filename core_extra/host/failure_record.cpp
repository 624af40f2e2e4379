//===- host/failure_record.cpp - A macro's failure, read back -------------===//
//
// Only the leading record is read; the trees after it are what the
// compiler shows, and nothing about them is needed to tell what went wrong.
//
//===----------------------------------------------------------------------===//
#include "core_extra/host/failure_record.hpp"

#include "format_description/vocabulary.hpp"
#include "host/wire.hpp"

namespace kairon_macros::wire {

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
  auto record = FieldReader(output.data() + 1).record<DiagnosticRecord<std::string>>();
  Failure failure;
  static_cast<FailureFields<std::string>&>(failure) = std::move(record.failure);
  if (record.place.literal == Span::host_default())
    return std::optional<Failure>(std::move(failure));
  namespace vocabulary = format_description::vocabulary;
  const std::size_t row = vocabulary::row_named(
      StringView(record.place.component.data(), record.place.component.size()));
  if (failure.error != ErrorKind::KeywordCase && row < vocabulary::kComponentCount) {
    failure.component_row = static_cast<std::uint8_t>(row);
    const auto keys = vocabulary::kComponents[row].keys();
    if (const std::size_t key = vocabulary::key_named(
            keys, StringView(record.place.key.data(), record.place.key.size()));
        key < keys.size()) {
      failure.key_index = static_cast<std::uint8_t>(key);
    }
  }
  failure.description = std::move(record.place);
  return std::optional<Failure>(std::move(failure));
}

}  // namespace kairon_macros::wire
