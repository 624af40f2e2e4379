//===- lib.hpp - The five macros --------------------------------*- C++ -*-===//
//
// The macros' whole boundary: one entry function per macro, each mapping the
// tokens between the invocation's delimiters to the tokens that replace it.
// A failure the user caused comes back as a `::core::compile_error!`
// invocation; only a broken internal invariant throws (`InternalError`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "host/peekable_tokens.hpp"
#include "host/result.hpp"
#include "host/token.hpp"
#include "macro_ids.h"

namespace kairon_macros {

// The macros in the order the Rust package registers them.
enum class Macro : std::uint32_t {
  Date = KAIRON_MACROS_DATE,
  Datetime = KAIRON_MACROS_DATETIME,
  Offset = KAIRON_MACROS_OFFSET,
  Time = KAIRON_MACROS_TIME,
  FormatDescription = KAIRON_MACROS_FORMAT_DESCRIPTION,
};
static_assert(static_cast<std::uint32_t>(Macro::FormatDescription) + 1 == KAIRON_MACROS_MACRO_COUNT,
              "every macro is numbered in macro_ids.h");

// The entry functions, one per macro.
namespace entry {
[[nodiscard]] TokenStream date(TokenStream input);
[[nodiscard]] TokenStream datetime(TokenStream input);
[[nodiscard]] TokenStream offset(TokenStream input);
[[nodiscard]] TokenStream time(TokenStream input);
[[nodiscard]] TokenStream format_description(TokenStream input);
}  // namespace entry

// The entry function of `which`.
[[nodiscard]] TokenStream expand(Macro which, TokenStream input);

}  // namespace kairon_macros
