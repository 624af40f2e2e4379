//===- format_description_format_item_test.cpp - Components and modifiers -===//
//
// Validation and conversion into the item model, run through the
// whole pipeline: every component with its defaults and with every key and
// value, case folding, repeated keys, the `count` bounds, every message of
// validation (always on the whole literal), the list rule of optional and
// first sections, and the order in which the first error is found.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adt/internal_error.hpp"
#include "core_extra/format_description/format_items.hpp"
#include "core_extra/format_description/item_model/modifier.hpp"
#include "core_extra/format_description/pipeline_results.hpp"
#include "format_description/ast.hpp"
#include "format_description/format_item.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "format_description/lexer.hpp"
#include "format_description/vocabulary.hpp"
#include "host/token.hpp"
#include "test_support.hpp"
#include "to_tokens.hpp"

namespace {

namespace fd = kairon_macros::format_description;
namespace m = fd::item_model::modifier;
using fd::FormatDescriptionVersion;
using fd::OwnedFormatItem;
using fd::item_model::component::Component;
using kairon_macros::NonZeroU16;
using namespace kairon_macros::test_support;

// Every location in these tests is built from this span, so an error carrying a span from
// elsewhere does not compare equal.
const kairon_macros::Span kLiteralSpan = kairon_macros::Span::from_handle(12);

// Runs a description through lexing, parsing, validation and conversion. The result is either the
// complete list of items or the first error, never a partial list.
kairon_macros::Expected<kairon_macros::Vec<OwnedFormatItem>> compile(
    std::string_view text, FormatDescriptionVersion version) {
  return fd::parse_with_version(version, text, kLiteralSpan);
}

// Lets the expected values be written as `item(m::Day{...})`: the modifier struct converts to
// `Component` at the call and is then wrapped as a format item.
OwnedFormatItem item(Component component) { return OwnedFormatItem::component(component); }

// Makes the number without a check, so `n` must not be 0. The calls in this file pass values from
// 1 to 65535.
NonZeroU16 count(std::uint16_t n) { return NonZeroU16::new_unchecked(n); }

// A description and the one component it must give. The table fills `expected` straight from a
// modifier struct, which relies on the conversion to `Component`.
struct ComponentCase {
  std::string input;
  Component expected;
};

// gtest finds this overload by argument-dependent lookup and uses it to show the parameter of a
// failed test, so the report names the description.
void PrintTo(const ComponentCase& c, std::ostream* os) { *os << '"' << printable(c.input) << '"'; }

using P = m::Padding;

// The structs are filled by position, so swapping two flags would still compile. The flag of
// `Hour` is true for `repr:12`, and the first of `Period` is true for `upper`. `Weekday` ends in
// `one_indexed` and `case_sensitive`, `Year` in `base:iso_week` and `sign:mandatory`. For `count`
// the value matters and not its length: `005` gives 5, and a 21-digit number made mostly of zeros
// gives 42.
const std::vector<ComponentCase> kComponentCases = {
    // day
    {"[day]", m::Day{P::Zero}},
    {"[day padding:space]", m::Day{P::Space}},
    {"[day padding:zero]", m::Day{P::Zero}},
    {"[day padding:none]", m::Day{P::None}},
    // end
    {"[end]", m::End{}},
    // hour
    {"[hour]", m::Hour{P::Zero, false}},
    {"[hour padding:space]", m::Hour{P::Space, false}},
    {"[hour padding:none]", m::Hour{P::None, false}},
    {"[hour repr:12]", m::Hour{P::Zero, true}},
    {"[hour repr:24]", m::Hour{P::Zero, false}},
    {"[hour padding:none repr:12]", m::Hour{P::None, true}},
    // ignore
    {"[ignore count:1]", m::Ignore{count(1)}},
    {"[ignore count:65535]", m::Ignore{count(65535)}},
    {"[ignore count:+5]", m::Ignore{count(5)}},
    {"[ignore count:005]", m::Ignore{count(5)}},
    {"[ignore count:000000000000000000042]", m::Ignore{count(42)}},
    // minute
    {"[minute]", m::Minute{P::Zero}},
    {"[minute padding:space]", m::Minute{P::Space}},
    {"[minute padding:none]", m::Minute{P::None}},
    // month
    {"[month]", m::Month{P::Zero, m::MonthRepr::Numerical, true}},
    {"[month padding:space]", m::Month{P::Space, m::MonthRepr::Numerical, true}},
    {"[month padding:none]", m::Month{P::None, m::MonthRepr::Numerical, true}},
    {"[month repr:numerical]", m::Month{P::Zero, m::MonthRepr::Numerical, true}},
    {"[month repr:long]", m::Month{P::Zero, m::MonthRepr::Long, true}},
    {"[month repr:short]", m::Month{P::Zero, m::MonthRepr::Short, true}},
    {"[month case_sensitive:false]", m::Month{P::Zero, m::MonthRepr::Numerical, false}},
    {"[month case_sensitive:true]", m::Month{P::Zero, m::MonthRepr::Numerical, true}},
    {"[month padding:none repr:short case_sensitive:false]",
     m::Month{P::None, m::MonthRepr::Short, false}},
    // offset_hour: the sign first, then the padding
    {"[offset_hour]", m::OffsetHour{false, P::Zero}},
    {"[offset_hour sign:automatic]", m::OffsetHour{false, P::Zero}},
    {"[offset_hour sign:mandatory]", m::OffsetHour{true, P::Zero}},
    {"[offset_hour padding:space]", m::OffsetHour{false, P::Space}},
    {"[offset_hour padding:none sign:mandatory]", m::OffsetHour{true, P::None}},
    // offset_minute, offset_second, ordinal, second
    {"[offset_minute]", m::OffsetMinute{P::Zero}},
    {"[offset_minute padding:space]", m::OffsetMinute{P::Space}},
    {"[offset_minute padding:none]", m::OffsetMinute{P::None}},
    {"[offset_second]", m::OffsetSecond{P::Zero}},
    {"[offset_second padding:space]", m::OffsetSecond{P::Space}},
    {"[offset_second padding:none]", m::OffsetSecond{P::None}},
    {"[ordinal]", m::Ordinal{P::Zero}},
    {"[ordinal padding:space]", m::Ordinal{P::Space}},
    {"[ordinal padding:none]", m::Ordinal{P::None}},
    {"[second]", m::Second{P::Zero}},
    {"[second padding:space]", m::Second{P::Space}},
    {"[second padding:none]", m::Second{P::None}},
    // period
    {"[period]", m::Period{true, true}},
    {"[period case:lower]", m::Period{false, true}},
    {"[period case:upper]", m::Period{true, true}},
    {"[period case_sensitive:false]", m::Period{true, false}},
    {"[period case_sensitive:true]", m::Period{true, true}},
    {"[period case:lower case_sensitive:false]", m::Period{false, false}},
    // subsecond
    {"[subsecond]", m::Subsecond{m::SubsecondDigits::OneOrMore}},
    {"[subsecond digits:1]", m::Subsecond{m::SubsecondDigits::One}},
    {"[subsecond digits:2]", m::Subsecond{m::SubsecondDigits::Two}},
    {"[subsecond digits:3]", m::Subsecond{m::SubsecondDigits::Three}},
    {"[subsecond digits:4]", m::Subsecond{m::SubsecondDigits::Four}},
    {"[subsecond digits:5]", m::Subsecond{m::SubsecondDigits::Five}},
    {"[subsecond digits:6]", m::Subsecond{m::SubsecondDigits::Six}},
    {"[subsecond digits:7]", m::Subsecond{m::SubsecondDigits::Seven}},
    {"[subsecond digits:8]", m::Subsecond{m::SubsecondDigits::Eight}},
    {"[subsecond digits:9]", m::Subsecond{m::SubsecondDigits::Nine}},
    {"[subsecond digits:1+]", m::Subsecond{m::SubsecondDigits::OneOrMore}},
    // unix_timestamp
    {"[unix_timestamp]", m::UnixTimestamp{m::UnixTimestampPrecision::Second, false}},
    {"[unix_timestamp precision:second]",
     m::UnixTimestamp{m::UnixTimestampPrecision::Second, false}},
    {"[unix_timestamp precision:millisecond]",
     m::UnixTimestamp{m::UnixTimestampPrecision::Millisecond, false}},
    {"[unix_timestamp precision:microsecond]",
     m::UnixTimestamp{m::UnixTimestampPrecision::Microsecond, false}},
    {"[unix_timestamp precision:nanosecond]",
     m::UnixTimestamp{m::UnixTimestampPrecision::Nanosecond, false}},
    {"[unix_timestamp sign:automatic]", m::UnixTimestamp{m::UnixTimestampPrecision::Second, false}},
    {"[unix_timestamp sign:mandatory]", m::UnixTimestamp{m::UnixTimestampPrecision::Second, true}},
    // weekday
    {"[weekday]", m::Weekday{m::WeekdayRepr::Long, true, true}},
    {"[weekday repr:short]", m::Weekday{m::WeekdayRepr::Short, true, true}},
    {"[weekday repr:long]", m::Weekday{m::WeekdayRepr::Long, true, true}},
    {"[weekday repr:sunday]", m::Weekday{m::WeekdayRepr::Sunday, true, true}},
    {"[weekday repr:monday]", m::Weekday{m::WeekdayRepr::Monday, true, true}},
    {"[weekday one_indexed:false]", m::Weekday{m::WeekdayRepr::Long, false, true}},
    {"[weekday one_indexed:true]", m::Weekday{m::WeekdayRepr::Long, true, true}},
    {"[weekday case_sensitive:false]", m::Weekday{m::WeekdayRepr::Long, true, false}},
    {"[weekday case_sensitive:true]", m::Weekday{m::WeekdayRepr::Long, true, true}},
    // week_number
    {"[week_number]", m::WeekNumber{P::Zero, m::WeekNumberRepr::Iso}},
    {"[week_number padding:space]", m::WeekNumber{P::Space, m::WeekNumberRepr::Iso}},
    {"[week_number padding:none]", m::WeekNumber{P::None, m::WeekNumberRepr::Iso}},
    {"[week_number repr:iso]", m::WeekNumber{P::Zero, m::WeekNumberRepr::Iso}},
    {"[week_number repr:sunday]", m::WeekNumber{P::Zero, m::WeekNumberRepr::Sunday}},
    {"[week_number repr:monday]", m::WeekNumber{P::Zero, m::WeekNumberRepr::Monday}},
    // year
    {"[year]", m::Year{P::Zero, m::YearRepr::Full, false, false}},
    {"[year padding:space]", m::Year{P::Space, m::YearRepr::Full, false, false}},
    {"[year padding:none]", m::Year{P::None, m::YearRepr::Full, false, false}},
    {"[year repr:full]", m::Year{P::Zero, m::YearRepr::Full, false, false}},
    {"[year repr:century]", m::Year{P::Zero, m::YearRepr::Century, false, false}},
    {"[year repr:last_two]", m::Year{P::Zero, m::YearRepr::LastTwo, false, false}},
    {"[year base:calendar]", m::Year{P::Zero, m::YearRepr::Full, false, false}},
    {"[year base:iso_week]", m::Year{P::Zero, m::YearRepr::Full, true, false}},
    {"[year sign:automatic]", m::Year{P::Zero, m::YearRepr::Full, false, false}},
    {"[year sign:mandatory]", m::Year{P::Zero, m::YearRepr::Full, false, true}},
    {"[year base:iso_week sign:mandatory]", m::Year{P::Zero, m::YearRepr::Full, true, true}},
    // ASCII case folding of names, keys and values
    {"[DAY]", m::Day{P::Zero}},
    {"[Day Padding:ZERO]", m::Day{P::Zero}},
    {"[dAy pADDING:sPaCe]", m::Day{P::Space}},
    {"[YEAR REPR:LAST_TWO BASE:ISO_WEEK SIGN:Mandatory]",
     m::Year{P::Zero, m::YearRepr::LastTwo, true, true}},
    {"[Week_Number Repr:Sunday]", m::WeekNumber{P::Zero, m::WeekNumberRepr::Sunday}},
    {"[PERIOD CASE:LOWER CASE_SENSITIVE:FALSE]", m::Period{false, false}},
    {"[Ignore COUNT:7]", m::Ignore{count(7)}},
    // A repeated key: every value is checked, the last one wins.
    {"[day padding:space padding:none]", m::Day{P::None}},
    {"[year repr:century padding:space repr:full]",
     m::Year{P::Space, m::YearRepr::Full, false, false}},
    {"[ignore count:3 count:4]", m::Ignore{count(4)}},
};

// Fixture for the table above, with one test for each row.
class FormatItemComponents : public ::testing::TestWithParam<ComponentCase> {};

// The inputs contain neither a backslash nor `[[`, where the two versions differ, so one expected
// value serves both. A new row that uses either would need a test for its own version.
TEST_P(FormatItemComponents, BothVersionsGiveThisComponent) {
  for (const FormatDescriptionVersion version : {V1, V2}) {
    auto items = compile(GetParam().input, version);
    // Stops before `*items` is read, since on failure there is no list to compare.
    ASSERT_TRUE(items) << items.error().to_string();
    // Compares with a list of one, so an additional item fails as well as a wrong component.
    EXPECT_EQ(*items, list(item(GetParam().expected)));
  }
}

// gtest numbers the tests by row, counting from 0. The number at the end of a failed test's name
// is therefore an index into the table.
INSTANTIATE_TEST_SUITE_P(Table, FormatItemComponents, ::testing::ValuesIn(kComponentCases));

// A description that must be refused and the full text of its message. It is compared as a whole,
// not searched for a part.
struct ErrorCase {
  std::string input;
  std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << printable(c.input) << '"'; }

const std::string kComponent = "invalid component";
const std::string kKey = "invalid modifier key";
const std::string kValue = "invalid modifier value";
// In the table this comes from `ignore` without a `count`, a component that has no default to fall
// back on.
const std::string kMissing = "missing required modifier";

// The rows fix the order of the checks: the component name first, then the modifiers from left to
// right, and required modifiers last. So `[day padding:zero bogus:1 padding:x]` reports the key
// and never gets to the bad value. A later good value does not repair an earlier bad one, and in
// `[ignore count:5 count:0]` the bad repeat fails although a valid count came before. The upper
// bound of `count` is 65535, so 65536 is refused, as are a second sign and an underscore.
const std::vector<ErrorCase> kErrorCases = {
    // Names
    {"[week]", kComponent},
    {"[hours]", kComponent},
    {"[da]", kComponent},
    {"[dayy]", kComponent},
    {"[week-number]", kComponent},
    {"[unixtimestamp]", kComponent},
    {"[d\xC3\xA1y]", kComponent},
    // The modifiers of an unknown component are not looked at.
    {"[bogus padding:bogus]", kComponent},
    // Keys belong to their components.
    {"[day bogus:1]", kKey},
    {"[day padding:zero bogus:1 padding:x]", kKey},
    {"[end padding:zero]", kKey},
    {"[end x:y]", kKey},
    {"[hour base:12]", kKey},
    {"[year case:upper]", kKey},
    {"[period padding:zero]", kKey},
    {"[month sign:mandatory]", kKey},
    {"[weekday padding:zero]", kKey},
    {"[subsecond padding:zero]", kKey},
    {"[unix_timestamp padding:zero]", kKey},
    {"[offset_minute sign:mandatory]", kKey},
    {"[minute repr:12]", kKey},
    {"[day paddin:zero]", kKey},
    {"[day padding_:zero]", kKey},
    // Every key refuses a value outside its list.
    {"[day padding:bogus padding:zero]", kValue},
    {"[day padding:zeros]", kValue},
    {"[hour padding:x]", kValue},
    {"[hour repr:full]", kValue},
    {"[hour repr:12h]", kValue},
    {"[minute padding:x]", kValue},
    {"[month padding:x]", kValue},
    {"[month repr:numeric]", kValue},
    {"[month case_sensitive:yes]", kValue},
    {"[offset_hour sign:x]", kValue},
    {"[offset_hour padding:x]", kValue},
    {"[offset_minute padding:x]", kValue},
    {"[offset_second padding:x]", kValue},
    {"[ordinal padding:x]", kValue},
    {"[period case:up]", kValue},
    {"[period case_sensitive:1]", kValue},
    {"[second padding:x]", kValue},
    {"[subsecond digits:10]", kValue},
    {"[subsecond digits:0]", kValue},
    {"[subsecond digits:1++]", kValue},
    {"[subsecond digits:+]", kValue},
    {"[unix_timestamp precision:minute]", kValue},
    {"[unix_timestamp sign:x]", kValue},
    {"[weekday repr:tuesday]", kValue},
    {"[weekday one_indexed:x]", kValue},
    {"[weekday case_sensitive:x]", kValue},
    {"[week_number padding:x]", kValue},
    {"[week_number repr:x]", kValue},
    {"[year padding:x]", kValue},
    {"[year repr:last-two]", kValue},
    {"[year base:iso]", kValue},
    {"[year sign:x]", kValue},
    // count
    {"[ignore count:0]", kValue},
    {"[ignore count:000]", kValue},
    {"[ignore count:-1]", kValue},
    {"[ignore count:+]", kValue},
    {"[ignore count:++1]", kValue},
    {"[ignore count:65536]", kValue},
    {"[ignore count:99999999999999999999999]", kValue},
    {"[ignore count:1x]", kValue},
    {"[ignore count:1_000]", kValue},
    {"[ignore count:\xFF]", kValue},
    {"[ignore count:5 count:0]", kValue},
    // The required count, only once every modifier was accepted.
    {"[ignore]", kMissing},
    {"[IGNORE]", kMissing},
    {"[ignore foo:1]", kKey},
    {"[ignore count:5 bogus:1]", kKey},
    {"[ignore count:x]", kValue},
    // The first failure in source order ends the description.
    {"[day padding:x][bogus]", kValue},
    {"[bogus][day padding:x]", kComponent},
    {"[first [a] [[bogus]] [[day padding:x]]]", kComponent},
    {"[first [[day bogus:1]] [bogus]]", kKey},
    {"[optional [[day padding:x]]][bogus]", kValue},
};

class FormatItemErrors : public ::testing::TestWithParam<ErrorCase> {};

// Checks the error as the macro would report it. Both ends carry the span of the literal, so the
// position inside the description no longer shows here; the test of recorded bytes below covers
// that part.
TEST_P(FormatItemErrors, AreOneMessageOnTheWholeLiteral) {
  // In version 1 a `[[` opens no nested component: only version 2 here.
  auto items = compile(GetParam().input, V2);
  // Leaves the test when the description was accepted, because there would be no error to read in
  // the lines that follow.
  ASSERT_FALSE(items);
  const kairon_macros::Error& error = items.error();
  EXPECT_EQ(error.kind(), kairon_macros::Error::Kind::Message);
  EXPECT_EQ(error.to_string(), GetParam().message);
  EXPECT_EQ(error.span_start(), kLiteralSpan);
  EXPECT_EQ(error.span_end(), kLiteralSpan);
}

// The prefix `Table` may be used again here because it only has to be unique within one test
// suite.
INSTANTIATE_TEST_SUITE_P(Table, FormatItemErrors, ::testing::ValuesIn(kErrorCases));

// The bytes each validation error concerns: the name, the key or the value.
TEST(FormatItemErrors, RecordTheBytesTheyConcern) {
  // `first` and `last` are byte offsets into the description, counted from 0, and both are
  // included in the range.
  struct Case {
    std::string_view input;
    std::string_view message;
    std::uint32_t first;
    std::uint32_t last;
  };
  // In `[day padding:zero bogus:1]` the bracket is byte 0, `day` is 1 to 3, `padding:zero` is 5 to
  // 16, and the key `bogus` is 18 to 22. A missing modifier has no bytes of its own, so the error
  // takes the component name: `ignore` at 1 to 6. The last row shows that offsets inside nested
  // brackets still count from the start of the description.
  const Case cases[] = {
      {"ab[ bogus]", "invalid component", 4, 8},
      {"[day padding:zero bogus:1]", "invalid modifier key", 18, 22},
      {"[day padding:zero padding:x]", "invalid modifier value", 26, 26},
      {"[ignore count:0]", "invalid modifier value", 14, 14},
      {"[ignore]", "missing required modifier", 1, 6},
      {"[optional [[day repr:x]]]", "invalid modifier key", 16, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // The stages are connected by hand because `parse_with_version` returns the macro error, which
    // keeps only the span of the literal. Here the error of the description itself is needed, with
    // its byte range.
    auto lexed = fd::lexer::lex(V2, c.input, kLiteralSpan);
    auto ast_items = fd::ast::parse(lexed);
    auto items = fd::format_item::parse(ast_items);
    std::optional<fd::DescriptionError> error;
    // `next` gives an empty result at the end of the items; otherwise it holds either an item or
    // an error. Both levels have to be tested, and the loop stops at the first error.
    while (auto item = items.next()) {
      if (!*item) {
        error = std::move(*item).error();
        break;
      }
    }
    // Fails the case if the items ran out without an error, before `error` is dereferenced.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), c.message);
    // `to` builds a range whose end is the last byte itself, not the one after it, so a one-byte
    // value such as `x` at 26 has equal ends.
    EXPECT_EQ(error->span(),
              (fd::Location{c.first, kLiteralSpan}.to(fd::Location{c.last, kLiteralSpan})))
        << error->span().start.byte << "-" << error->span().end.byte;
  }
}

// A nested list with exactly one item is stored as that item, with no compound around it. The
// tests after this one cover lists of other lengths.
TEST(FormatItemLists, AnOptionalOfOneItemHoldsThatItem) {
  auto items = compile("[optional [[day]]]", V2);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::optional(item(m::Day{P::Zero}))));
}

