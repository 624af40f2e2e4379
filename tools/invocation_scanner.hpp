//===- invocation_scanner.hpp - The invocations in a file -------*- C++ -*-===//
//
// The walk over a file's tokens, as the lexer hands them out one at a time
// (it keeps nothing), that finds each invocation of this crate's macros
// whose input the compiler would hand to the macro. It tells the file's
// modules, blocks, imports and `macro_rules!` to `Scopes`, which says what
// each invocation's path names.
//
// Code that no build compiles is not looked at: what an attribute whose
// predicate is always false stands on (`#[cfg(any())]`, `#[cfg(not(all()))]`,
// `#![cfg(any())]` for the rest of a module or block; fixed_cfg.hpp), as far
// as attribute_target.hpp finds its end. Code under any other predicate
// (`#[cfg(test)]`, `#[cfg(feature = "x")]`) is looked at: some build
// compiles it. Attributes in a macro's input or body are the macro's
// business.
//
// As rustc, the scan does not look inside what a macro receives
// unexpanded: the input of this crate's macros (`date!(time!(25:00))` is
// one invocation) and of `stringify!`. Inside another macro's input
// (`vec![...]`, a `macro_rules!` macro's arguments) invocations are found,
// as most such macros hand them on. Invocations inside a `macro_rules!`
// body are not (their input is known only where the outer macro is used);
// an argument there that is a fragment of a kind the macros never accept
// (`$x:expr`, `$x:literal`, ...) is warned about, with the `$x:tt`
// workaround.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string_view>

#include "diagnostic.hpp"
#include "scopes.hpp"
#include "source_file.hpp"

namespace kairon_expand {

// Where the scan hands what it finds, in the file's order.
class ScanReport {
 public:
  // An invocation of `which` by the path `path` (as rustc names the
  // macro), from the path's first byte to its closing delimiter (`whole`),
  // its input the bytes between its delimiters.
  virtual void invocation(kairon_macros::Macro which, std::string_view path, TextRange whole,
                          TextRange input) = 0;
  // An error or warning of the scan's own: text that does not lex, a
  // fragment no macro accepts, an identifier with emoji.
  virtual void diagnostic(const Diagnostic& diagnostic) = 0;

 protected:
  ~ScanReport() = default;
};

// Scans `file` once, telling `scopes` what it declares and resolving each
// invocation on them as it is met; stops at the first text that does not
// lex.
void scan_invocations(const SourceFile& file, Scopes& scopes, ScanReport& report);

}  // namespace kairon_expand
