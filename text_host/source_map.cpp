//===- source_map.cpp - Span handles to source ranges ---------------------===//
//
// The lexer hands out one span handle per input token, in the order it adds
// them, starting at `Span::kFirstInputHandle`; the map keeps each handle's
// range so that an error's spans can be shown as line:column positions.
//
//===----------------------------------------------------------------------===//
#include "text_host.hpp"

namespace kairon_text_host {

std::optional<SourceRange> SourceMap::lookup(Span span) const {
  const std::uint32_t handle = span.location().handle();
  if (handle == Span::kMixedSiteHandle) return whole_input_;
  if (handle < Span::kFirstInputHandle) return std::nullopt;
  const std::size_t index = handle - Span::kFirstInputHandle;
  if (index >= ranges_.size()) return std::nullopt;
  return ranges_[index];
}

Span SourceMap::add(SourceRange range) {
  const auto handle = static_cast<std::uint32_t>(Span::kFirstInputHandle + ranges_.size());
  ranges_.push_back(range);
  return Span::from_handle(handle);
}

}  // namespace kairon_text_host
