//===- escapes.cpp - Rust's escapes, as the host and rustc write them -----===//
//
// Here too the quoting of bytes for messages (`quote_bytes`, text_host.hpp),
// which writes a byte that is no character as `\xNN` in uppercase hex.
//
//===----------------------------------------------------------------------===//
#include "escapes.hpp"

#include "text_host.hpp"
#include "unicode.hpp"

namespace kairon_text_host {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

void append_hex_escape(std::string& out, unsigned char byte) {
  out += "\\x";
  // The high nibble goes first: 0x1B gives `1`, then `b`.
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void append_unicode_escape(std::string& out, char32_t c) {
  out += "\\u{";
  // Climbs to the highest non-zero digit: for 0x7F shift stops at 4, and `7` and `f` follow. Zero
  // keeps shift 0 and still prints one digit. The limit of 28 keeps the test from shifting a
  // 32-bit value by its full width.
  int shift = 0;
  while (shift < 28 && (c >> (shift + 4)) != 0) shift += 4;
  for (; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
  out += '}';
}

void append_debug_escaped(std::string& out, std::string_view text, bool single_quote) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A listed case continues the outer loop, so only the other bytes reach the control check
    // below.
    switch (byte) {
      case '\0': out += "\\0"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\'': out += single_quote ? "\\'" : "'"; continue;
      default: break;
    }
    // The byte must be unsigned here: as a signed char, the bytes of a multi-byte character would
    // compare below 0x20 and be escaped one by one.
    if (byte < 0x20 || byte == 0x7F) {
      append_unicode_escape(out, byte);
    } else {
      out += c;
    }
  }
}

std::string quote_bytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
      case '\\':
        text += '\\';
        text += c;
        break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      default:
        // A multi-byte character is copied whole and i moved past it, so the step at the loop's
        // end is skipped. Length 1 or 0 goes on to the byte test: a stray 0xFF becomes `\xFF`.
        if (const std::size_t length = decode_utf8(bytes, i).length; length > 1) {
          text.append(bytes.substr(i, length));
          i += length;
          continue;
        }
        if (byte < 0x20 || byte >= 0x7F) {
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 0xF];
        } else {
          text += c;
        }
    }
    ++i;
  }
  return text + '"';
}

}  // namespace kairon_text_host
