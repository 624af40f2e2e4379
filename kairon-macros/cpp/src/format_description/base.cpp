//===- format_description/base.cpp - Positions, errors, version -----------===//
#include "format_description/base.hpp"

#include "error.hpp"

namespace kairon_macros::format_description {

kairon_macros::Error Error::into_macro_error() const {
  return kairon_macros::Error::message(message_, proc_span_, proc_span_);
}

}  // namespace kairon_macros::format_description
