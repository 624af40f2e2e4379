//===- description_printer.hpp - Format items as description text -*- C++ -*-===//
//
// The canonical text of a compiled format description: the item model
// written back in the format-description language of one version, so that
// compiling the text under that version gives the same items again. Tests
// and the fuzz targets check the compiler with it; tools can show a
// description in its canonical form.
//
// Canonical means one text per model: components by their lower-case name,
// only the modifiers whose value differs from the default, in the order the
// compiler lists the record's keys; no whitespace but the one space after a
// name or keyword; escapes only where the language needs one.
//
// The text is made for the items that the compiler of the same version
// produces. Literal text is cut differently by the two versions (version 2
// ends a text at each backslash escape, version 1 has no such escape), and
// version 1 cannot begin a nested description with a bracket (`[[` is its
// escaped bracket), so items of the other version, or a model that no
// compiler makes (two literal texts in a row, a compound at the top level),
// print as a text that compiles to an equivalent but differently cut list.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <vector>

#include "format_description/base.hpp"
#include "format_description/item_model/owned_format_item.hpp"

namespace kairon_text_host {

using kairon_macros::format_description::FormatDescriptionVersion;
using kairon_macros::format_description::item_model::OwnedFormatItem;

// The description of `items` in version V.
template <FormatDescriptionVersion V>
[[nodiscard]] std::string print_description(const kairon_macros::Vec<OwnedFormatItem>& items);

// The same for a version chosen at run time.
[[nodiscard]] std::string print_description(FormatDescriptionVersion version,
                                            const kairon_macros::Vec<OwnedFormatItem>& items);

}  // namespace kairon_text_host
