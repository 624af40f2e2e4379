/*===- abi.h - The C ABI between the Rust bridge and the core ----*- C -*-===*\
|*                                                                          *|
|* One call per macro invocation: the macro's number (macro_ids.h) and the  *|
|* input stream in the byte form of host/wire_format.h. The result is the   *|
|* output stream in the same form (for a failure, its compile_error! led    *|
|* by its DIAGNOSTIC record), or the message of an internal error, in       *|
|* a buffer that the caller hands back to kairon_macros_free. No C++        *|
|* exception ever leaves these functions; malformed input bytes are an     *|
|* internal error. The Rust bridge checks its copies of every number here  *|
|* and in the two included headers in a unit test.                          *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_ABI_H
#define KAIRON_MACROS_ABI_H

#include <stddef.h>
#include <stdint.h>

#include "host/wire_format.h"
#include "macro_ids.h"

#ifdef __cplusplus
#define KAIRON_MACROS_NOEXCEPT noexcept
extern "C" {
#else
#define KAIRON_MACROS_NOEXCEPT
#endif

/* Status of a call. */
enum {
  /* The buffer holds the output stream. */
  KAIRON_MACROS_OK = 0,
  /* The buffer holds the UTF-8 message of an internal error. */
  KAIRON_MACROS_INTERNAL_ERROR = 1,
  /* Memory ran out; the buffer is empty. */
  KAIRON_MACROS_OUT_OF_MEMORY = 2
};

typedef struct KaironMacrosBuffer {
  uint8_t* data;
  size_t len;
} KaironMacrosBuffer;

uint32_t kairon_macros_expand(uint32_t macro_id, const uint8_t* input, size_t input_len,
                              KaironMacrosBuffer* out) KAIRON_MACROS_NOEXCEPT;

void kairon_macros_free(KaironMacrosBuffer buffer) KAIRON_MACROS_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* KAIRON_MACROS_ABI_H */
