//===- adt/optional.cpp - A value or nothing ------------------------------===//
#include "adt/optional.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros {

void optional_bad_access() { unreachable("the value of an empty optional"); }

}  // namespace kairon_macros
