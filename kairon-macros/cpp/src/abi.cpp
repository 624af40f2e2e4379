//===- abi.cpp - The C ABI between the Rust bridge and the core -----------===//
#include "abi.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "adt/internal_error.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "host/byte_buffer.hpp"
#include "host/wire.hpp"
#include "lib.hpp"

namespace {

using namespace kairon_macros;

// Copies `bytes` into a buffer of the C heap; false when memory ran out.
bool give(StringView bytes, KaironMacrosBuffer* out) noexcept {
  out->data = nullptr;
  out->len = 0;
  if (bytes.empty()) return true;
  auto* data = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
  if (data == nullptr) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  out->data = data;
  out->len = bytes.size();
  return true;
}

std::uint32_t give_message(StringView message, KaironMacrosBuffer* out) noexcept {
  return give(message, out) ? KAIRON_MACROS_INTERNAL_ERROR : KAIRON_MACROS_OUT_OF_MEMORY;
}

std::uint32_t expand(std::uint32_t macro_id, StringView input, KaironMacrosBuffer* out) {
  if (macro_id >= KAIRON_MACROS_MACRO_COUNT) {
    panic("internal error: unknown macro " + String::from_integer(macro_id));
  }
  TokenStream output = kairon_macros::expand_with_diagnostic(static_cast<Macro>(macro_id),
                                                             wire::read_in_place(input));
  // The stream's buffer is already on the C heap: it is handed over as it is.
  ByteBuffer bytes = std::move(output).into_bytes();
  out->data = bytes.release(out->len);
  return KAIRON_MACROS_OK;
}

}  // namespace

extern "C" std::uint32_t kairon_macros_expand(std::uint32_t macro_id, const std::uint8_t* input,
                                              std::size_t input_len,
                                              KaironMacrosBuffer* out) noexcept {
  if (out == nullptr) return KAIRON_MACROS_INTERNAL_ERROR;
  out->data = nullptr;
  out->len = 0;
  // An empty stream is zero bytes at a valid address; no address at all is
  // a broken host.
  if (input == nullptr) return give_message("internal error: no input from the host", out);
  const StringView bytes(reinterpret_cast<const char*>(input), input_len);
  try {
    return expand(macro_id, bytes, out);
  } catch (const InternalError& error) {
    return give_message(error.message(), out);
  } catch (const std::bad_alloc&) {
    return KAIRON_MACROS_OUT_OF_MEMORY;
  } catch (const std::exception& error) {
    // `std::exception` is complete wherever `std::bad_alloc` is, its base.
    try {
      return give_message(String("internal error: ") + StringView(error.what()), out);
    } catch (...) {
      return KAIRON_MACROS_OUT_OF_MEMORY;
    }
  } catch (...) {
    return give_message("internal error: unexpected C++ exception", out);
  }
}

extern "C" void kairon_macros_free(KaironMacrosBuffer buffer) noexcept { std::free(buffer.data); }
