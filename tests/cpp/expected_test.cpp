//===- expected_test.cpp - Value-or-error results -------------------------===//
//
// `Expected` keeps its own storage, so these check what a hand-made union
// can get wrong: every object it builds is destroyed exactly once through
// copies, moves and assignments within and across sides; the side read is
// the side stored; and reading the other side ends the expansion with an
// internal error instead of reading dead storage; and a result of the
// macros' `Error` is sized by its value.
//
//===----------------------------------------------------------------------===//
#include "adt/expected.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "adt/internal_error.hpp"
#include "core_extra/adt/standard_types.hpp"
#include "date.hpp"
#include "error.hpp"
#include "time.hpp"

namespace {

using kairon_macros::Expected;
using kairon_macros::InternalError;

// Counts its live objects; the text is long enough to live on the heap, so a
// double destruction or a leak also shows under the sanitizers.
struct Counted {
  static inline int live = 0;
  std::string text;
  explicit Counted(std::string t) : text(std::move(t)) { ++live; }
  Counted(const Counted& other) : text(other.text) { ++live; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++live; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --live; }
};

struct Failure {
  std::string message;
};

using Result = Expected<Counted, Failure>;

Result value(const char* text) {
  return Counted(std::string(text) + " and some more bytes on the heap");
}
Result failure(const char* text) {
  return Failure{std::string(text) + " and some more bytes on the heap"};
}

// What a result holds, as one string: "value:<text>" or "error:<text>".
std::string held(const Result& result) {
  return result ? "value:" + result->text : "error:" + result.error().message;
}

TEST(ResultTest, AssignmentsWithinAndAcrossSidesKeepEveryObjectOnce) {
  struct Case {
    const char* name;
    bool target_is_value;
    bool source_is_value;
  };
  const Case cases[] = {
      {"value = value", true, true},
      {"value = error", true, false},
      {"error = value", false, true},
      {"error = error", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool by_move : {false, true}) {
      SCOPED_TRACE(by_move ? "move" : "copy");
      ASSERT_EQ(Counted::live, 0);
      {
        Result target = c.target_is_value ? value("old") : failure("old");
        Result source = c.source_is_value ? value("new") : failure("new");
        const std::string expected = held(source);
        if (by_move) {
          target = std::move(source);
        } else {
          target = source;
          EXPECT_EQ(held(source), expected);
        }
        EXPECT_EQ(target.has_value(), c.source_is_value);
        EXPECT_EQ(held(target), expected);
        // At most the target's and the source's values are alive.
        EXPECT_LE(Counted::live, 2);
      }
      EXPECT_EQ(Counted::live, 0);
    }
  }
}

TEST(ResultTest, CopiesAndMovesConstructTheStoredSide) {
  {
    Result original = value("kept");
    Result copy = original;
    Result moved = std::move(original);
    EXPECT_EQ(held(copy), held(moved));
    EXPECT_EQ(Counted::live, 3);
    Result error = failure("kept");
    Result error_copy = error;
    EXPECT_EQ(held(error_copy), held(error));
    EXPECT_EQ(Counted::live, 3);
    Counted taken = std::move(moved).value();
    EXPECT_EQ(taken.text, copy->text);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(ResultTest, ReadingTheOtherSideIsAnInternalError) {
  const auto message_of = [](auto read) -> std::string {
    try {
      read();
    } catch (const InternalError& error) {
      return error.message();
    }
    return "no error";
  };
  Result ok = value("v");
  Result bad = failure("e");
  EXPECT_EQ(message_of([&] { (void)ok.error(); }),
            "internal error: entered unreachable code: the error of a result that holds a value");
  EXPECT_EQ(message_of([&] { (void)bad.value(); }),
            "internal error: entered unreachable code: the value of a result that holds an error");
  EXPECT_EQ(message_of([&] { (void)*std::move(bad); }),
            "internal error: entered unreachable code: the value of a result that holds an error");
  Expected<void, Failure> success;
  EXPECT_TRUE(success.has_value());
  EXPECT_EQ(message_of([&] { (void)success.error(); }),
            "internal error: entered unreachable code: the error of a result that holds a value");
  EXPECT_EQ(message_of([&] { (void)std::move(success).error(); }),
            "internal error: entered unreachable code: the error of a result that holds a value");
}

TEST(ResultTest, AVoidResultKeepsItsErrorThroughCopiesMovesAndAssignments) {
  using Void = Expected<void, Counted>;
  {
    Void failed = Counted("failed, with some more bytes on the heap");
    ASSERT_FALSE(failed);
    Void copy = failed;
    Void moved = std::move(failed);
    Void assigned;
    assigned = copy;
    EXPECT_EQ(assigned.error().text, "failed, with some more bytes on the heap");
    EXPECT_EQ(moved.error().text, "failed, with some more bytes on the heap");
    assigned = Void();
    EXPECT_TRUE(assigned);
    copy = std::move(moved);
    EXPECT_EQ(std::move(copy).error().text, "failed, with some more bytes on the heap");
  }
  EXPECT_EQ(Counted::live, 0);
}

// The macros' `Error` is one pointer wide, so a result is sized by its
// value: a date's result is the date and a tag, not a copy of a token tree.
static_assert(sizeof(kairon_macros::Error) == sizeof(void*));
static_assert(sizeof(Expected<kairon_macros::date::Date>) <= 2 * sizeof(void*));
static_assert(sizeof(Expected<void>) <= 2 * sizeof(void*));
static_assert(sizeof(Expected<std::pair<kairon_macros::Span, std::uint8_t>>) <= 2 * sizeof(void*));
static_assert(sizeof(Expected<kairon_macros::time::Time>) <= 2 * sizeof(void*));

}  // namespace
