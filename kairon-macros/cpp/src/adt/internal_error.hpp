//===- adt/internal_error.hpp - Broken invariants ---------------*- C++ -*-===//
//
// A broken internal invariant ends the expansion, as a panic does in a Rust
// macro. `panic` throws `InternalError`; the C ABI boundary catches it (and
// every other exception) and hands the message to the Rust side, which
// panics with it. No exception ever leaves the boundary.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/string.hpp"
#include "adt/string_view.hpp"

namespace kairon_macros {

class InternalError {
 public:
  explicit InternalError(String message) noexcept : message_(std::move(message)) {}
  [[nodiscard]] const String& message() const noexcept { return message_; }

 private:
  String message_;
};

// Ends the expansion with exactly `message`.
[[noreturn]] void panic(StringView message);

// Ends the expansion with "internal error: entered unreachable code: "
// followed by `message`, the text Rust's `unreachable!` gives.
[[noreturn]] void unreachable(StringView message);

}  // namespace kairon_macros
