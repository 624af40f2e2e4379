//===- description_error.cpp - Where a description is wrong, and what is right -===//
//
// A format-description error is reported by the compiler on the whole
// string literal. Here the description is compiled again to learn the byte
// range the compiler recorded, that range is traced back to the source
// characters it was written with, and the tool's own help is worked out:
// the accepted words nearest to a misspelt component name, modifier key or
// value (by edit distance, ASCII case folded as the compiler folds it), and
// the values a key accepts.
//
//===----------------------------------------------------------------------===//
#include <algorithm>

#include "kairon_expand.hpp"
#include "vocabulary.hpp"

namespace kairon_expand {

std::optional<DescriptionRange> description_error_range(const Excerpt& excerpt,
                                                        const kairon_text_host::TokenStream& input,
                                                        const kairon_text_host::SourceMap& map) {
  std::optional<kairon_text_host::CompiledDescription> compiled =
      kairon_text_host::compile_description(input);
  if (!compiled || compiled->items) return std::nullopt;
  const auto span = compiled->items.error().span();
  const auto literal = map.lookup(compiled->literal_span);
  const auto sources = kairon_text_host::decoded_byte_sources(compiled->literal_text);
  if (!literal || !sources || sources->empty()) return std::nullopt;

  const std::size_t last = sources->size() - 1;
  std::size_t first_byte = std::min<std::size_t>(span.start.byte, last);
  std::size_t last_byte = std::clamp<std::size_t>(span.end.byte, first_byte, last);
  // The bytes that one character or escape wrote are shown together, as
  // the carets under its text show them.
  while (first_byte > 0 && (*sources)[first_byte - 1] == (*sources)[first_byte]) --first_byte;
  while (last_byte < last && (*sources)[last_byte + 1] == (*sources)[last_byte]) ++last_byte;
  const std::size_t base = excerpt.offset(literal->start);
  DescriptionRange range;
  range.source = ByteRange{base + (*sources)[first_byte].begin, base + (*sources)[last_byte].end};
  range.first_byte = static_cast<std::uint32_t>(first_byte);
  range.last_byte = static_cast<std::uint32_t>(last_byte);
  range.bytes = compiled->bytes.substr(first_byte, last_byte - first_byte + 1);
  range.description = std::move(compiled->bytes);
  return range;
}

namespace {

[[nodiscard]] char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Levenshtein distance, ASCII case folded.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min(
          {row[j] + 1, row[j - 1] + 1, diagonal + (fold(a[i - 1]) == fold(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// `word`
[[nodiscard]] std::string code(std::string_view word) {
  std::string text(1, '`');
  text.append(word);
  text += '`';
  return text;
}

// `a`, `b` or `c`
[[nodiscard]] std::string word_list(const std::vector<std::string_view>& words,
                                    std::string_view last_joint) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? last_joint : ", ";
    text += code(words[i]);
  }
  return text;
}

// The words nearest to `written` when they are close (as rustc judges
// close: at most a third of the written length apart).
[[nodiscard]] std::vector<std::string_view> nearest(std::string_view written,
                                                    const std::vector<std::string_view>& words) {
  if (written.size() > 64) return {};  // no word is that long
  const std::size_t limit = std::max<std::size_t>(written.size(), 3) / 3;
  std::size_t best = limit + 1;
  std::vector<std::string_view> found;
  for (const std::string_view word : words) {
    const std::size_t distance = edit_distance(written, word);
    if (distance < best) best = distance, found.clear();
    if (distance == best) found.push_back(word);
  }
  return found;
}

[[nodiscard]] bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '+';
}

// The word that ends at byte `end` (exclusive) of `text`.
[[nodiscard]] std::string_view word_before(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && is_word_byte(text[start - 1])) --start;
  return text.substr(start, end - start);
}

// The component whose brackets hold byte `at`: the word after the nearest
// `[` before it.
[[nodiscard]] std::string_view component_around(std::string_view text, std::size_t at) {
  const std::size_t open = text.rfind('[', at);
  if (open == std::string_view::npos) return {};
  std::size_t start = open + 1;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
    ++start;
  std::size_t end = start;
  while (end < text.size() && is_word_byte(text[end])) ++end;
  return text.substr(start, end - start);
}

[[nodiscard]] std::optional<std::string> did_you_mean(std::string_view written,
                                                      const std::vector<std::string_view>& words) {
  const std::vector<std::string_view> found = nearest(written, words);
  if (found.empty()) return std::nullopt;
  return "did you mean " + word_list(found, " or ") + "?";
}

// The tool's own help for a description error; nothing when it has none.
std::vector<std::string> description_help(std::string_view message, const DescriptionRange& range) {
  std::vector<std::string> help;
  const std::string_view text = range.description;
  const std::string_view written = range.bytes;
  if (message == "invalid component") {
    if (auto hint = did_you_mean(written, vocabulary::component_names())) {
      help.push_back(std::move(*hint));
    } else {
      help.push_back("the components are " + word_list(vocabulary::component_names(), " and "));
    }
  } else if (message == "invalid modifier key") {
    const std::string_view component = component_around(text, range.first_byte);
    const std::vector<std::string_view> keys = vocabulary::keys_of(component);
    if (keys.empty()) {
      help.push_back(code(component) + " takes no modifiers");
    } else if (auto hint = did_you_mean(written, keys)) {
      help.push_back(std::move(*hint));
    } else {
      help.push_back(code(component) + " takes the modifier" + (keys.size() == 1 ? " " : "s ") +
                     word_list(keys, " and "));
    }
  } else if (message == "invalid modifier value") {
    if (range.first_byte == 0 || text[range.first_byte - 1] != ':') return help;
    const std::string_view key = word_before(text, range.first_byte - 1);
    const std::string_view component = component_around(text, range.first_byte);
    const std::vector<std::string_view> values = vocabulary::values_of(component, key);
    if (values.empty()) {
      if (!vocabulary::keys_of(component).empty()) {
        help.push_back(code(key) + " takes a number from 1 to 65535");
      }
      return help;
    }
    if (auto hint = did_you_mean(written, values)) help.push_back(std::move(*hint));
    help.push_back(code(key) + " of " + code(component) + " accepts " + word_list(values, " or "));
  }
  return help;
}

// The bytes as a literal, the middle of a long run left out so that a note
// stays short.
[[nodiscard]] std::string shown_bytes(const std::string& bytes) {
  constexpr std::size_t kMost = 64;
  if (bytes.size() <= kMost) return kairon_text_host::quote_bytes(bytes);
  std::size_t cut = kMost;
  while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
  std::string shown = kairon_text_host::quote_bytes(std::string_view(bytes).substr(0, cut));
  shown.insert(shown.size() - 1, "...");
  return shown + " (" + std::to_string(bytes.size()) + " bytes)";
}

}  // namespace

std::vector<SubDiagnostic> description_notes(std::string_view message,
                                             const DescriptionRange& range) {
  std::vector<SubDiagnostic> notes;
  notes.push_back({Level::Note,
                   "in the description, bytes " + std::to_string(range.first_byte) +
                       "..=" + std::to_string(range.last_byte) + ' ' + shown_bytes(range.bytes),
                   range.source});
  for (std::string& help : description_help(message, range)) {
    notes.push_back({Level::Help, std::move(help), std::nullopt});
  }
  return notes;
}

}  // namespace kairon_expand
