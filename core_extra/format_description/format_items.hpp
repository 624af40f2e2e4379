//===- format_description/format_items.hpp - Items one by one ---*- C++ -*-===//
//
// The validated top-level items of a syntax tree sequence as a lazy stream,
// for tests that stop at the first error: the pipeline itself validates
// each item as it is parsed (`pipeline.cpp`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/optional.hpp"
#include "format_description/ast.hpp"
#include "format_description/format_item.hpp"

namespace kairon_macros::format_description::format_item {

// The validated top-level items of a syntax tree sequence, one per request;
// errors pass through unchanged.
class Items {
 public:
  explicit Items(ast::TopLevelItems& ast_items) noexcept : ast_items_(ast_items) {}

  [[nodiscard]] Optional<Expected<OwnedFormatItem, DescriptionError>> next() {
    Optional<ast::ParseResult> result = ast_items_.next();
    if (!result) return none;
    if (!*result) return Expected<OwnedFormatItem, DescriptionError>(std::move(*result).error());
    return from_ast(std::move(*result).value());
  }

 private:
  ast::TopLevelItems& ast_items_;
};

[[nodiscard]] inline Items parse(ast::TopLevelItems& ast_items) noexcept {
  return Items(ast_items);
}

}  // namespace kairon_macros::format_description::format_item
