//! End-to-end tests of `kairon-macros`.
//!
//! The tests live in `tests/`, one file per macro. Each invokes the macros
//! through rustc, so the expansion is compiled and const-evaluated against
//! the `kairon` runtime stand-in exactly as in a user's crate, and then
//! checks the resulting values through the runtime's accessors. This
//! library itself is empty.
