//===- component.cpp - Components written as code -------------------------===//
#include "format_description/public/component.hpp"

#include "to_tokens.hpp"

namespace kairon_macros::format_description::public_model::component {

std::string_view Component::name() const {
  return std::visit([](const auto& record) { return record.kName; }, value_);
}

void append_to(Component component, TokenStream& stream) {
  // The record's one tree first, then the path and the parentheses around it.
  TokenStream record = std::visit([](auto value) { return Tokens().append(value).into_stream(); },
                                  component.value());
  append_to(Tokens()
                .path({"kairon", "format_description", "Component", component.name()})
                .parens(Tokens().append(std::move(record)))
                .into_stream(),
            stream);
}

}  // namespace kairon_macros::format_description::public_model::component
