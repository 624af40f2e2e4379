/*===- macro_ids.h - The macros' numbers ------------------------*- C -*-===*\
|*                                                                          *|
|* The number of each macro across the C ABI, in the order the Rust package *|
|* registers them, and their count.                                         *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_MACRO_IDS_H
#define KAIRON_MACROS_MACRO_IDS_H

enum {
  KAIRON_MACROS_DATE = 0,
  KAIRON_MACROS_DATETIME = 1,
  KAIRON_MACROS_OFFSET = 2,
  KAIRON_MACROS_TIME = 3,
  KAIRON_MACROS_FORMAT_DESCRIPTION = 4,
  KAIRON_MACROS_MACRO_COUNT = 5
};

#endif /* KAIRON_MACROS_MACRO_IDS_H */
