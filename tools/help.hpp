//===- help.hpp - What the tool adds below a failure ------------*- C++ -*-===//
//
// The notes and helps below a macro's failure: for a format description
// (description_error.cpp), for a value macro (value_error.cpp), and the
// choice between them (help.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.hpp"
#include "text_host.hpp"

namespace kairon_expand {

// Where a format-description failure lies inside its string literal.
struct DescriptionRange {
  TextRange source;
  // The literal's source text, quotes and prefix included (what a fix
  // inside it must be written as), in the source the range was made from.
  std::string_view literal;
  // The byte range of the decoded description, both ends included, and
  // the bytes themselves.
  std::uint32_t first_byte = 0;
  std::uint32_t last_byte = 0;
  std::string bytes;
  // Where the source writes the name of the component the error lies in,
  // when the failure names one.
  std::optional<TextRange> component;
};

// The range inside the literal of a failed `format_description!`, from the
// failure's own account; nothing when the failure is not inside the
// description. `map` resolves the input's spans to bytes of `source`, the
// text it was lexed from.
[[nodiscard]] std::optional<DescriptionRange> description_error_range(
    const kairon_text_host::Failure& failure, const kairon_text_host::SourceMap& map,
    std::string_view source);

// What a diagnostic adds below a description failure: a note with the
// bytes it concerns (a long run of them cut short) on their range in the
// source, then the tool's own help chosen by the failure's kind: the
// nearest accepted words, the accepted values of a key, the case of a
// keyword.
[[nodiscard]] std::vector<SubDiagnostic> description_notes(const kairon_text_host::Failure& failure,
                                                           const DescriptionRange& range);

// What a diagnostic adds below a value macro's failure (`date!`, `time!`,
// `offset!`, `datetime!`): help on the pitfalls the reference names (a
// missing sign, a `W` or a period glued to its number, a `T` between date
// and time, a keyword in another case) and notes on a range (the length of
// the month, the days and weeks of the year), each chosen by the failure's
// kind and spans and by the tokens of the input, bytes `input` of `source`.
[[nodiscard]] std::vector<SubDiagnostic> value_help(kairon_macros::Macro which,
                                                    const kairon_text_host::Failure& failure,
                                                    const kairon_text_host::SourceMap& map,
                                                    std::string_view source, TextRange input);

// Everything the tool adds below a macro's failure: the description's notes
// and help, or the value macro's. For a failure inside a format
// description, `inside` (when given) is set to where in the literal it lies.
[[nodiscard]] std::vector<SubDiagnostic> failure_notes(kairon_macros::Macro which,
                                                       const kairon_text_host::Failure& failure,
                                                       const kairon_text_host::SourceMap& map,
                                                       std::string_view source, TextRange input,
                                                       std::optional<TextRange>* inside = nullptr);

}  // namespace kairon_expand
