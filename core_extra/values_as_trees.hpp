//===- values_as_trees.hpp - The macros' values as single trees -*- C++ -*-===//
//
// A date, time, offset or date-time as one token tree, for tests that build
// or compare output a tree at a time (the plain values' trees are in
// `core_extra/tokens.hpp`). The macros write their values straight into
// their output (`append_to`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "date.hpp"
#include "datetime.hpp"
#include "host/token.hpp"
#include "offset.hpp"
#include "time.hpp"

namespace kairon_macros::date {
[[nodiscard]] TokenTree into_token_tree(Date date);
}  // namespace kairon_macros::date

namespace kairon_macros::time {
[[nodiscard]] TokenTree into_token_tree(Time time);
}  // namespace kairon_macros::time

namespace kairon_macros::offset {
[[nodiscard]] TokenTree into_token_tree(Offset offset);
}  // namespace kairon_macros::offset

namespace kairon_macros::datetime {
[[nodiscard]] TokenTree into_token_tree(DateTime value);
}  // namespace kairon_macros::datetime
