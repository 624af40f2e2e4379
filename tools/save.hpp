//===- save.hpp - check --fix: a file written back as an editor saves it -===//
#pragma once

#include <string>
#include <string_view>

#include "adt/expected.hpp"
#include "inputs.hpp"

namespace kairon_expand {

// Writes `text` over the file `read` (whose text was `was`), as a careful
// editor saves: only when, right before the write, the name it was read
// under still names it and it still holds `was`; only when the user may
// write it; and so that it stays the file it was (see save.cpp). `path`,
// the path given for it, names it in the line that says why it was not
// written.
[[nodiscard]] kairon_macros::Expected<void, std::string> save(const ReadFile& read,
                                                              std::string_view was,
                                                              std::string_view text,
                                                              const std::string& path);

}  // namespace kairon_expand
