//===- terminal_text.hpp - Text from the input as rustc prints it -*- C++ -*-===//
//
// Two ways rustc keeps what a source or a path holds from acting on the
// terminal. Messages and source lines are normalized: a control character
// is printed as its picture (ESC as `␛`, BEL as `␇`, DEL as `␡`), a tab as
// four spaces, a text-direction control as `�`, the zero-width joiner not
// at all. Everything else it prints passes a filter that drops terminal
// control sequences and the control characters other than white space:
// what remains of a file name is what a terminal would show of it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace kairon_expand {

// `text` with each character replaced as rustc shows it in a message or a
// source line; line breaks are kept (a message's lines are laid out by the
// caller).
[[nodiscard]] std::string normalized(std::string_view text);

// `text` as rustc's output filter lets it through: the control sequences
// of a terminal (`ESC [ ... m`, `ESC ] ... BEL`, ...) and the C0 controls
// and DEL other than `\t`, `\n`, `\f` and `\r` dropped. One call is one
// write of rustc's: a sequence cut off at its end is dropped with it.
[[nodiscard]] std::string terminal_safe(std::string_view text);

}  // namespace kairon_expand
