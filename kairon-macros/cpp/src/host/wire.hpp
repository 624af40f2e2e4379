//===- host/wire.hpp - Token streams as bytes -------------------*- C++ -*-===//
//
// The byte form in which token streams cross the C ABI, in both directions.
// All integers are little-endian.
//
//   stream  := u32 count, tree*
//   tree    := u8 kind, u32 span, payload
//   Group   (kind 0) := u8 delimiter, text host_text, stream
//   Ident   (kind 1) := text name
//   Punct   (kind 2) := u8 char, u8 spacing            (0 alone, 1 joint)
//   Literal (kind 3) := u8 literal_kind, (text | i64)  (text for Source,
//                       String and ByteString; i64 for the integer kinds)
//   text    := u32 length, bytes
//
// Delimiters and literal kinds are numbered as their enums in token.hpp.
// The host sends only top-level trees, each group with its host text and an
// empty stream, since the macros never open a group.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/token.hpp"

namespace kairon_macros::wire {

[[nodiscard]] std::string encode(const TokenStream& stream);

// Malformed bytes are a broken invariant of the host and end the expansion.
[[nodiscard]] TokenStream decode(std::string_view bytes);

}  // namespace kairon_macros::wire
