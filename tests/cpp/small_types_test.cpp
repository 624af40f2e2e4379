//===- small_types_test.cpp - The core's own small types ------------------===//
//
// StringView, Slice, Vec, Optional, String and the byte buffer against what
// their standard counterparts do, on the edges where a hand-written one goes
// wrong: positions at and past the end, bytes above 127, growing while an
// element refers into the array, objects built and destroyed exactly once
// (a copy that throws included), storage aligned for its elements, a buffer
// given part of itself, buffers that outlive their thread's objects, and
// the conversions tests and tools rely on.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "adt/optional.hpp"
#include "adt/slice.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "core_extra/adt/standard_types.hpp"
#include "host/byte_buffer.hpp"

namespace {

using kairon_macros::ByteBuffer;
using kairon_macros::none;
using kairon_macros::Optional;
using kairon_macros::Slice;
using kairon_macros::String;
using kairon_macros::StringView;
using kairon_macros::Vec;

// Also passed as a Slice count below, where it means everything up to the end.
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
    if (c.needle.size() == 1) {
      EXPECT_EQ(view.find(c.needle[0], c.pos), c.text.find(c.needle[0], c.pos)) << c.text;
      EXPECT_EQ(view.rfind(c.needle[0], c.pos), c.text.rfind(c.needle[0], c.pos)) << c.text;
      EXPECT_EQ(view.rfind(c.needle[0]), c.text.rfind(c.needle[0])) << c.text;
    }
    EXPECT_EQ(view.find_first_of(StringView(c.needle), c.pos),
              c.text.find_first_of(c.needle, c.pos))
        << c.text;
  }
}

TEST(StringView, SlicesAtTheEdges) {
  const StringView text = "hello";
  EXPECT_EQ(text.substr(0), "hello");
  EXPECT_EQ(text.substr(1, 3), "ell");
  EXPECT_EQ(text.substr(3, npos), "lo");
  EXPECT_EQ(text.substr(5), "");
  EXPECT_EQ(text.substr(9), "");
  EXPECT_EQ(text.substr(9).data(), text.data() + 5);
  StringView rest = text;
  rest.remove_prefix(1);
  EXPECT_EQ(rest, "ello");
  rest.remove_prefix(4);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(rest.data(), text.data() + 5);
  EXPECT_EQ(StringView(nullptr), "");
}

TEST(StringView, ComparesEveryByte) {
  struct Case {
    std::string_view a, b;
  };
  const Case cases[] = {{"a", "b"},         {"ab", "a"},      {"", "a"}, {"\xff", "a"},
                        {"a\x80", "a\x7f"}, {"same", "same"}, {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringView(c.a) == StringView(c.b), c.a == c.b) << c.a << " vs " << c.b;
  }
  // Equal lengths, different bytes past a NUL.
  EXPECT_NE(StringView("a\0b", 3), StringView("a\0c", 3));
}

TEST(StringView, ConvertsToAndFromStandardStrings) {
  const std::string owned = "text";
  const StringView view = owned;
  // Equal pointers show that the view borrows the string's bytes, so the string has to outlive it.
  EXPECT_EQ(view.data(), owned.data());
  const std::string copy = view;
  const std::string_view standard = view;
  EXPECT_EQ(copy, "text");
  EXPECT_EQ(standard.data(), owned.data());
  EXPECT_TRUE(view == owned);
  EXPECT_TRUE(standard == view);
  std::ostringstream out;
  // The second view holds a NUL, so output must go by size: 4 + 1 + 3 bytes make the 8 expected
  // below.
  out << view << '|' << StringView("a\0b", 3);
  EXPECT_EQ(out.str(), std::string("text|a\0b", 8));
  // These run at compile time, so the constructor, find, substr and comparison have to stay
  // constexpr.
  static_assert(StringView("abc").size() == 3 && StringView("abc").find('c') == 2);
  static_assert(StringView("abc") == StringView("abc") && StringView("abc").substr(1) == "bc");
}

TEST(Slice, ViewsArraysInPlace) {
  int numbers[] = {1, 2, 3, 4};
  const Slice<int> all = numbers;
  EXPECT_EQ(all.size(), 4u);
  all[0] = 10;
  EXPECT_EQ(numbers[0], 10);
  EXPECT_EQ(all.begin(), numbers);
  EXPECT_EQ(all.end(), numbers + 4);
  const Slice<const int> part(numbers + 1, 2);
  int sum = 0;
  for (const int each : part) sum += each;
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(Slice<int>().size(), 0u);
  EXPECT_EQ(Slice<int>().begin(), Slice<int>().end());
}

// Counts the objects alive, to show each is built and destroyed once.
struct Tracked {
  // The tests compare this with absolute numbers, so each one must leave it at zero for the next.
  static inline int alive = 0;
  std::string value;
  explicit Tracked(std::string v) : value(std::move(v)) { ++alive; }
  Tracked(const Tracked& other) : value(other.value) { ++alive; }
  // A moved-from object still counts, because its destructor will run too.
  Tracked(Tracked&& other) noexcept : value(std::move(other.value)) { ++alive; }
  // Assignment neither creates nor ends an object, so both operators leave the count alone.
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
      EXPECT_EQ(items[items.size() - 1].value, "first") << i;
    }
  }
  for (const Tracked& each : items) EXPECT_EQ(each.value, "first");
  String text = "ab";
  for (int i = 0; i < 6; ++i) text.append(text.view());
  EXPECT_EQ(text.size(), 128u);
  EXPECT_EQ(text.substr(120), "abababab");
}

