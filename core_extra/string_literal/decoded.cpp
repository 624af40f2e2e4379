//===- string_literal/decoded.cpp - Literal values for tests and tools ----===//
#include "core_extra/string_literal/decoded.hpp"

namespace kairon_macros::string_literal {

namespace {

// Gives decoded literal values as owned strings and single escapes as a value with the text left
// over. The decoder may return a view of the input or of the scratch string, so comparing data
// pointers decides whether a copy is needed.
String decoded(StringView text, const Form& form) {
  String storage;
  const StringView value = decode(text, form, storage);
  if (value.data() != storage.data()) return String(value);
  return storage;
}

}  // namespace

Expected<std::pair<Span, String>> parse(const Literal& literal) {
  String storage;
  auto lent = parse_lent(literal, storage);
  if (!lent) return std::move(lent).error();
  // A value that does not lie in `storage` is copied there, so the result does not depend on the
  // literal.
  if (lent->second.data() != storage.data()) storage = String(lent->second);
  return std::pair(lent->first, std::move(storage));
}

std::pair<std::uint8_t, StringView> backslash_x(StringView text) {
  Written written;
  // Read as in a byte string, where Rust allows values above 7F: `41rest` gives 0x41 and `rest`.
  const Stop stop = hex_escape(text, 0, 0, Quoted::ByteStr, written);
  if (!stop) refuse(stop.fault, false);
  return {static_cast<std::uint8_t>(written.bytes[0]), text.substr(stop.at)};
}

std::pair<char32_t, StringView> backslash_u(StringView text) {
  Written written;
  char32_t value = 0;
  const Stop stop = unicode_escape(text, 0, 0, Quoted::Str, written, value);
  if (!stop) refuse(stop.fault, false);
  // `stop.at` is past the closing brace: `{e9}x` gives 0xE9 and `x`.
  return {value, text.substr(stop.at)};
}

String parse_lit_str_cooked(StringView text) { return decoded(text, Form{Quoted::Str, false, 0}); }

String parse_lit_byte_str_cooked(StringView bytes) {
  return decoded(bytes, Form{Quoted::ByteStr, false, 0});
}

String parse_lit_str_raw(StringView bytes) { return decoded(bytes, Form{Quoted::Str, true, 0}); }

}  // namespace kairon_macros::string_literal
