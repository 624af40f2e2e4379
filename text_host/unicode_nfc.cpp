//===- unicode_nfc.cpp - Identifiers in normalization form C --------------===//
//
// rustc's lexer puts every identifier in NFC; the tables are rustc's own,
// asked of it by unicode/generate_nfc.py (which checks a sample of
// sequences against rustc with this very algorithm): the characters NFC
// replaces wherever they stand, the marks it reorders by their classes'
// ranks, and the pairs it composes. Hangul syllables are composed and
// decomposed by their arithmetic, as NFC defines them.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "unicode.hpp"

namespace kairon_text_host {

namespace {

struct Replacement {
  char32_t code;
  std::u32string_view text;
};
struct RankRange {
  char32_t first;
  char32_t last;
  std::uint8_t rank;
};
struct Composition {
  char32_t first;
  char32_t second;
  char32_t made;
};

#include "unicode/nfc_table.inc"

constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulLast = 0xD7A3;
constexpr char32_t kLBase = 0x1100;
constexpr char32_t kVBase = 0x1161;
constexpr char32_t kTBase = 0x11A7;
constexpr char32_t kLCount = 19;
constexpr char32_t kVCount = 21;
constexpr char32_t kTCount = 28;

[[nodiscard]] std::uint8_t rank_of(char32_t c) {
  const auto it =
      std::upper_bound(std::begin(kRanks), std::end(kRanks), c,
                       [](char32_t value, const RankRange& r) { return value < r.first; });
  if (it == std::begin(kRanks) || c > std::prev(it)->last) return 0;
  return std::prev(it)->rank;
}

// The compositions by what they make, for decomposing.
[[nodiscard]] const std::vector<const Composition*>& by_made() {
  static const std::vector<const Composition*> index = [] {
    std::vector<const Composition*> all;
    for (const Composition& c : kCompositions) all.push_back(&c);
    std::sort(all.begin(), all.end(),
              [](const Composition* a, const Composition* b) { return a->made < b->made; });
    return all;
  }();
  return index;
}

void decompose(char32_t c, std::u32string& out) {
  if (c >= kHangulFirst && c <= kHangulLast) {
    const char32_t index = c - kHangulFirst;
    out += kLBase + index / (kVCount * kTCount);
    out += kVBase + index % (kVCount * kTCount) / kTCount;
    if (index % kTCount != 0) out += kTBase + index % kTCount;
    return;
  }
  const auto replaced =
      std::lower_bound(std::begin(kReplaced), std::end(kReplaced), c,
                       [](const Replacement& r, char32_t value) { return r.code < value; });
  if (replaced != std::end(kReplaced) && replaced->code == c) {
    for (const char32_t part : replaced->text) decompose(part, out);
    return;
  }
  const auto& index = by_made();
  const auto made =
      std::lower_bound(index.begin(), index.end(), c,
                       [](const Composition* p, char32_t value) { return p->made < value; });
  if (made != index.end() && (*made)->made == c) {
    decompose((*made)->first, out);
    out += (*made)->second;
    return;
  }
  out += c;
}

// The character `first` and `second` compose to, or 0.
[[nodiscard]] char32_t compose(char32_t first, char32_t second) {
  if (first >= kLBase && first < kLBase + kLCount && second >= kVBase &&
      second < kVBase + kVCount) {
    return kHangulFirst + ((first - kLBase) * kVCount + second - kVBase) * kTCount;
  }
  if (first >= kHangulFirst && first <= kHangulLast && (first - kHangulFirst) % kTCount == 0 &&
      second > kTBase && second < kTBase + kTCount) {
    return first + second - kTBase;
  }
  const auto it = std::lower_bound(
      std::begin(kCompositions), std::end(kCompositions), std::pair{first, second},
      [](const Composition& c, const std::pair<char32_t, char32_t>& key) {
        return c.first < key.first || (c.first == key.first && c.second < key.second);
      });
  if (it != std::end(kCompositions) && it->first == first && it->second == second) return it->made;
  return 0;
}

}  // namespace

std::string nfc_identifier(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(text);
  }
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode_utf8(text, i);
    if (c.length == 0) return std::string(text);  // no identifier: left as it is
    decompose(c.value, points);
    i += c.length;
  }
  // Canonical order: each run of marks sorted by rank, stably (an
  // insertion sort: a run is a few marks).
  for (std::size_t i = 1; i < points.size(); ++i) {
    const unsigned rank = rank_of(points[i]);
    if (rank == 0) continue;
    for (std::size_t j = i; j > 0; --j) {
      const unsigned before = rank_of(points[j - 1]);
      if (before == 0 || before <= rank) break;
      std::swap(points[j - 1], points[j]);
    }
  }
  // Composition: each character with the last starter, unless a character
  // between them of its rank or higher blocks it.
  std::u32string composed;
  std::size_t starter = 0;
  unsigned last = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const unsigned rank = rank_of(points[i]);
    if (i == 0) {
      composed += points[i];
      last = rank == 0 ? 0 : 1u << 16;
      continue;
    }
    const char32_t made = compose(composed[starter], points[i]);
    if (made != 0 && (last < rank || last == 0)) {
      composed[starter] = made;
      continue;
    }
    if (rank == 0) starter = composed.size();
    last = rank;
    composed += points[i];
  }
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : composed) kairon_macros::string_literal::append_utf8(out, c);
  return out;
}

}  // namespace kairon_text_host
