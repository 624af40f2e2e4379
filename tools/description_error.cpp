//===- description_error.cpp - Where a description is wrong, and what is right -===//
//
// A format-description failure comes with the core's own account of it:
// what kind of problem it is, the bytes of the decoded description it
// concerns and where they are written in the literal, and the names of the
// component and the modifier key it lies in, as written. Here that account
// is shown as a note on those bytes, and the help is chosen by the kind of
// problem: the accepted words nearest to a misspelt component name,
// modifier key or value (by edit distance, ASCII case folded as the
// compiler folds it), the values a key accepts, or that a keyword is
// written in lower case.
//
//===----------------------------------------------------------------------===//
#include <algorithm>

#include "adt/ascii.hpp"
#include "format_description/vocabulary.hpp"
#include "kairon_expand.hpp"
#include "vocabulary.hpp"

namespace kairon_expand {

using kairon_text_host::DescriptionPlace;
using kairon_text_host::ErrorKind;
using kairon_text_host::Failure;

std::optional<DescriptionRange> description_error_range(const Failure& failure,
                                                        const kairon_text_host::SourceMap& map,
                                                        std::string_view source) {
  if (!failure.description) return std::nullopt;
  const DescriptionPlace& place = *failure.description;
  const auto literal = map.bytes(place.literal);
  if (!literal || literal->end > source.size() || place.source_begin >= place.source_end ||
      place.begin >= place.end) {
    return std::nullopt;
  }
  const std::size_t base = literal->begin;
  DescriptionRange range;
  range.source = text_range(base + place.source_begin, base + place.source_end);
  range.first_byte = place.begin;
  range.last_byte = place.end - 1;
  range.bytes = place.bytes;
  range.literal = source.substr(base, literal->end - base);
  if (place.component_source_begin < place.component_source_end) {
    range.component =
        text_range(base + place.component_source_begin, base + place.component_source_end);
  }
  return range;
}

namespace {

using kairon_macros::ascii_lower;

// Levenshtein distance, ASCII case folded.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (ascii_lower(a[i - 1]) == ascii_lower(b[j - 1]) ? 0 : 1)});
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

// `did you mean ...?` with the nearest words; with one word, also the fix
// that writes it in place of the bytes in error.
[[nodiscard]] std::optional<SubDiagnostic> did_you_mean(std::string_view written,
                                                        const std::vector<std::string_view>& words,
                                                        const DescriptionRange& range) {
  const std::vector<std::string_view> found = nearest(written, words);
  if (found.empty()) return std::nullopt;
  SubDiagnostic help{Level::Help, "did you mean " + word_list(found, " or ") + "?", std::nullopt,
                     std::nullopt};
  if (found.size() == 1) {
    if (auto text = literal_source_text(range.literal, found[0])) {
      help.suggestion = Suggestion{range.source, std::move(*text), Applicability::MaybeIncorrect};
    }
  }
  return help;
}

[[nodiscard]] SubDiagnostic plain_help(std::string message) {
  return {Level::Help, std::move(message), std::nullopt, std::nullopt};
}

// The tool's own help for a description failure, chosen by its kind;
// nothing when it has none.
std::vector<SubDiagnostic> description_help(const Failure& failure, const DescriptionRange& range) {
  std::vector<SubDiagnostic> help;
  const DescriptionPlace& place = *failure.description;
  const std::string_view written = range.bytes;
  const std::string_view component = place.component;
  switch (failure.error) {
    case ErrorKind::UnknownComponent:
      if (auto hint = did_you_mean(written, vocabulary::component_names(), range)) {
        help.push_back(std::move(*hint));
      } else {
        help.push_back(
            plain_help("the components are " + word_list(vocabulary::component_names(), " and ")));
      }
      break;
    case ErrorKind::UnknownModifierKey: {
      const std::vector<std::string_view> keys = failure.component_row
                                                     ? vocabulary::keys_of(*failure.component_row)
                                                     : std::vector<std::string_view>();
      if (keys.empty()) {
        help.push_back(plain_help(code(component) + " takes no modifiers"));
      } else if (auto hint = did_you_mean(written, keys, range)) {
        help.push_back(std::move(*hint));
      } else {
        help.push_back(plain_help(code(component) + " takes the modifier" +
                                  (keys.size() == 1 ? " " : "s ") + word_list(keys, " and ")));
      }
      break;
    }
    case ErrorKind::UnknownModifierValue: {
      const std::vector<std::string_view> values =
          failure.component_row && failure.key_index
              ? vocabulary::values_of(*failure.component_row, *failure.key_index)
              : std::vector<std::string_view>();
      if (values.empty()) {
        help.push_back(plain_help(code(place.key) + " takes a number from 1 to 65535"));
        break;
      }
      if (auto hint = did_you_mean(written, values, range)) help.push_back(std::move(*hint));
      help.push_back(plain_help(code(place.key) + " of " + code(component) + " accepts " +
                                word_list(values, " or ")));
      break;
    }
    case ErrorKind::KeywordCase:
      for (const std::string_view keyword : vocabulary::keywords()) {
        if (!vocabulary::same_but_for_case(component, keyword)) continue;
        SubDiagnostic hint = plain_help(
            code(component) + " differs from the keyword " + code(keyword) +
            " only by case: keywords are matched exactly, so it was read as a component name");
        if (range.component) {
          if (auto text = literal_source_text(range.literal, keyword)) {
            hint.suggestion =
                Suggestion{*range.component, std::move(*text), Applicability::MaybeIncorrect};
          }
        }
        help.push_back(std::move(hint));
      }
      break;
    default: break;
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

std::vector<SubDiagnostic> description_notes(const Failure& failure,
                                             const DescriptionRange& range) {
  std::vector<SubDiagnostic> notes;
  notes.push_back({Level::Note,
                   "in the description, bytes " + std::to_string(range.first_byte) +
                       "..=" + std::to_string(range.last_byte) + ' ' + shown_bytes(range.bytes),
                   range.source, std::nullopt});
  for (SubDiagnostic& help : description_help(failure, range)) notes.push_back(std::move(help));
  return notes;
}

}  // namespace kairon_expand
