//===- adt/expected.cpp - Value-or-error results --------------------------===//
#include "adt/expected.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros {

// Must not return, since value(), * and -> read value_ right after this call.
void expected_value_missing() { unreachable("the value of a result that holds an error"); }

// Expected<void, E> also calls this, when error() is read on success.
void expected_error_missing() { unreachable("the error of a result that holds a value"); }

}  // namespace kairon_macros
