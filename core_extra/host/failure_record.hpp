//===- host/failure_record.hpp - A macro's failure, read back ---*- C++ -*-===//
//
// The failure that leads a failed macro's output (its DIAGNOSTIC record,
// host/wire_format.h), decoded once for every host that reports errors
// itself: the text host, kairon-expand and the tests. The fields are the
// record's own (host/wire_schema.hpp), in owned strings.
//
// A record that is there but cannot be read (cut short, or naming a kind
// of failure that does not exist) is never taken for no failure: the
// decoder says so, and whoever runs the macro reports an internal error.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "adt/expected.hpp"
#include "host/wire_schema.hpp"

namespace kairon_macros::wire {

// Where inside a format description's string literal a failure lies.
using OwnedDescriptionPlace = DescriptionPlace<std::string>;

// A macro's failure, as the core reports it beside its `compile_error!`:
// what failed, the message, the spans it is shown from and to, and for a
// failure inside a format description, where.
struct Failure : FailureFields<std::string> {
  std::optional<OwnedDescriptionPlace> description = std::nullopt;
  // The rows of the vocabulary (format_description/vocabulary.hpp) of the
  // component the failure lies in and of its key, found from their names
  // as written by the lookups validation found them with; none where the
  // failure names none (or, for `KeywordCase`, names a keyword).
  std::optional<std::uint8_t> component_row = std::nullopt;
  std::optional<std::uint8_t> key_index = std::nullopt;
};

// A failure record that leads an output but cannot be read: the macro
// failed, or did not, and nobody can tell.
struct UnreadableRecord {
  // What is wrong with it: "cut short after 10 bytes", "unknown kind of
  // failure 11".
  std::string reason;
};

// The failure that leads a macro's output bytes; nothing for an output
// that is not led by a failure record.
[[nodiscard]] Expected<std::optional<Failure>, UnreadableRecord> read_failure(
    std::string_view output);

}  // namespace kairon_macros::wire
