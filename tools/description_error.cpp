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
// written in lower case. The texts, and how sure each fix is, are rows of
// help_texts.hpp.
//
//===----------------------------------------------------------------------===//
#include <algorithm>

#include "adt/ascii.hpp"
#include "diagnostic.hpp"
#include "format_description/vocabulary.hpp"
#include "help.hpp"
#include "help_texts.hpp"
#include "literal_text.hpp"
#include "source_file.hpp"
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

// The edit distance: insertions, deletions, substitutions and swaps of
// two neighbours (the optimal string alignment distance, as rustc counts
// a typo), ASCII case folded.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b) {
  auto same = [&](std::size_t i, std::size_t j) { return ascii_lower(a[i]) == ascii_lower(b[j]); };
  // Rows i - 2, i - 1 and i of the table.
  std::vector<std::size_t> before(b.size() + 1);
  std::vector<std::size_t> above(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::swap(before, above);
    std::swap(above, row);
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] =
          std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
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
// close: at most a third of the written length apart), and how far.
struct Nearest {
  std::vector<std::string_view> words;
  std::size_t distance = 0;
};
[[nodiscard]] Nearest nearest(std::string_view written,
                              const std::vector<std::string_view>& words) {
  if (written.size() > 64) return {};  // no word is that long
  const std::size_t limit = std::max<std::size_t>(written.size(), 3) / 3;
  Nearest found{{}, limit + 1};
  for (const std::string_view word : words) {
    const std::size_t distance = edit_distance(written, word);
    if (distance < found.distance) found.distance = distance, found.words.clear();
    if (distance == found.distance) found.words.push_back(word);
  }
  return found;
}

// What a misspelling is: a name the compiler gave the word (a component
// name, a modifier key), or a value.
enum class Written : std::uint8_t { Name, Value };

// `did you mean ...?` with the nearest words; with one word, also the fix
// that writes it in place of the bytes in error. Only a name one edit from
// the one word it can be is sure; a value, or a word farther away, is a
// guess.
[[nodiscard]] std::optional<SubDiagnostic> did_you_mean(std::string_view written, Written what,
                                                        const std::vector<std::string_view>& words,
                                                        const DescriptionRange& range) {
  const Nearest found = nearest(written, words);
  if (found.words.empty()) return std::nullopt;
  const Hint which = what == Written::Value                           ? Hint::NearestValue
                     : found.distance == 1 && found.words.size() == 1 ? Hint::NearestNameOneEdit
                                                                      : Hint::NearestName;
  std::vector<HintFix> fixes;
  if (found.words.size() == 1) {
    if (auto text = literal_source_text(range.literal, found.words[0])) {
      fixes.push_back({range.source, std::move(*text)});
    }
  }
  return hint(which, {{"words", word_list(found.words, " or ")}}, std::nullopt, std::move(fixes));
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
      if (auto nearest =
              did_you_mean(written, Written::Name, vocabulary::component_names(), range)) {
        help.push_back(std::move(*nearest));
      } else {
        help.push_back(
            hint(Hint::Components, {{"words", word_list(vocabulary::component_names(), " and ")}}));
      }
      break;
    case ErrorKind::UnknownModifierKey: {
      const std::vector<std::string_view> keys = failure.component_row
                                                     ? vocabulary::keys_of(*failure.component_row)
                                                     : std::vector<std::string_view>();
      if (keys.empty()) {
        help.push_back(hint(Hint::NoModifiers, {{"component", component}}));
      } else if (auto nearest = did_you_mean(written, Written::Name, keys, range)) {
        help.push_back(std::move(*nearest));
      } else {
        help.push_back(hint(keys.size() == 1 ? Hint::OneModifier : Hint::Modifiers,
                            {{"component", component}, {"words", word_list(keys, " and ")}}));
      }
      break;
    }
    case ErrorKind::UnknownModifierValue: {
      const std::vector<std::string_view> values =
          failure.component_row && failure.key_index
              ? vocabulary::values_of(*failure.component_row, *failure.key_index)
              : std::vector<std::string_view>();
      if (values.empty()) {
        help.push_back(hint(Hint::NumberValue, {{"key", place.key}}));
        break;
      }
      if (auto nearest = did_you_mean(written, Written::Value, values, range)) {
        help.push_back(std::move(*nearest));
      }
      help.push_back(hint(
          Hint::AcceptedValues,
          {{"key", place.key}, {"component", component}, {"words", word_list(values, " or ")}}));
      break;
    }
    case ErrorKind::KeywordCase:
      for (const std::string_view keyword : vocabulary::keywords()) {
        if (!vocabulary::same_but_for_case(component, keyword)) continue;
        std::vector<HintFix> fixes;
        if (range.component) {
          if (auto text = literal_source_text(range.literal, keyword)) {
            fixes.push_back({*range.component, std::move(*text)});
          }
        }
        help.push_back(hint(Hint::KeywordCase, {{"written", component}, {"keyword", keyword}},
                            std::nullopt, std::move(fixes)));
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
  notes.push_back(hint(Hint::DescriptionBytes,
                       {{"first", std::to_string(range.first_byte)},
                        {"last", std::to_string(range.last_byte)},
                        {"bytes", shown_bytes(range.bytes)}},
                       range.source));
  for (SubDiagnostic& help : description_help(failure, range)) notes.push_back(std::move(help));
  return notes;
}

}  // namespace kairon_expand
