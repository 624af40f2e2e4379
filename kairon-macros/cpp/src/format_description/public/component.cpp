//===- component.cpp - Components written as code -------------------------===//
#include "format_description/public/component.hpp"

#include "to_tokens.hpp"

namespace kairon_macros::format_description::public_model::component {

std::string_view Component::name() const {
  return std::visit([](const auto& record) { return record.kName; }, value_);
}

void append_to(Component component, TokenStream& stream) {
  // The path and the parentheses written in place, the record's one tree
  // between them.
  Tokens out(std::move(stream));
  out.path({"kairon", "format_description", "Component", component.name()})
      .open(Delimiter::Parenthesis);
  std::visit([&](auto value) { out.append(value); }, component.value());
  stream = out.close().into_stream();
}

}  // namespace kairon_macros::format_description::public_model::component
