//===- format_description/pipeline.cpp - Compiling a description ----------===//
//
// The lexer feeds the parser, whose top-level items are validated one at a
// time, so each top-level item is finished before the next one is lexed
// and the first error met is the one reported.
//
//===----------------------------------------------------------------------===//
#include "format_description/pipeline.hpp"

#include <algorithm>

#include "format_description/ast.hpp"
#include "format_description/format_item.hpp"
#include "format_description/lexer.hpp"

namespace kairon_macros::format_description {

Expected<std::vector<OwnedFormatItem>, Error> compile(FormatDescriptionVersion version,
                                                      std::string_view bytes,
                                                      kairon_macros::Span proc_span) {
  lexer::Lexed lexed = lexer::lex(version, bytes, proc_span);
  ast::TopLevelItems ast_items = ast::parse(lexed);
  format_item::Items items = format_item::parse(ast_items);

  // At most two top-level items per opening bracket, and one more.
  std::vector<OwnedFormatItem> owned;
  owned.reserve(2 * static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '[')) + 1);
  while (std::optional<Expected<OwnedFormatItem, Error>> item = items.next()) {
    if (!*item) return std::move(*item).error();
    owned.push_back(std::move(**item));
  }
  return owned;
}

kairon_macros::Expected<std::vector<OwnedFormatItem>> parse(FormatDescriptionVersion version,
                                                            std::string_view bytes,
                                                            kairon_macros::Span proc_span) {
  Expected<std::vector<OwnedFormatItem>, Error> items = compile(version, bytes, proc_span);
  if (!items) return items.error().into_macro_error();
  return std::move(*items);
}

kairon_macros::Expected<std::vector<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, std::string_view bytes,
    kairon_macros::Span proc_span) {
  return parse(version.value_or(FormatDescriptionVersion::V1), bytes, proc_span);
}

}  // namespace kairon_macros::format_description
