//===- printer.cpp - Token streams as Rust source -------------------------===//
//
// A stream printed the way `proc_macro::TokenStream::to_string` prints it:
// a space between trees and none after a joint punctuation mark, groups
// with their delimiters (a brace group's content padded by a space), and
// literals as the host writes them. The token model renders each tree; the
// printer only joins them.
//
//===----------------------------------------------------------------------===//
#include "text_host.hpp"

namespace kairon_text_host {

std::string print(const TokenStream& stream) { return kairon_macros::to_string(stream); }

}  // namespace kairon_text_host
