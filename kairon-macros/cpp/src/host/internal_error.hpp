//===- host/internal_error.hpp - Broken invariants --------------*- C++ -*-===//
//
// A broken internal invariant ends the expansion, as a panic does in a Rust
// macro. `panic` throws `InternalError`; the C ABI boundary catches it (and
// every other exception) and hands the message to the Rust side, which
// panics with it. No exception ever leaves the boundary.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace kairon_macros {

class InternalError {
 public:
  explicit InternalError(std::string message) : message_(std::move(message)) {}
  [[nodiscard]] const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Ends the expansion with exactly `message`.
[[noreturn]] void panic(std::string_view message);

// Ends the expansion with "internal error: entered unreachable code: "
// followed by `message`, the text Rust's `unreachable!` gives.
[[noreturn]] void unreachable(std::string_view message);

}  // namespace kairon_macros
