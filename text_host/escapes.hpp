//===- escapes.hpp - Rust's escapes, as the host and rustc write them -*- C++ -*-===//
//
// The pieces every text that Rust escapes is made of: a byte as `\xNN`, a
// character as `\u{N}`, and the escapes of `char::escape_debug`, with which
// `proc_macro::Literal::string` writes a string and rustc writes a doc
// comment as the literal of its `#[doc = "..."]`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace kairon_text_host {

// `\xNN`, in lowercase hex.
void append_hex_escape(std::string& out, unsigned char byte);
// `\u{N}`, in lowercase hex without leading zeros.
void append_unicode_escape(std::string& out, char32_t c);
// `text` as `escape_debug` writes its characters: `\0`, `\t`, `\r`, `\n`,
// `\\`, `\"` (and `\'` with `single_quote`), the other ASCII controls and
// DEL as `\u{N}`; every other byte as it is.
void append_debug_escaped(std::string& out, std::string_view text, bool single_quote);

}  // namespace kairon_text_host
