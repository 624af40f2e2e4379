//===- adt/expected.cpp - Value-or-error results --------------------------===//
#include "adt/expected.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros {

void expected_bad_access(bool wanted_value) {
  unreachable(wanted_value ? "the value of a result that holds an error"
                           : "the error of a result that holds a value");
}

}  // namespace kairon_macros