// Copies that throw after a given number of copies, counting the objects
// alive: an array left half built must destroy what it built and free its
// storage (the leak checker sees the storage).
struct CopyThrows {
  static inline int alive = 0;
  static inline int copies_left = 1000;
  int value;
  explicit CopyThrows(int v) : value(v) { ++alive; }
  CopyThrows(const CopyThrows& other) : value(other.value) {
    if (copies_left-- == 0) throw std::runtime_error("copy");
    ++alive;
  }
  CopyThrows(CopyThrows&& other) noexcept : value(other.value) { ++alive; }
  ~CopyThrows() { --alive; }
};

TEST(Vec, ACopyThatThrowsLeavesNothingBehind) {
  {
    Vec<CopyThrows> original;
    for (int i = 0; i < 5; ++i) original.emplace_back(i);
    ASSERT_EQ(CopyThrows::alive, 5);
    CopyThrows::copies_left = 2;
    EXPECT_THROW(Vec<CopyThrows>{original}, std::runtime_error);
    EXPECT_EQ(CopyThrows::alive, 5) << "the copies built before the throw are destroyed";
    CopyThrows::copies_left = 3;
    EXPECT_THROW((Vec<CopyThrows>(6, original[0])), std::runtime_error);
    EXPECT_EQ(CopyThrows::alive, 5);
    CopyThrows::copies_left = 1;
    Vec<CopyThrows> grown;
    EXPECT_THROW(grown.append(original.begin(), 5), std::runtime_error);
    EXPECT_EQ(grown.size(), 1u) << "only the element built is counted";
    EXPECT_EQ(CopyThrows::alive, 6);
    CopyThrows::copies_left = 1000;
    const Vec<CopyThrows> filled(3, original[4]);
    EXPECT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[2].value, 4);
  }
  EXPECT_EQ(CopyThrows::alive, 0);
}

// Far beyond what `new` aligns for by default, and beyond what the
// sanitizers' allocator gives by chance.
struct alignas(256) Wide {
  unsigned char bytes[256];
};
static_assert(alignof(Wide) > __STDCPP_DEFAULT_NEW_ALIGNMENT__);

TEST(Vec, AlignsItsStorageForItsElements) {
  Vec<Wide> items;
  for (int i = 0; i < 40; ++i) {
    Wide& item = items.emplace_back();
    item.bytes[0] = static_cast<unsigned char>(i);
    for (std::size_t k = 0; k < items.size(); ++k) {
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(&items[k]) % alignof(Wide), 0u) << i << " " << k;
    }
  }
  EXPECT_EQ(items[39].bytes[0], 39);
  const Vec<Wide> copy = items;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.begin()) % alignof(Wide), 0u);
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
    EXPECT_EQ(full->value, "y");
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
  // An empty optional equals no value, yet equals another empty one.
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
  // Holds only while copying, moving and destroying stay trivial for a trivial element type, so a
  // hand-written destructor that applied to Optional<int> would break it.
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
  EXPECT_EQ(text.substr(3), "!!");
  const std::string standard = text;
  EXPECT_EQ(standard, "abc!!");
  EXPECT_TRUE(text == standard);
  EXPECT_TRUE(String(std::string_view("zz")) == String("zz"));
  EXPECT_FALSE(String("a") == String("b"));
  EXPECT_TRUE(String().empty());
  EXPECT_EQ(String(3, 'x'), "xxx");
}

TEST(ByteBuffer, PrependsPartOfItself) {
  // Full to the last byte of its block, so that prepending grows it: the
  // bytes given move with the buffer.
  ByteBuffer buffer;
  std::string expected;
  for (int i = 0; i < 512; ++i) {
    buffer.push(static_cast<std::uint8_t>(i));
    expected += static_cast<char>(i);
  }
  buffer.prepend(buffer.view().substr(100, 50));
  expected = expected.substr(100, 50) + expected;
  EXPECT_EQ(std::string(buffer.view()), expected);
  // The head of the content before it, without growing into new storage.
  buffer.prepend(buffer.view().substr(0, 1));
  EXPECT_EQ(std::string(buffer.view()), expected.substr(0, 1) + expected);
  // Bytes from elsewhere, into an empty buffer.
  ByteBuffer empty;
  empty.prepend("xy");
  EXPECT_EQ(std::string(empty.view()), "xy");
}

// A thread-local object made before the thread's first buffer, so it is
// destroyed after the buffers' own thread-local state: its buffers are
// made and dropped after the blocks kept for reuse are freed.
struct LateBuffers {
  static inline bool wrote = false;
  ~LateBuffers() {
    ByteBuffer late;
    for (int i = 0; i < 100; ++i) late.push(static_cast<std::uint8_t>('a' + i % 26));
    wrote = late.view().substr(0, 3) == "abc";
  }
};

TEST(ByteBuffer, BuffersDestroyedAfterTheThreadsStateReuseNothingFreed) {
  LateBuffers::wrote = false;
  std::thread thread([] {
    thread_local LateBuffers late;
    static_cast<void>(&late);
    // A dropped block, kept for the thread's next buffer.
    ByteBuffer dropped;
    dropped.push(1);
  });
  thread.join();
  EXPECT_TRUE(LateBuffers::wrote);
}

}  // namespace
