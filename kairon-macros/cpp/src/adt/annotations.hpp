//===- adt/annotations.hpp - Lifetimes for the compiler to check -*- C++ -*-===//
//
// `KAIRON_MACROS_POINTER(T)` marks a class that points into characters or
// elements of type T it does not own (a view), `KAIRON_MACROS_OWNER(T)` one
// that owns them: with clang's lifetime analysis, a view made from an
// owner that is destroyed at once (`StringView v = make_string();`) is a
// warning (`-Wdangling-gsl`), as it is for the standard's own views.
// Compilers without the attributes get nothing.
//
//===----------------------------------------------------------------------===//
#pragma once

#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(gsl::Pointer) && __has_cpp_attribute(gsl::Owner)
#define KAIRON_MACROS_POINTER(T) [[gsl::Pointer(T)]]
#define KAIRON_MACROS_OWNER(T) [[gsl::Owner(T)]]
#endif
#endif
#ifndef KAIRON_MACROS_POINTER
#define KAIRON_MACROS_POINTER(T)
#define KAIRON_MACROS_OWNER(T)
#endif
