//===- json_reader.cpp - Values of a JSON text, read in place -------------===//
//
// One function per rule of the grammar (RFC 8259), each taking the text
// and where to start and giving where the rule ended, or nothing when the
// text does not follow it.
//
//===----------------------------------------------------------------------===//
#include "json_reader.hpp"

namespace kairon_expand::json {

namespace {

// Bounds the recursion between skip_value and skip_container, and with it the stack a hostile or
// broken text can use. The outermost container has depth 0, so 256 nested ones pass and the 257th
// is refused.
constexpr std::size_t kDeepest = 256;

using Position = std::optional<std::size_t>;

// May return `text.size()`, so callers check the bound before they read the character there.
[[nodiscard]] std::size_t skip_space(std::string_view text, std::size_t at) {
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
    ++at;
  return at;
}

[[nodiscard]] bool is_digit(char c) { return c >= '0' && c <= '9'; }

[[nodiscard]] int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// string := '"' ( char | '\' escape )* '"', no control character inside.
[[nodiscard]] Position skip_string(std::string_view text, std::size_t at) {
  // `at` must stand on the opening quote; the result is the position just past the closing one.
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  for (++at; at < text.size(); ++at) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and fall under the control
    // character test below.
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '"') return at + 1;
    if (c < 0x20) return std::nullopt;
    if (c != '\\') continue;
    if (++at >= text.size()) return std::nullopt;
    switch (text[at]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't': break;
      case 'u':
        // `at` is on the `u`, so the four digits take `at + 1` to `at + 4`, all of which must lie
        // inside the text.
        if (at + 4 >= text.size()) return std::nullopt;
        for (std::size_t i = 1; i <= 4; ++i) {
          if (hex_digit(text[at + i]) < 0) return std::nullopt;
        }
        // Stops on the last digit; the loop's own step moves past it.
        at += 4;
        break;
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// number := '-'? ( '0' | [1-9][0-9]* ) ( '.' [0-9]+ )? ( [eE] [+-]? [0-9]+ )?
[[nodiscard]] Position skip_number(std::string_view text, std::size_t at) {
  // Gives back `from` itself when no digit stands there, which is how the fraction and exponent
  // below notice that theirs are missing.
  auto digits = [&](std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && is_digit(text[end])) ++end;
    return end;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (at >= text.size() || !is_digit(text[at])) return std::nullopt;
  // A leading zero stands alone: `01` ends after the `0`, and the leftover `1` then fails in the
  // caller, which expects a comma, a closer or the end.
  at = text[at] == '0' ? at + 1 : digits(at);
  if (at < text.size() && text[at] == '.') {
    const std::size_t end = digits(at + 1);
    if (end == at + 1) return std::nullopt;
    at = end;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t end = digits(at);
    if (end == at) return std::nullopt;
    at = end;
  }
  return at;
}

// Declared ahead because containers and values call each other.
[[nodiscard]] Position skip_value(std::string_view text, std::size_t at, std::size_t depth);

// A `[...]` or `{...}`: its elements or members, comma-separated.
[[nodiscard]] Position skip_container(std::string_view text, std::size_t at, std::size_t depth) {
  // Reads `text[at]` unchecked: skip_value comes here only after kind_at has seen a bracket or
  // brace at that position.
  const bool object = text[at] == '{';
  const char close = object ? '}' : ']';
  if (depth >= kDeepest) return std::nullopt;
  at = skip_space(text, at + 1);
  // The one place where a closer may stand without an element before it. After a comma the loop
  // demands another key or value, so `[1,]` is refused.
  if (at < text.size() && text[at] == close) return at + 1;
  while (true) {
    if (object) {
      const Position key = skip_string(text, at);
      if (!key) return std::nullopt;
      at = skip_space(text, *key);
      if (at >= text.size() || text[at] != ':') return std::nullopt;
      at = skip_space(text, at + 1);
    }
    const Position value = skip_value(text, at, depth + 1);
    if (!value) return std::nullopt;
    at = skip_space(text, *value);
    if (at >= text.size()) return std::nullopt;
    if (text[at] == close) return at + 1;
    if (text[at] != ',') return std::nullopt;
    at = skip_space(text, at + 1);
  }
}

// A text that ends early gives a shorter substr and so a mismatch. What follows the word is not
// looked at: in `truex` the caller trips over the `x`.
[[nodiscard]] Position skip_word(std::string_view text, std::size_t at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return std::nullopt;
  return at + word.size();
}

// Judges by the first character alone, so `txt` counts as a Bool here; skip_value then checks the
// rest.
[[nodiscard]] std::optional<Kind> kind_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  switch (text[at]) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Bool;
    case 'n': return Kind::Null;
    default:
      return text[at] == '-' || is_digit(text[at]) ? std::optional(Kind::Number) : std::nullopt;
  }
}

Position skip_value(std::string_view text, std::size_t at, std::size_t depth) {
  const std::optional<Kind> kind = kind_at(text, at);
  if (!kind) return std::nullopt;
  switch (*kind) {
    case Kind::Object:
    case Kind::Array: return skip_container(text, at, depth);
    case Kind::String: return skip_string(text, at);
    case Kind::Number: return skip_number(text, at);
    case Kind::Bool:
      return text[at] == 't' ? skip_word(text, at, "true") : skip_word(text, at, "false");
    case Kind::Null: return skip_word(text, at, "null");
  }
  return std::nullopt;
}

// The value that starts at `at`, white space before it skipped.
[[nodiscard]] std::optional<Value> value_at(std::string_view text, std::size_t at,
                                            std::size_t* end) {
  // `at` is moved first so that the value's text begins at its first character, which member,
  // elements and string rely on. That text is a view into the input and must not outlive it.
  at = skip_space(text, at);
  const std::optional<Kind> kind = kind_at(text, at);
  const Position stop = skip_value(text, at, 0);
  if (!kind || !stop) return std::nullopt;
  *end = *stop;
  return Value{*kind, text.substr(at, *stop - at)};
}

// Needs four hex digits, as skip_string has checked: hex_digit's -1 would otherwise be mixed into
// the value. `001f` gives 31.
[[nodiscard]] std::uint32_t hex4(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text.substr(0, 4))
    value = value * 16 + static_cast<std::uint32_t>(hex_digit(c));
  return value;
}

}  // namespace

