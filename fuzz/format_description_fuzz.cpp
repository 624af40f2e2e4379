//===- format_description_fuzz.cpp - Arbitrary format descriptions --------===//
//
// The first byte chooses the version argument, the literal's form, its
// escaping and its suffix; the other bytes are the description. They are
// written as the source text of a literal that rustc would accept (a plain
// string with escapes, a raw string with enough `#`, a byte string or a raw
// byte string; with a suffix or without) and go through the text host like
// a user's invocation. The properties:
//
//  - the text host lexes the literal and the decoder gives the description
//    back, byte for byte;
//  - the expansion is one brace group or one compile error, with no
//    internal error (fuzz_support.hpp), and it is an error exactly when the
//    compiler of the chosen version fails, with that failure's message;
//  - an error placed inside the literal is on whole characters of its text,
//    the only ranges the compiler can point at;
//  - the canonical text of the items compiles back to the same items;
//  - without `\` and `[[` the two versions give the same result; version-1
//    items of a description without `\` print as version 2 unchanged.
//
//===----------------------------------------------------------------------===//
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/format_description/item_model/item_equality.hpp"
#include "core_extra/format_description/pipeline_results.hpp"
#include "core_extra/string_literal/decoded.hpp"
#include "description_printer.hpp"
#include "fuzz_support.hpp"
#include "host/wire_format.h"

namespace {

using kairon_macros::format_description::FormatDescriptionVersion;
using kairon_macros::format_description::OwnedFormatItem;
using kairon_macros::format_description::parse_with_version;
using namespace kairon_fuzz;

// The encoder's choices: a small generator seeded by the input, so that an
// input always gives the same literal.
class Choices {
 public:
  explicit Choices(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // A number below `n`.
  unsigned below(unsigned n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ % n;
  }

 private:
  std::uint32_t state_;
};

enum class Form { Plain, Raw, Byte, RawByte };
enum class Style { Minimal, Escaped, Mixed };

// The length of the UTF-8 sequence at the front of `text` and its value;
// length 0 when the bytes are not UTF-8.
std::pair<std::size_t, char32_t> utf8_at(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, lead};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return {0, 0};
    value = (value << 6) | (byte & 0x3F);
  }
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {0, 0};
  }
  return {length, value};
}

bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8_at(text).first;
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// What a line continuation skips.
bool is_skipped(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void hex(unsigned value, int digits, bool upper, std::string& out) {
  const char* digit = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (int i = digits - 1; i >= 0; --i) out += digit[(value >> (4 * i)) & 0xF];
}

// The escape of a character that has a name (`\n`, `\0`, `\"`, ...).
std::optional<std::string_view> named_escape(char32_t c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\0': return "\\0";
    case '\\': return "\\\\";
    case '\'': return "\\'";
    case '"': return "\\\"";
    default: return std::nullopt;
  }
}

// `\u{...}` of `c`: up to six digits with leading zeros, underscores after
// the first digit.
void unicode_escape(char32_t c, Choices& choices, std::string& out) {
  int digits = 1;
  while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
  digits += static_cast<int>(choices.below(static_cast<unsigned>(7 - digits)));
  std::string number;
  hex(c, digits, choices.below(2) == 0, number);
  out += "\\u{";
  for (std::size_t i = 0; i < number.size(); ++i) {
    out += number[i];
    if (choices.below(5) == 0) out += '_';
  }
  out += '}';
}