// `a[day]` is a literal followed by a component. An optional holds a single item, so the two are
// joined in a compound that keeps their order.
TEST(FormatItemLists, AnOptionalOfTwoItemsHoldsACompound) {
  auto items = compile("[optional [a[day]]]", V2);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::optional(
                        OwnedFormatItem::compound(list(literal("a"), item(m::Day{P::Zero}))))));
}

// No items also means a compound, here an empty one, so that the optional still has something to
// hold. The input has no `[[` and can run in version 1.
TEST(FormatItemLists, AnEmptyOptionalHoldsAnEmptyCompound) {
  auto items = compile("[optional []]", V1);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::optional(OwnedFormatItem::compound({}))));
}

// Each alternative is reduced separately: `[a]` becomes the literal, `[[day]]` the component, `[]`
// an empty compound and `[b[end]]` a compound of two. Version 2 is needed because in version 1 the
// `[[` would not open a nested component.
TEST(FormatItemLists, FirstAppliesTheListRuleToEachAlternative) {
  auto items = compile("[first [a] [[day]] [] [b[end]]]", V2);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::first(
                        list(literal("a"), item(m::Day{P::Zero}), OwnedFormatItem::compound({}),
                             OwnedFormatItem::compound(list(literal("b"), item(m::End{})))))));
}

