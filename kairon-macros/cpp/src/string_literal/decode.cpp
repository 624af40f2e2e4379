//===- string_literal/decode.cpp - String literal decoding ----------------===//
#include "string_literal/decode.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros::string_literal {

namespace {

constexpr StringView kInvalidEscape = "internal error: invalid escape";
constexpr StringView kInvalidHexEscape = "internal error: invalid hex escape";
constexpr StringView kInvalidUnicodeEscape = "internal error: invalid unicode escape";

// A fault of text the host lexed: a broken invariant, said as the
// decoders of the compiler's side say it.
[[noreturn]] void malformed(Fault fault, bool raw) {
  switch (fault) {
    case Fault::UnknownEscape:
    case Fault::UnicodeInBytes: unreachable(kInvalidEscape);
    case Fault::HexDigit:
    case Fault::HexOutOfRange: unreachable(kInvalidHexEscape);
    case Fault::UnicodeNoBrace:
    case Fault::UnicodeEmpty:
    case Fault::UnicodeUnderscoreFirst:
    case Fault::UnicodeOverlong:
    case Fault::UnicodeUnterminated:
    case Fault::UnicodeCharacter: unreachable(kInvalidUnicodeEscape);
    case Fault::UnicodeOutOfRange:
    case Fault::UnicodeSurrogate: panic("invalid unicode escape passed by compiler");
    case Fault::UnterminatedEscape: panic("internal error: string literal ends inside an escape");
    case Fault::Unterminated:
    case Fault::RawDelimiter:
    case Fault::TooManyHashes:
      if (raw) panic("had a string without trailing \"");
      panic("internal error: string literal ends before its closing quotation mark");
    case Fault::BareCr:
    case Fault::NonAscii:
    case Fault::InvalidUtf8:
    case Fault::NulInCString:
    case Fault::None: break;
  }
  panic("internal error: malformed string literal from the host");
}

// The walk's units as a value: a view of the literal's own text while they
// are one run written as itself, else copied into `storage`.
struct Value {
  StringView literal;
  String& storage;
  // Empty, where the value starts, until the first run.
  StringView lent;
  bool has_run = false;
  bool copied = false;

  void text(std::size_t begin, std::size_t end) {
    const StringView run = literal.substr(begin, end - begin);
    if (!copied && !has_run) {
      lent = run;
      has_run = true;
      return;
    }
    append(run);
  }
  void escaped(std::size_t, std::size_t, const Written& written) { append(written.view()); }
  void append(StringView bytes) {
    if (!copied) {
      storage = String();
      storage.reserve(literal.size());
      storage.append(lent);
      copied = true;
    }
    storage.append(bytes);
  }
  [[nodiscard]] StringView view() const { return copied ? StringView(storage) : lent; }
};

// The value of `text`, which has the form `form`.
StringView decode(StringView text, const Form& form, String& storage) {
  Value value{text, storage, text.substr(form.body, 0)};
  if (const Stop stop = walk(text, form, TrustedCharacters{}, value); !stop) {
    malformed(stop.fault, form.raw);
  }
  return value.view();
}

String decoded(StringView text, const Form& form) {
  String storage;
  const StringView value = decode(text, form, storage);
  if (value.data() != storage.data()) return String(value);
  return storage;
}

}  // namespace

std::pair<std::uint8_t, StringView> backslash_x(StringView text) {
  Written written;
  const Stop stop = hex_escape(text, 0, 0, Quoted::ByteStr, written);
  if (!stop) malformed(stop.fault, false);
  return {static_cast<std::uint8_t>(written.bytes[0]), text.substr(stop.at)};
}

std::pair<char32_t, StringView> backslash_u(StringView text) {
  Written written;
  char32_t value = 0;
  const Stop stop = unicode_escape(text, 0, 0, Quoted::Str, written, value);
  if (!stop) malformed(stop.fault, false);
  return {value, text.substr(stop.at)};
}

String parse_lit_str_cooked(StringView text) { return decoded(text, Form{Quoted::Str, false, 0}); }

String parse_lit_byte_str_cooked(StringView bytes) {
  return decoded(bytes, Form{Quoted::ByteStr, false, 0});
}

String parse_lit_str_raw(StringView bytes) { return decoded(bytes, Form{Quoted::Str, true, 0}); }

Expected<std::pair<Span, String>> parse(const Literal& literal) {
  String storage;
  auto lent = parse_lent(literal, storage);
  if (!lent) return std::move(lent).error();
  if (lent->second.data() != storage.data()) storage = String(lent->second);
  return std::pair(lent->first, std::move(storage));
}

Expected<std::pair<Span, StringView>> parse_lent(const Literal& literal, String& storage) {
  const Span span = literal.span();
  const StringView text = literal.to_string();
  Form form;
  if (!form_of(text, form)) return Error::string_expected(span, span);
  return std::pair(span, decode(text, form, storage));
}

}  // namespace kairon_macros::string_literal
