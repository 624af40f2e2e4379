//===- string_literal/decode.cpp - String literal decoding ----------------===//
#include "string_literal/decode.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros::string_literal {

namespace {

// Turns the text of a string literal into the bytes it denotes, copying them only when it must.
// `parse_lent` turns away other kinds of literal through `form_of`, then `decode` runs `walk` with
// a `Value` as its visitor, which takes plain runs and resolved escapes in text order. A fault
// that stops the walk goes to `refuse`, which does not return, so a partly decoded value never
// reaches the caller.
constexpr StringView kInvalidEscape = "internal error: invalid escape";
constexpr StringView kInvalidHexEscape = "internal error: invalid hex escape";
constexpr StringView kInvalidUnicodeEscape = "internal error: invalid unicode escape";

}  // namespace

// Said as the decoders of the compiler's side say it.
void refuse(Fault fault, bool raw) {
  // Cases that only `break` share the panic after the switch, which also keeps a fault without a
  // case of its own from returning.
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

namespace {

// The walk's units as a value: a view of the literal's own text while they
// are one run written as itself, else copied into `storage`.
struct Value {
  StringView literal;
  // Written only on the first `append`, so a lent result leaves it untouched. After a copy the
  // result points into it, so it must outlive that result.
  String& storage;
  // Empty, where the value starts, until the first run.
  StringView lent;
  bool has_run = false;
  bool copied = false;

  void text(std::size_t begin, std::size_t end) {
    const StringView run = literal.substr(begin, end - begin);
    // Only the first run can be lent. In `"ab\ncd"` the run `ab` is lent, the escape forces the
    // copy, and `cd` is appended. A line continuation makes no call, but the run after it copies
    // too, as the two runs are not adjacent in the text.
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
      // No escape writes more bytes than its own text has, so the literal's length is room enough
      // for the whole value.
      storage.reserve(literal.size());
      storage.append(lent);
      copied = true;
    }
    storage.append(bytes);
  }
  [[nodiscard]] StringView view() const { return copied ? StringView(storage) : lent; }
};

}  // namespace

StringView decode(StringView text, const Form& form, String& storage) {
  // `lent` starts as an empty view at the body, so `""` gives an empty value without touching
  // `storage`.
  Value value{text, storage, text.substr(form.body, 0)};
  if (const Stop stop = walk(text, form, walker_of(value)); !stop) refuse(stop.fault, form.raw);
  return value.view();
}

Expected<std::pair<Span, StringView>> parse_lent(const Literal& literal, String& storage) {
  const Span span = literal.span();
  const StringView text = literal.to_string();
  Form form;
  if (!form_of(text, form)) return Error::string_expected(span, span);
  return std::pair(span, decode(text, form, storage));
}

}  // namespace kairon_macros::string_literal
