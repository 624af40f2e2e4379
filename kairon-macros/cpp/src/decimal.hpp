//===- decimal.hpp - Decimal text and doubles -------------------*- C++ -*-===//
//
// Exact conversions between decimal text and IEEE double precision, done
// with integer arithmetic only: they give the same result with every C++
// standard library, in every locale and under every floating-point
// evaluation mode.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"

namespace kairon_macros::decimal {

// decimal := (digit+ ('.' digit*)? | '.' digit+) (('e' | 'E') ('+' | '-')? digit+)?
//
// The double nearest to `text` (ties to the even significand); a magnitude
// beyond the largest double becomes infinity, one below half the smallest
// becomes zero. Nothing when `text` is not of that form.
[[nodiscard]] Optional<double> to_double(StringView text) noexcept;

// The fewest significant digits that `to_double` reads back as the
// magnitude of `value`, and among those the digits nearest to it (of two as
// near, the upper), written in fixed point (no exponent) with zeros between
// the digits and the decimal point, after a `-` for a negative value: the
// text Rust's `{}` gives an `f64`. A whole number has no fraction (`60`,
// `1e23` as `100000000000000000000000`), a fraction no trailing zero (`60.5`);
// infinity is `inf`.
[[nodiscard]] String shortest_fixed(double value);

}  // namespace kairon_macros::decimal