// The cooked literal (plain or byte) whose value is `content`.
std::string cooked(std::string_view content, Form form, Style style, Choices& choices) {
  const bool bytes = form == Form::Byte;
  std::string out = bytes ? "b\"" : "\"";
  while (!content.empty()) {
    const auto [length, c] =
        bytes ? std::pair<std::size_t, char32_t>{1, static_cast<unsigned char>(content[0])}
              : utf8_at(content);
    const std::string_view raw = content.substr(0, length);
    content.remove_prefix(length);
    if (style == Style::Mixed && !is_skipped(c) && choices.below(8) == 0) {
      // A line continuation and the white space it skips.
      out += "\\\n";
      for (unsigned n = choices.below(4); n > 0; --n) {
        constexpr std::string_view kSkipped[] = {" ", "\t", "\n", "\r\n"};
        out += kSkipped[choices.below(4)];
      }
    }
    const bool must_escape = c == '"' || c == '\\' || c == '\r' || (bytes && c >= 0x80);
    unsigned choice = style == Style::Minimal ? 0 : style == Style::Escaped ? 1 : choices.below(4);
    if (must_escape && (choice == 0 || choice == 3)) choice = 1;
    if (choice == 0 || choice == 3) {
      // As written; a line feed may come as CR LF, which reads as one LF.
      out += c == '\n' && choice == 3 ? "\r\n" : std::string(raw);
    } else if (const auto name = named_escape(c); name && choice == 1) {
      out += *name;
    } else if (c < 0x80 || bytes) {
      out += "\\x";
      hex(c, 2, choices.below(2) == 0, out);
    } else {
      unicode_escape(c, choices, out);
    }
  }
  return out + '"';
}

// The raw literal (plain or byte) whose value is `content`, or nothing when
// no raw literal has it (a CR, too many `#`, non-ASCII in a byte string).
std::optional<std::string> raw(std::string_view content, Form form, Choices& choices) {
  if (content.find('\r') != std::string_view::npos) return std::nullopt;
  if (form == Form::RawByte) {
    for (const char byte : content) {
      if (static_cast<unsigned char>(byte) >= 0x80) return std::nullopt;
    }
  }
  std::size_t hashes = 0;
  for (std::size_t quote = content.find('"'); quote != std::string_view::npos;
       quote = content.find('"', quote + 1)) {
    std::size_t run = 0;
    while (quote + 1 + run < content.size() && content[quote + 1 + run] == '#') ++run;
    hashes = std::max(hashes, run + 1);
  }
  hashes += choices.below(3);
  if (hashes > 255) return std::nullopt;
  const std::string marks(hashes, '#');
  return std::string(form == Form::RawByte ? "br" : "r") + marks + '"' + std::string(content) +
         '"' + marks;
}

// The literal's text: `content` in the form, style and suffix of `control`.
std::string spell(std::string_view content, std::uint8_t control) {
  Choices choices(control + 0x9E37u * static_cast<std::uint32_t>(content.size()));
  constexpr Form kForms[] = {Form::Plain, Form::Plain, Form::Plain, Form::Raw,
                             Form::Byte,  Form::Byte,  Form::Byte,  Form::RawByte};
  constexpr Style kStyles[] = {Style::Minimal, Style::Escaped, Style::Mixed, Style::Mixed,
                               Style::Minimal, Style::Escaped, Style::Mixed, Style::Mixed};
  const unsigned form_index = (control >> 2) & 7;
  Form form = kForms[form_index];
  const Style style = kStyles[form_index];
  // A plain string holds UTF-8 only.
  if ((form == Form::Plain || form == Form::Raw) && !is_utf8(content)) {
    form = form == Form::Plain ? Form::Byte : Form::RawByte;
  }
  std::optional<std::string> text;
  if (form == Form::Raw || form == Form::RawByte) text = raw(content, form, choices);
  if (!text) {
    const bool plain = form == Form::Plain || form == Form::Raw;
    text = cooked(content, plain ? Form::Plain : Form::Byte, style, choices);
  }
  constexpr std::string_view kSuffixes[] = {"", "x", "_suffix", "\xC3\xA9"};
  return *text + std::string(kSuffixes[control >> 6]);
}

// Whether byte `i` of `text` starts a character, or is its end.
bool starts_char(std::string_view text, std::size_t i) {
  return i == text.size() ||
         (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80);
}

// The text bytes `begin..end` of the literal that a leading SUBSPAN record
// of `output` places its error on; nothing without one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> placement(const TokenStream& output) {
  const std::string_view bytes = output.bytes();
  if (bytes.size() < 13 || static_cast<unsigned char>(bytes[0]) != KAIRON_MACROS_WIRE_SUBSPAN)
    return std::nullopt;
  const auto u32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
  };
  return std::pair(u32(5), u32(9));
}

