//===- fixed_cfg.hpp - Attributes false in every build ----------*- C++ -*-===//
//
// `#[cfg(any())]`, `#[cfg(not(all()))]`, `#[cfg(false)]`: predicates built
// only of `any`, `all`, `not` and the literals `true` and `false` have one
// value whatever the build sets, so the code under one that is false is
// never compiled. Every other predicate (`test`, `unix`, `feature = "x"`,
// `debug_assertions`) holds in some build, so its code is compiled there.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <string_view>

namespace kairon_expand {

// Whether the attribute written in `source[begin..end)` (the text between
// `#[` and `]`) removes what it stands on from every build: `cfg(P)` with
// P always false, or `cfg_attr(Q, ...)` with Q always true and such a
// `cfg` (or `cfg_attr`) among its attributes.
[[nodiscard]] bool configures_out(std::string_view source, std::size_t begin, std::size_t end);

}  // namespace kairon_expand