// The whole text must be one value: white space around it is fine, but `1 2` or an empty text
// gives nothing.
std::optional<Value> parse(std::string_view text) {
  std::size_t end = 0;
  const std::optional<Value> value = value_at(text, 0, &end);
  if (!value || skip_space(text, end) != text.size()) return std::nullopt;
  return value;
}

// Walks the members in order and returns the first whose key matches, so a repeated key yields its
// earliest value. Nothing is returned both for a missing key and for a malformed object, while a
// member that is `null` comes back as a value of Kind::Null.
std::optional<Value> member(Value object, std::string_view key) {
  if (object.kind != Kind::Object || object.text.empty()) return std::nullopt;
  const std::string_view text = object.text;
  // Position 0 holds the `{`. In an empty object the next character is `}`, so the loop is never
  // entered.
  std::size_t at = skip_space(text, 1);
  while (at < text.size() && text[at] == '"') {
    const Position key_end = skip_string(text, at);
    if (!key_end) return std::nullopt;
    const std::optional<std::string> name = string({Kind::String, text.substr(at, *key_end - at)});
    at = skip_space(text, *key_end);
    if (!name || at >= text.size() || text[at] != ':') return std::nullopt;
    std::size_t end = 0;
    const std::optional<Value> value = value_at(text, at + 1, &end);
    if (!value) return std::nullopt;
    if (*name == key) return value;
    at = skip_space(text, end);
    // The closing `}` ends up here too: the object is over and the key was not in it.
    if (at >= text.size() || text[at] != ',') return std::nullopt;
    at = skip_space(text, at + 1);
  }
  return std::nullopt;
}

// An empty array gives an empty vector; nothing at all means the value is no array or is
// malformed. The elements are views into the same text.
std::optional<std::vector<Value>> elements(Value array) {
  if (array.kind != Kind::Array || array.text.empty()) return std::nullopt;
  const std::string_view text = array.text;
  std::vector<Value> found;
  std::size_t at = skip_space(text, 1);
  if (at < text.size() && text[at] == ']') return found;
  while (true) {
    std::size_t end = 0;
    const std::optional<Value> value = value_at(text, at, &end);
    if (!value) return std::nullopt;
    found.push_back(*value);
    at = skip_space(text, end);
    if (at >= text.size()) return std::nullopt;
    if (text[at] == ']') return found;
    if (text[at] != ',') return std::nullopt;
    // value_at skips the white space after the comma, which member has to do itself because its
    // loop tests for a quote.
    at = at + 1;
  }
}

std::optional<std::string> string(Value value) {
  const std::string_view text = value.text;
  // The string must fill the text exactly. This check lets the loop below read escapes and their
  // digits without testing bounds again.
  if (value.kind != Kind::String || !skip_string(text, 0) || *skip_string(text, 0) != text.size()) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size());
  // Runs between the quotes, from the second byte to the last but one.
  for (std::size_t at = 1; at + 1 < text.size(); ++at) {
    if (text[at] != '\\') {
      out += text[at];
      continue;
    }
    const char escape = text[++at];
    switch (escape) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        // What a JSON writer escapes this way is a control character; a
        // text escaping anything else is not one this reader takes.
        const std::uint32_t point = hex4(text.substr(at + 1));
        // Below 0x80 a code point is its own single UTF-8 byte, so the cast that follows loses
        // nothing.
        if (point >= 0x80) return std::nullopt;
        out += static_cast<char>(point);
        at += 4;
        break;
      }
      default: out += escape; break;  // `"`, `\`, `/`
    }
  }
  return out;
}

std::optional<std::uint32_t> unsigned_number(Value value) {
  // UINT32_MAX, 4294967295, has ten digits. Ten digits reach at most 9999999999, which the 64-bit
  // sum holds without overflow.
  if (value.kind != Kind::Number || value.text.empty() || value.text.size() > 10) {
    return std::nullopt;
  }
  std::uint64_t number = 0;
  for (const char c : value.text) {
    // Refuses signs, fractions and exponents, so `-0`, `1.0` and `1e3` give nothing although they
    // are JSON numbers.
    if (!is_digit(c)) return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Catches the ten-digit values just out of range, such as 4294967296, before the cast would wrap
  // them to 0.
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

}  // namespace kairon_expand::json