// Having no alternatives differs from having an empty one. Here the list itself is empty, while an
// alternative written `[]` would add an empty compound to it.
TEST(FormatItemLists, AFirstWithoutAlternativesIsEmpty) {
  auto items = compile("[first ]", V1);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::first({})));
}

// The outer optional has one item, the inner optional, and that one has the literal `x`. The two
// levels are not folded into one, and no compound appears between them.
TEST(FormatItemLists, NestedSectionsKeepTheirShape) {
  auto items = compile("[optional [[optional [x]]]]", V2);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items, list(OwnedFormatItem::optional(OwnedFormatItem::optional(literal("x")))));
}

// Each token of the lexer stays a separate literal. In version 1 `a[[b` gives `a`, `[` and `b`;
// joining neighbours into `a[b` would fail this test.
TEST(FormatItemLiterals, AreCopiedAndNeverMerged) {
  auto v1 = compile("a[[b", V1);
  ASSERT_TRUE(v1);
  EXPECT_EQ(*v1, list(literal("a"), literal("["), literal("b")));

  // After C++ escaping the description is `a\[b\\`. Its two escapes give `[` and `\` as literals
  // of their own.
  auto v2 = compile("a\\[b\\\\", V2);
  ASSERT_TRUE(v2);
  EXPECT_EQ(*v2, list(literal("a"), literal("["), literal("b"), literal("\\")));

  // Bytes that are not UTF-8 stay as they are.
  auto bytes = compile("\xFF\xFE[day]\x80", V2);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, list(literal("\xFF\xFE"), item(m::Day{P::Zero}), literal("\x80")));
}

