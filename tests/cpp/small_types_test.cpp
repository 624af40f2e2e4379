//===- small_types_test.cpp - The core's own small types ------------------===//
//
// StringView, Slice, Vec, Optional and String against what their standard
// counterparts do, on the edges where a hand-written one goes wrong:
// positions at and past the end, bytes above 127, growing while an element
// refers into the array, objects built and destroyed exactly once, and the
// conversions tests and tools rely on.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "adt/optional.hpp"
#include "adt/slice.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"

namespace {

using kairon_macros::none;
using kairon_macros::Optional;
using kairon_macros::Slice;
using kairon_macros::String;
using kairon_macros::StringView;
using kairon_macros::Vec;

constexpr std::size_t npos = StringView::npos;

TEST(StringView, FindsAsTheStandardViewDoes) {
  struct Case {
    std::string_view text;
    std::string_view needle;
    std::size_t pos;
  };
  const Case cases[] = {
      {"", "", 0},        {"", "a", 0},        {"abc", "", 0},      {"abc", "", 3},
      {"abc", "", 4},     {"abcabc", "bc", 0}, {"abcabc", "bc", 2}, {"abcabc", "bc", 5},
      {"abc", "abcd", 0}, {"aaa", "aa", 1},    {"xyz", "z", 2},     {"xyz", "z", 3},
  };
  for (const Case& c : cases) {
    const StringView view = c.text;
    EXPECT_EQ(view.find(StringView(c.needle), c.pos), c.text.find(c.needle, c.pos))
        << c.text << " / " << c.needle << " @" << c.pos;
    if (c.needle.size() == 1) {
      EXPECT_EQ(view.find(c.needle[0], c.pos), c.text.find(c.needle[0], c.pos)) << c.text;
      EXPECT_EQ(view.rfind(c.needle[0], c.pos), c.text.rfind(c.needle[0], c.pos)) << c.text;
      EXPECT_EQ(view.rfind(c.needle[0]), c.text.rfind(c.needle[0])) << c.text;
    }
    EXPECT_EQ(view.find_first_of(StringView(c.needle), c.pos),
              c.text.find_first_of(c.needle, c.pos))
        << c.text;
    EXPECT_EQ(view.find_first_not_of(StringView(c.needle), c.pos),
              c.text.find_first_not_of(c.needle, c.pos))
        << c.text;
  }
}

TEST(StringView, SlicesAndAffixesAtTheEdges) {
  const StringView text = "hello";
  EXPECT_EQ(text.substr(0), "hello");
  EXPECT_EQ(text.substr(1, 3), "ell");
  EXPECT_EQ(text.substr(3, npos), "lo");
  EXPECT_EQ(text.substr(5), "");
  EXPECT_EQ(text.substr(9), "");
  EXPECT_EQ(text.substr(9).data(), text.data() + 5);
  EXPECT_TRUE(text.starts_with("he"));
  EXPECT_TRUE(text.starts_with(""));
  EXPECT_FALSE(text.starts_with("hello!"));
  EXPECT_TRUE(text.starts_with('h'));
  EXPECT_FALSE(StringView().starts_with('h'));
  EXPECT_TRUE(text.ends_with("llo"));
  EXPECT_FALSE(text.ends_with("xhello"));
  EXPECT_TRUE(text.ends_with('o'));
  StringView rest = text;
  rest.remove_prefix(1);
  rest.remove_suffix(1);
  EXPECT_EQ(rest, "ell");
  EXPECT_EQ(StringView(nullptr), "");
}

TEST(StringView, OrdersBytesAsUnsigned) {
  struct Case {
    std::string_view a, b;
  };
  const Case cases[] = {{"a", "b"},         {"ab", "a"},      {"", "a"}, {"\xff", "a"},
                        {"a\x80", "a\x7f"}, {"same", "same"}, {"", ""}};
  for (const Case& c : cases) {
    const int expected = c.a.compare(c.b);
    const int got = StringView(c.a).compare(StringView(c.b));
    EXPECT_EQ(got < 0, expected < 0) << c.a << " vs " << c.b;
    EXPECT_EQ(got == 0, expected == 0) << c.a << " vs " << c.b;
    EXPECT_EQ(StringView(c.a) < StringView(c.b), c.a < c.b);
    EXPECT_EQ(StringView(c.a) == StringView(c.b), c.a == c.b);
  }
  // Equal lengths, different bytes past a NUL.
  EXPECT_NE(StringView("a\0b", 3), StringView("a\0c", 3));
}

TEST(StringView, ConvertsToAndFromStandardStrings) {
  const std::string owned = "text";
  const StringView view = owned;
  EXPECT_EQ(view.data(), owned.data());
  const std::string copy = view;
  const std::string_view standard = view;
  EXPECT_EQ(copy, "text");
  EXPECT_EQ(standard.data(), owned.data());
  EXPECT_TRUE(view == owned);
  EXPECT_TRUE(standard == view);
  std::ostringstream out;
  out << view << '|' << StringView("a\0b", 3);
  EXPECT_EQ(out.str(), std::string("text|a\0b", 8));
  static_assert(StringView("abc").size() == 3 && StringView("abc").find('c') == 2);
  static_assert(StringView("abc") == StringView("abc") && StringView("abc").substr(1) == "bc");
}

TEST(Slice, ViewsContainersAndNarrows) {
  std::vector<int> numbers = {1, 2, 3, 4};
  const Slice<int> all = numbers;
  all[0] = 10;
  EXPECT_EQ(numbers[0], 10);
  const Slice<const int> read = all;
  EXPECT_EQ(read.size(), 4u);
  const std::array<int, 3> fixed = {7, 8, 9};
  const Slice<const int> from_array = fixed;
  EXPECT_EQ(from_array.back(), 9);
  int plain[] = {5, 6};
  EXPECT_EQ(Slice(plain).size(), 2u);
  struct Case {
    std::size_t offset, count, size, first;
  };
  const Case cases[] = {{0, npos, 4, 10}, {1, 2, 2, 2}, {3, 9, 1, 4}, {4, 1, 0, 0}, {7, 1, 0, 0}};
  for (const Case& c : cases) {
    const Slice<int> part = all.subspan(c.offset, c.count);
    EXPECT_EQ(part.size(), c.size) << c.offset << "+" << c.count;
    if (c.size != 0) {
      EXPECT_EQ(part.front(), static_cast<int>(c.first)) << c.offset << "+" << c.count;
    }
    EXPECT_EQ(part.data(), numbers.data() + (c.offset < 4 ? c.offset : 4));
  }
  EXPECT_EQ(all.first(2).back(), 2);
  EXPECT_EQ(all.last(1).front(), 4);
  EXPECT_EQ(all.last(9).size(), 4u);
}

// Counts the objects alive, to show each is built and destroyed once.
struct Tracked {
  static inline int alive = 0;
  std::string value;
  explicit Tracked(std::string v) : value(std::move(v)) { ++alive; }
  Tracked(const Tracked& other) : value(other.value) { ++alive; }
  Tracked(Tracked&& other) noexcept : value(std::move(other.value)) { ++alive; }
  Tracked& operator=(const Tracked&) = default;
  Tracked& operator=(Tracked&&) noexcept = default;
  ~Tracked() { --alive; }
  friend bool operator==(const Tracked& a, const Tracked& b) { return a.value == b.value; }
};

TEST(Vec, GrowsKeepingEveryElementOnce) {
  {
    Vec<Tracked> items;
    for (int i = 0; i < 100; ++i) items.emplace_back(std::to_string(i));
    EXPECT_EQ(Tracked::alive, 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(items[i].value, std::to_string(i));
    Vec<Tracked> copy = items;
    EXPECT_EQ(Tracked::alive, 200);
    EXPECT_TRUE(copy == items);
    Vec<Tracked> moved = std::move(copy);
    EXPECT_EQ(Tracked::alive, 200);
    EXPECT_EQ(moved.size(), 100u);
    while (moved.size() > 10) moved.pop_back();
    EXPECT_EQ(Tracked::alive, 110);
    moved = items;
    EXPECT_EQ(Tracked::alive, 200);
    moved.clear();
    EXPECT_EQ(Tracked::alive, 100);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Vec, PushesAnElementOfItselfWhileGrowing) {
  Vec<Tracked> items;
  items.emplace_back("first");
  for (int i = 0; i < 40; ++i) {
    const std::size_t before = items.capacity();
    items.push_back(items.front());
    if (items.capacity() != before) {
      EXPECT_EQ(items.back().value, "first") << i;
    }
  }
  for (const Tracked& each : items) EXPECT_EQ(each.value, "first");
  String text = "ab";
  for (int i = 0; i < 6; ++i) text.append(text.view());
  EXPECT_EQ(text.size(), 128u);
  EXPECT_EQ(text.substr(120), "abababab");
}

TEST(Vec, InsertsAndErasesInOrder) {
  struct Case {
    std::vector<int> start;
    std::size_t at;
    int value;
  };
  const Case cases[] = {{{}, 0, 1}, {{1, 2, 3}, 0, 9}, {{1, 2, 3}, 1, 9}, {{1, 2, 3}, 3, 9}};
  for (const Case& c : cases) {
    Vec<int> got;
    for (int each : c.start) got.push_back(each);
    std::vector<int> expected = c.start;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.at), c.value);
    got.insert(got.begin() + c.at, c.value);
    EXPECT_EQ(std::vector<int>(got.begin(), got.end()), expected) << c.at;
    expected.erase(expected.begin());
    got.erase(got.begin());
    EXPECT_EQ(std::vector<int>(got.begin(), got.end()), expected) << c.at;
  }
  const Vec<int> filled(3, 7);
  EXPECT_EQ(std::vector<int>(filled.begin(), filled.end()), (std::vector<int>{7, 7, 7}));
  const Vec<int> listed = {1, 2};
  EXPECT_EQ(listed.back(), 2);
}

TEST(Optional, HoldsAndDropsItsValueOnce) {
  {
    Optional<Tracked> empty;
    EXPECT_FALSE(empty.has_value());
    Optional<Tracked> full = Tracked("x");
    EXPECT_EQ(Tracked::alive, 1);
    empty = full;
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(empty->value, "x");
    full = none;
    EXPECT_EQ(Tracked::alive, 1);
    full = std::move(empty);
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ((*full).value, "x");
    full.emplace("y");
    EXPECT_EQ(full.value().value, "y");
    EXPECT_EQ(Tracked::alive, 2);
    full.reset();
    full.reset();
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Optional, ComparesAndConvertsLikeTheStandardOne) {
  const Optional<int> three = 3;
  const Optional<int> nothing = std::nullopt;
  EXPECT_TRUE(three == 3);
  EXPECT_FALSE(three == 4);
  EXPECT_FALSE(nothing == 3);
  EXPECT_TRUE(nothing == none);
  EXPECT_TRUE(nothing == Optional<int>());
  EXPECT_FALSE(three == nothing);
  EXPECT_EQ(nothing.value_or(5), 5);
  EXPECT_EQ(three.value_or(5), 3);
  const std::optional<int> standard = three;
  EXPECT_EQ(standard, std::optional<int>(3));
  const std::optional<int> standard_empty = nothing;
  EXPECT_FALSE(standard_empty.has_value());
  const Optional<int> back = std::optional<int>(8);
  EXPECT_TRUE(back == 8);
  static_assert(Optional<int>(2).has_value() && *Optional<int>(2) == 2);
  static_assert(std::is_trivially_copyable_v<Optional<int>>);
  std::ostringstream out;
  out << three << ' ' << nothing;
  EXPECT_EQ(out.str(), "3 none");
}

TEST(String, BuildsAndComparesText) {
  String text;
  text += "ab";
  text += 'c';
  text.append(2, '!');
  EXPECT_EQ(text, "abc!!");
  EXPECT_EQ(text + StringView("?"), "abc!!?");
  EXPECT_EQ(text.find('!'), 3u);
  EXPECT_EQ(text.find("c!"), 2u);
  EXPECT_TRUE(text.starts_with("abc"));
  const std::string standard = text;
  EXPECT_EQ(standard, "abc!!");
  EXPECT_TRUE(text == standard);
  EXPECT_TRUE(String(std::string_view("zz")) == String("zz"));
  EXPECT_FALSE(String("a") == String("b"));
  EXPECT_TRUE(String("a") < String("b"));
  text.pop_back();
  text.resize(2);
  EXPECT_EQ(text, "ab");
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(String(3, 'x'), "xxx");
}

}  // namespace
