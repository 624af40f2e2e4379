//===- large_description.hpp - Valid format descriptions of any size -*- C++ -*-===//
#pragma once

#include <cstddef>
#include <string>

#include "core_extra/adt/standard_types.hpp"
#include "core_extra/host/token_trees.hpp"
#include "host/token.hpp"
#include "host/wire.hpp"

namespace kairon_bench {

// The input bytes of `format_description!` on a valid description of about
// `bytes` bytes: components with modifiers, literals and an optional, over
// and over.
inline std::string large_description_input(std::size_t bytes) {
  static const std::string kUnit =
      "[year]-[month]-[day] [hour]:[minute]:[second].[subsecond digits:3] "
      "[optional [ [offset_hour sign:mandatory]]] ";
  std::string text;
  text.reserve(bytes + kUnit.size() + 2);
  text += '"';
  while (text.size() + 1 < bytes) text += kUnit;
  text += '"';
  kairon_macros::TokenStream stream;
  stream.push(
      kairon_macros::Literal::from_source(std::move(text), kairon_macros::Span::from_handle(2)));
  return kairon_macros::wire::encode(stream);
}

}  // namespace kairon_bench