// An empty description is a success with an empty list, not an error.
TEST(FormatItemLiterals, EmptyDescriptionHasNoItems) {
  auto items = compile("", V2);
  ASSERT_TRUE(items);
  EXPECT_TRUE(items->empty());
}

// Each text would expose a switch to version 2. `\x` is plain text in version 1 but a bad escape
// in version 2, and `[optional [[year]]]` is valid in version 2 only.
TEST(FormatItemPipeline, NoVersionIsVersion1) {
  for (const std::string_view text : {"a[[b", "\\x", "[optional [[year]]]"}) {
    auto none = fd::parse_with_version(std::nullopt, text, kLiteralSpan);
    auto v1 = compile(text, V1);
    // Both runs must agree on success or failure before the lists or the messages are compared, as
    // only one of the two exists.
    ASSERT_EQ(none.has_value(), v1.has_value()) << text;
    if (none) {
      EXPECT_EQ(*none, *v1);
    } else {
      EXPECT_EQ(none.error().to_string(), v1.error().to_string());
    }
  }
}

TEST(FormatItemPipeline, TheFirstErrorInPipelineOrderIsReported) {
  // Validation fails on the first item before the second is even lexed.
  auto items = compile("[bogus]\\x", V2);
  ASSERT_FALSE(items);
  // With all the lexing done first, the bad escape `\x` would be reported here instead.
  EXPECT_EQ(items.error().to_string(), "invalid component");

  // A parse error in the first item comes before a validation error later.
  auto parse_first = compile("[day[bogus]", V2);
  // The first item is never closed, so parsing fails and the name `bogus` does not reach
  // validation.
  ASSERT_FALSE(parse_first);
  EXPECT_EQ(parse_first.error().to_string(), "unclosed bracket");

  // A valid item first, then the lexer's error.
  auto lexer_second = compile("[day]\\x[bogus]", V2);
  // `[day]` passes every stage, yet the call as a whole fails and its item is not returned. The
  // bad escape comes before `[bogus]`, so that name is never checked.
  ASSERT_FALSE(lexer_second);
  EXPECT_EQ(lexer_second.error().to_string(), "invalid escape sequence");
}

// The cast makes a value that is neither of the two versions. This counts as a mistake of the
// caller, not of the description, so it is thrown as an `InternalError` and not returned like the
// errors above.
TEST(FormatItemInvariants, OnlyTheTwoVersionsHaveAPipeline) {
  try {
    (void)fd::parse_with_version(static_cast<FormatDescriptionVersion>(3), "[year]", kLiteralSpan);
    // Reached only if nothing was thrown; without it a call that returned normally would let the
    // test pass.
    FAIL() << "compiled a description of version 3";
  } catch (const kairon_macros::InternalError& error) {
    EXPECT_EQ(error.message(), "assertion failed: version!(1..=2)");
  }
}

}  // namespace
