//===- adt/type_properties.hpp - What the small types ask of a type -*- C++ -*-===//
//
// The two properties of a held type that `Expected`, `Optional` and `Vec`
// test, asked of the compiler's built-in traits (which g++ 11, clang and
// MSVC all have). The standard's `std::is_nothrow_move_constructible` and
// `std::is_trivially_copyable` answer through class templates that every
// held type instantiates, which cost the core's compile about a fiftieth
// (g++) to a twenty-fifth (clang) of its work (bench/README.md).
//
//===----------------------------------------------------------------------===//
#pragma once

namespace kairon_macros {

// A `T` can be made from a `T&&` without throwing.
template <class T>
inline constexpr bool kMovesWithoutThrowing = __is_nothrow_constructible(T, T&&);

// A `T` is copied, moved and destroyed as its bytes (which also means its
// destructor does nothing).
template <class T>
inline constexpr bool kTriviallyCopyable = __is_trivially_copyable(T);

}  // namespace kairon_macros
