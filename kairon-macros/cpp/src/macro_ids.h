/*===- macro_ids.h - The macros' numbers ------------------------*- C -*-===*\
|*                                                                          *|
|* The number of each macro across the C ABI, in the order the Rust package *|
|* registers them, and their count. Each macro is one line of               *|
|* KAIRON_MACROS_EACH_MACRO: its C name, its C++ name (`Macro::Date`), its  *|
|* name as a Rust macro and its number; the C enumerators below and the    *|
|* C++ enum of lib.hpp are made from those lines.                           *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_MACRO_IDS_H
#define KAIRON_MACROS_MACRO_IDS_H

#define KAIRON_MACROS_EACH_MACRO(X)  \
  X(DATE, Date, date, 0)             \
  X(DATETIME, Datetime, datetime, 1) \
  X(OFFSET, Offset, offset, 2)       \
  X(TIME, Time, time, 3)             \
  X(FORMAT_DESCRIPTION, FormatDescription, format_description, 4)

#define KAIRON_MACROS_ENUMERATOR(c_name, cpp_name, rust_name, number) \
  KAIRON_MACROS_##c_name = number,
#define KAIRON_MACROS_ONE(c_name, cpp_name, rust_name, number) +1

/* clang-format off */
enum {
  KAIRON_MACROS_EACH_MACRO(KAIRON_MACROS_ENUMERATOR)
  KAIRON_MACROS_MACRO_COUNT = 0 KAIRON_MACROS_EACH_MACRO(KAIRON_MACROS_ONE)
};
/* clang-format on */

#undef KAIRON_MACROS_ENUMERATOR
#undef KAIRON_MACROS_ONE

#endif /* KAIRON_MACROS_MACRO_IDS_H */
