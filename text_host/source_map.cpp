//===- source_map.cpp - Span handles to source ranges ---------------------===//
//
// The lexer hands out one span handle per input token, in the order it adds
// them, starting at `Span::kFirstInputHandle`; the map keeps each handle's
// byte range. Lines and columns are worked out only for what is shown.
//
//===----------------------------------------------------------------------===//
#include <algorithm>

#include "text_host.hpp"

namespace kairon_text_host {

std::optional<TextRange> SourceMap::bytes(Span span) const {
  const std::uint32_t handle = span.location().handle();
  if (handle == Span::kMixedSiteHandle) return whole_input_;
  if (handle < Span::kFirstInputHandle) return std::nullopt;
  const std::size_t index = handle - Span::kFirstInputHandle;
  if (index >= ranges_.size()) return std::nullopt;
  return ranges_[index];
}

Position SourceMap::position(std::size_t offset) const {
  if (line_starts_.empty()) {
    line_starts_.push_back(0);
    for (std::size_t i = source_.find('\n'); i != std::string_view::npos;
         i = source_.find('\n', i + 1)) {
      line_starts_.push_back(static_cast<std::uint32_t>(i + 1));
    }
  }
  const auto next = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  const auto line = static_cast<std::uint32_t>(next - line_starts_.begin());
  return Position{line, static_cast<std::uint32_t>(offset - *std::prev(next) + 1)};
}

std::optional<SourceRange> SourceMap::lookup(Span span) const {
  const std::optional<TextRange> range = bytes(span);
  if (!range) return std::nullopt;
  return SourceRange{position(range->begin), position(range->end)};
}

Span SourceMap::add(TextRange range) {
  const auto handle = static_cast<std::uint32_t>(Span::kFirstInputHandle + ranges_.size());
  ranges_.push_back(range);
  return Span::from_handle(handle);
}

void SourceMap::set_end(Span span, std::size_t end) {
  const std::size_t index = span.handle() - Span::kFirstInputHandle;
  if (span.handle() >= Span::kFirstInputHandle && index < ranges_.size()) {
    ranges_[index].end = static_cast<std::uint32_t>(end);
  }
}

}  // namespace kairon_text_host
