/*===- abi.h - The C ABI between the Rust bridge and the core ----*- C -*-===*\
|*                                                                          *|
|* One call per macro invocation: the macro's number (the order of          *|
|* registration: date, datetime, offset, time, format_description) and the  *|
|* input stream in the byte form of wire.hpp. The result is the output      *|
|* stream in the same form, or the message of an internal error, in a       *|
|* buffer that the caller hands back to kairon_macros_free. No C++          *|
|* exception ever leaves these functions.                                   *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_ABI_H
#define KAIRON_MACROS_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define KAIRON_MACROS_NOEXCEPT noexcept
extern "C" {
#else
#define KAIRON_MACROS_NOEXCEPT
#endif

typedef struct KaironMacrosBuffer {
  uint8_t* data;
  size_t len;
} KaironMacrosBuffer;

/* The buffer holds the output stream. */
#define KAIRON_MACROS_OK 0u
/* The buffer holds the UTF-8 message of an internal error. */
#define KAIRON_MACROS_INTERNAL_ERROR 1u
/* Memory ran out; the buffer is empty. */
#define KAIRON_MACROS_OUT_OF_MEMORY 2u

uint32_t kairon_macros_expand(uint32_t macro_id, const uint8_t* input, size_t input_len,
                              KaironMacrosBuffer* out) KAIRON_MACROS_NOEXCEPT;

void kairon_macros_free(KaironMacrosBuffer buffer) KAIRON_MACROS_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* KAIRON_MACROS_ABI_H */
