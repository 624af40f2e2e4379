//===- overloaded.hpp - One visitor of several lambdas ----------*- C++ -*-===//
//
// `Overloaded{[](const A&) {...}, [](const B&) {...}}` is one callable with
// every lambda's call operator, the visitor `std::visit` takes for a variant
// whose alternatives each need their own code.
//
//===----------------------------------------------------------------------===//
#pragma once

namespace kairon_macros {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace kairon_macros
