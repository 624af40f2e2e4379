//===- terminal_text.cpp - Text from the input as rustc prints it ---------===//
//
// The filter is a terminal's parser (the DEC VT500 state machine, on bytes
// of UTF-8): a byte passes where the parser in its ground state would print
// it, or where it is white space that a control sequence would execute;
// a passing byte ends the sequence around it.
//
//===----------------------------------------------------------------------===//
#include "terminal_text.hpp"

#include <cstdint>

#include "display_width.hpp"

namespace kairon_expand {

std::string normalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DisplayChar c = display_char(text, i);
    if (text[i] == '\n') {
      out += '\n';
    } else if (text[i] == '\t') {
      out += "    ";
    } else {
      out.append(c.replaced ? c.shown : text.substr(i, c.length));
    }
    i += c.length;
  }
  return out;
}

namespace {

enum class Parser : std::uint8_t {
  Ground,
  Escape,
  EscapeIntermediate,
  CsiEntry,
  CsiParam,
  CsiIntermediate,
  CsiIgnore,
  DcsEntry,
  DcsParam,
  DcsIntermediate,
  DcsPassthrough,
  DcsIgnore,
  OscString,
  SosPmApcString,
};

struct Step {
  Parser next;
  // The byte is shown: printed in the ground state, or white space that
  // a sequence executes.
  bool shown;
};

[[nodiscard]] constexpr bool in(unsigned char b, unsigned char first, unsigned char last) {
  return b >= first && b <= last;
}

// The C0 controls that a sequence of the escape and CSI states executes.
[[nodiscard]] constexpr bool executes(unsigned char b) {
  return b <= 0x17 || b == 0x19 || in(b, 0x1C, 0x1F);
}

[[nodiscard]] constexpr bool is_white_space(unsigned char b) {
  return b == '\t' || b == '\n' || b == '\f' || b == '\r' || b == ' ';
}

[[nodiscard]] Step step(Parser state, unsigned char b) {
  // From every state.
  if (b == 0x18 || b == 0x1A) return {Parser::Ground, false};
  if (b == 0x1B) return {Parser::Escape, false};
  const Step stay{state, false};
  switch (state) {
    case Parser::Ground:
      if (in(b, 0x20, 0x7E) || in(b, 0xC2, 0xF4)) return {state, true};
      return {state, executes(b) && is_white_space(b)};
    case Parser::Escape:
      if (executes(b)) return {state, is_white_space(b)};
      if (in(b, 0x20, 0x2F)) return {Parser::EscapeIntermediate, false};
      if (b == 0x5B) return {Parser::CsiEntry, false};
      if (b == 0x5D) return {Parser::OscString, false};
      if (b == 0x50) return {Parser::DcsEntry, false};
      if (b == 0x58 || b == 0x5E || b == 0x5F) return {Parser::SosPmApcString, false};
      if (in(b, 0x30, 0x7E)) return {Parser::Ground, false};
      return stay;
    case Parser::EscapeIntermediate:
      if (executes(b)) return {state, is_white_space(b)};
      if (in(b, 0x30, 0x7E)) return {Parser::Ground, false};
      return stay;
    case Parser::CsiEntry:
    case Parser::CsiParam:
    case Parser::CsiIntermediate:
    case Parser::CsiIgnore:
      if (executes(b)) return {state, is_white_space(b)};
      if (in(b, 0x40, 0x7E)) return {Parser::Ground, false};
      if (state == Parser::CsiIgnore) return stay;
      if (in(b, 0x20, 0x2F)) return {Parser::CsiIntermediate, false};
      if (state == Parser::CsiIntermediate && in(b, 0x30, 0x3F)) return {Parser::CsiIgnore, false};
      if (state == Parser::CsiParam && in(b, 0x3C, 0x3F)) return {Parser::CsiIgnore, false};
      if (in(b, 0x30, 0x3F)) return {Parser::CsiParam, false};
      return stay;
    case Parser::DcsEntry:
    case Parser::DcsParam:
    case Parser::DcsIntermediate:
      if (in(b, 0x40, 0x7E)) return {Parser::DcsPassthrough, false};
      if (in(b, 0x20, 0x2F)) return {Parser::DcsIntermediate, false};
      if (state == Parser::DcsIntermediate && in(b, 0x30, 0x3F)) return {Parser::DcsIgnore, false};
      if (state == Parser::DcsParam && in(b, 0x3C, 0x3F)) return {Parser::DcsIgnore, false};
      if (in(b, 0x30, 0x3F)) return {Parser::DcsParam, false};
      return stay;
    case Parser::DcsPassthrough:
    case Parser::DcsIgnore:
    case Parser::SosPmApcString: return b == 0x9C ? Step{Parser::Ground, false} : stay;
    case Parser::OscString: return b == 0x07 || b == 0x9C ? Step{Parser::Ground, false} : stay;
  }
  return stay;
}

[[nodiscard]] constexpr bool is_continuation(unsigned char b) { return in(b, 0x80, 0xBF); }

}  // namespace

std::string terminal_safe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // What the parser does not show, up to a byte it shows.
    Parser state = Parser::Ground;
    for (; i < text.size(); ++i) {
      const Step next = step(state, static_cast<unsigned char>(text[i]));
      state = next.next;
      if (next.shown) break;
    }
    // A run of shown bytes from the ground state on (a character's
    // continuation bytes with it).
    const std::size_t start = i;
    for (; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (!step(Parser::Ground, b).shown && !is_continuation(b)) break;
    }
    out.append(text.substr(start, i - start));
  }
  return out;
}

}  // namespace kairon_expand
