//===- format_description/mod.cpp - Format description compiler -----------===//
//
// The pipeline: the lexer feeds the parser, whose top-level items are
// validated and converted one at a time, so each top-level item is finished
// before the next one is lexed and the first error met is the one reported.
//
//===----------------------------------------------------------------------===//
#include "format_description/mod.hpp"

#include "format_description/ast.hpp"
#include "format_description/format_item.hpp"
#include "format_description/lexer.hpp"

namespace kairon_macros::format_description {

template <FormatDescriptionVersion V>
kairon_macros::Expected<std::vector<OwnedFormatItem>, Error> parse(std::string_view bytes,
                                                                   kairon_macros::Span proc_span) {
  lexer::Lexed<V> lexed = lexer::lex<V>(bytes, proc_span);
  ast::TopLevelItems<V> ast_items = ast::parse<V>(lexed);
  format_item::Items<V> items = format_item::parse<V>(ast_items);

  std::vector<OwnedFormatItem> owned;
  while (std::optional<Expected<format_item::Item, Error>> item = items.next()) {
    if (!*item) return item->error();
    owned.push_back(format_item::into_owned(std::move(**item)));
  }
  return owned;
}

template kairon_macros::Expected<std::vector<OwnedFormatItem>, Error>
    parse<FormatDescriptionVersion::V1>(std::string_view, kairon_macros::Span);
template kairon_macros::Expected<std::vector<OwnedFormatItem>, Error>
    parse<FormatDescriptionVersion::V2>(std::string_view, kairon_macros::Span);

kairon_macros::Expected<std::vector<OwnedFormatItem>, Error> compile_with_version(
    std::optional<FormatDescriptionVersion> version, std::string_view bytes,
    kairon_macros::Span proc_span) {
  switch (version.value_or(FormatDescriptionVersion::V1)) {
    case FormatDescriptionVersion::V1: return parse<FormatDescriptionVersion::V1>(bytes, proc_span);
    case FormatDescriptionVersion::V2: return parse<FormatDescriptionVersion::V2>(bytes, proc_span);
  }
  panic("assertion failed: version!(1..=2)");
}

kairon_macros::Expected<std::vector<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, std::string_view bytes,
    kairon_macros::Span proc_span) {
  auto items = compile_with_version(version, bytes, proc_span);
  if (!items) return items.error().into_frame_error();
  return std::move(*items);
}

}  // namespace kairon_macros::format_description