// The text shown with a broken property: the source and what goes with it.
auto describe(std::string_view source) {
  return [source] { return "source: " + std::string(source); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);

  constexpr std::string_view kArguments[] = {"", "version = 1, ", "version = 2, ", "version=2,"};
  const std::optional<FormatDescriptionVersion> version =
      (control & 3) == 0   ? std::nullopt
      : (control & 3) == 1 ? std::optional(FormatDescriptionVersion::V1)
                           : std::optional(FormatDescriptionVersion::V2);
  const std::string source = std::string(kArguments[control & 3]) + spell(content, control);

  auto lexed = kairon_text_host::lex(source);
  require(lexed.has_value(), "the literal is one rustc accepts", describe(source));
  const kairon_macros::Vec<kairon_macros::TokenTree> input = kairon_macros::trees(lexed->stream);
  const auto* literal = input[input.size() - 1].as_literal();
  require(literal != nullptr, "the literal lexes as a literal", describe(source));

  // Decoding.
  try {
    auto decoded = kairon_macros::string_literal::parse(*literal);
    require(decoded.has_value(), "a string literal decodes", describe(source));
    require(decoded->second == content, "the literal decodes to its value", describe(source));
  } catch (const kairon_macros::InternalError& error) {
    fail("decoding ends with an internal error", describe(source)() + "\n" + error.message());
  }

  // The macro agrees with the compiler of its version.
  const TokenStream output = expand_checked(Macro::FormatDescription, lexed->stream);
  const std::optional<std::string> message = check_output(output, lexed->map);
  if (const auto placed = placement(output)) {
    const std::string_view text = literal->to_string();
    require(placed->first < placed->second && starts_char(text, placed->first) &&
                starts_char(text, placed->second),
            "an error placed inside the literal is on whole characters of its text", [&] {
              return describe(source)() + "\nplaced on bytes " + std::to_string(placed->first) +
                     ".." + std::to_string(placed->second);
            });
  }
  const FormatDescriptionVersion chosen = version.value_or(FormatDescriptionVersion::V1);
  const auto compile = [&](FormatDescriptionVersion v, std::string_view text) {
    try {
      return parse_with_version(v, text, literal->span());
    } catch (const kairon_macros::InternalError& error) {
      fail("the compiler ends with an internal error", describe(text)() + "\n" + error.message());
    }
  };
  const auto items = compile(chosen, content);
  if (items) {
    require(!message.has_value(), "the macro succeeds when its compiler does",
            [&] { return describe(source)() + "\n" + message.value_or(""); });
  } else {
    require(message == items.error().to_string(), "the macro fails with its compiler's message",
            [&] { return describe(source)() + "\n" + message.value_or("(no error)"); });
  }

  // The canonical text.
  if (items) {
    const std::string printed = kairon_text_host::print_description(chosen, *items);
    const auto again = compile(chosen, printed);
    require(again && *again == *items, "the canonical text compiles to the same items",
            [&] { return describe(source)() + "\ncanonical: " + printed; });
  }

  // The two versions.
  const bool has_backslash = content.find('\\') != std::string_view::npos;
  if (!has_backslash && content.find("[[") == std::string_view::npos) {
    const auto other =
        compile(chosen == FormatDescriptionVersion::V1 ? FormatDescriptionVersion::V2
                                                       : FormatDescriptionVersion::V1,
                content);
    const bool same = items ? other && *other == *items
                            : !other && other.error().to_string() == items.error().to_string();
    require(same, "without `\\` and `[[` both versions give the same result", describe(source));
  }
  if (items && !has_backslash && chosen == FormatDescriptionVersion::V1) {
    const std::string printed =
        kairon_text_host::print_description<FormatDescriptionVersion::V2>(*items);
    const auto moved = compile(FormatDescriptionVersion::V2, printed);
    require(moved && *moved == *items, "version-1 items print unchanged as version 2",
            [&] { return describe(source)() + "\nversion 2: " + printed; });
  }
  return 0;
}
