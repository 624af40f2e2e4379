//===- format_description/pipeline.cpp - Compiling a description ----------===//
//
// The lexer feeds the parser, whose top-level items are validated one at a
// time, so each top-level item is finished before the next one is lexed
// and the first error met is the one reported.
//
//===----------------------------------------------------------------------===//
#include "format_description/pipeline.hpp"

#include <cstddef>
#include <utility>

#include "adt/optional.hpp"
#include "format_description/ast.hpp"
#include "format_description/format_item.hpp"
#include "format_description/lexer.hpp"

namespace kairon_macros::format_description {

Expected<Vec<OwnedFormatItem>, DescriptionError> compile(FormatDescriptionVersion version,
                                                         StringView bytes, Span proc_span,
                                                         KeptItems kept) {
  lexer::Lexed lexed = lexer::lex(version, bytes, proc_span);
  ast::TopLevelItems ast_items = ast::parse(lexed);

  // At most two top-level items per opening bracket, and one more.
  Vec<OwnedFormatItem> owned;
  if (kept == KeptItems::All) {
    std::size_t brackets = 0;
    for (const char byte : bytes) brackets += byte == '[' ? 1 : 0;
    owned.reserve(2 * brackets + 1);
  }
  while (Optional<ast::ParseResult> ast_item = ast_items.next()) {
    if (!*ast_item) return std::move(*ast_item).error();
    // Literal text is always valid: without the items it need not be copied.
    if (kept == KeptItems::None && ((**ast_item).kind() == ast::Item::Kind::Literal ||
                                    (**ast_item).kind() == ast::Item::Kind::EscapedBracket)) {
      continue;
    }
    Expected<OwnedFormatItem, DescriptionError> item = format_item::from_ast(std::move(**ast_item));
    if (!item) return std::move(item).error();
    if (kept == KeptItems::All) owned.push_back(std::move(*item));
  }
  return owned;
}

}  // namespace kairon_macros::format_description
