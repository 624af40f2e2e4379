//===- to_tokens.cpp - Values written as output tokens --------------------===//
#include "to_tokens.hpp"

namespace kairon_macros {

// Builds the nested groups in place, so each open_group needs its own close_group, innermost
// first; get() returns std::uint16_t, which selects the plain integer overload instead of
// recursing.
void append_to(NonZeroU16 value, TokenStream& stream) {
  stream.open_group(Delimiter::Brace);
  stream.push_ident("unsafe", Span::mixed_site());
  stream.open_group(Delimiter::Brace);
  stream.push_path({"core", "num", "NonZeroU16", "new_unchecked"});
  stream.open_group(Delimiter::Parenthesis);
  append_to(value.get(), stream);
  stream.close_group();
  stream.close_group();
  stream.close_group();
}

}  // namespace kairon_macros
