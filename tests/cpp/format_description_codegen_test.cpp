//===- format_description_codegen_test.cpp - Format items written as code -===//
//
// The item model written as tokens: every modifier record and enum
// value, every component, and every item case including nesting. Each case
// is checked twice: as printed text, and as tokens, for the conventions the
// printed text cannot show (mixed-site identifiers, default spans on
// everything else, `::` as a joint `:` then an alone `:`, every other mark
// alone, unsuffixed integer literals of the right kind).
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "adt/internal_error.hpp"
#include "core_extra/format_description/item_model/modifier.hpp"
#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/item_model/owned_format_item.hpp"
#include "host/token.hpp"
#include "test_support.hpp"
#include "text_host.hpp"
#include "to_tokens.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::NonZeroU16;
using kairon_macros::format_description::item_model::OwnedFormatItem;
using kairon_macros::format_description::item_model::component::Component;
using kairon_macros::format_description::item_model::component::record_tree;
namespace modifier = kairon_macros::format_description::item_model::modifier;

// Printed path prefixes, in the host's spacing (`::` glued, a space after).
const std::string kMod = ":: kairon :: format_description :: modifier :: ";
const std::string kComp = ":: kairon :: format_description :: Component :: ";
const std::string kItem = ":: kairon :: format_description :: BorrowedFormatItem :: ";

// Gives the full path, so pad("Zero") is ":: kairon :: format_description :: modifier :: Padding
// :: Zero". Only the `padding` field uses it; other enum fields spell out kMod and their own enum
// name.
std::string pad(const std::string& variant) { return kMod + "Padding :: " + variant; }

// The record form as printed, from its name and `field = value` pairs.
std::string record_text(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
  // The text must match the printer character for character, including `default ()` with no space
  // inside the parentheses. With no fields the loop adds nothing and the result is "{ let mut
  // value = ... :: default () ; value }".
  std::string out = "{ let mut value = " + kMod + name + " :: default () ;";
  // The fields are a vector of pairs and not a map because their order is part of what is
  // compared. A pair {"is_uppercase", "false"} adds " value . is_uppercase = false ;".
  for (const auto& [field, value] : fields) out += " value . " + field + " = " + value + " ;";
  return out + " value }";
}

// Every convention of generated code, over a whole stream and its groups.
// Reports each violation with a short description of the token.
void expect_conventions(const TokenStream& output) {
  // A failed ASSERT returns from this call only. When that happens inside a nested group, the
  // caller goes on with the trees after the group, so one bad group does not hide problems
  // elsewhere.
  const Vec<TokenTree> stream = trees(output);
  // Walks by index because the rules for `:` look at the neighbours: up to two trees ahead for a
  // `::`, one tree back for a lone `:`.
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const TokenTree& tree = stream[i];
    if (const auto* ident = tree.as_ident()) {
      EXPECT_EQ(ident->span(), Span::mixed_site()) << "identifier " << ident->text();
    } else if (const auto* punct = tree.as_punct()) {
      EXPECT_EQ(punct->span(), Span::host_default()) << "mark " << punct->as_char();
      // The apostrophe has to be tested before the general joint case, which accepts nothing but
      // `:`. The index does not move past the name here, so the next round checks that name's span
      // like any other identifier's.
      if (punct->spacing() == Spacing::Joint && punct->as_char() == '\'') {
        // A lifetime: the apostrophe glued to its name.
        ASSERT_LT(i + 1, stream.size());
        EXPECT_NE(stream[i + 1].as_ident(), nullptr) << "apostrophe not followed by a name";
      } else if (punct->spacing() == Spacing::Joint) {
        // Otherwise the only joint mark is the first `:` of a `::`.
        ASSERT_EQ(punct->as_char(), ':') << "joint mark at " << i;
        ASSERT_LT(i + 1, stream.size()) << "joint `:` ends its stream";
        const auto* next = stream[i + 1].as_punct();
        ASSERT_NE(next, nullptr) << "joint `:` not followed by a mark";
        EXPECT_EQ(next->as_char(), ':');
        EXPECT_EQ(next->spacing(), Spacing::Alone);
        // A `::` always leads to a name.
        ASSERT_LT(i + 2, stream.size());
        EXPECT_NE(stream[i + 2].as_ident(), nullptr) << "`::` not followed by a name";
        // Steps over the second `:` of the pair. That mark is alone, so the next round would
        // otherwise take it for a lone `:` and fail, since the tree before it is a mark and
        // neither a literal nor a name.
        ++i;
      } else if (punct->as_char() == ':') {
        // A lone `:` follows the field name `0`, or the constant's name.
        ASSERT_GT(i, 0u);
        // The check on `i` just above keeps `i - 1` from wrapping around when a `:` opens its
        // stream. A literal here is the field name of an item's `{ 0 : ... }`; a name is accepted
        // only if it is the emitted constant's.
        const auto* before = stream[i - 1].as_literal();
        if (before == nullptr) {
          ASSERT_NE(stream[i - 1].as_ident(), nullptr) << "a lone `:` after neither `0` nor a name";
          EXPECT_EQ(stream[i - 1].as_ident()->text(), "DESCRIPTION");
        } else {
          EXPECT_EQ(before->kind(), LiteralKind::UsizeUnsuffixed);
        }
      }
    } else if (const auto* literal = tree.as_literal()) {
      EXPECT_EQ(literal->span(), Span::host_default()) << kairon_text_host::print(*literal);
      EXPECT_NE(literal->kind(), LiteralKind::Source) << kairon_text_host::print(*literal);
    } else if (const auto* group = tree.as_group()) {
      EXPECT_EQ(group->span(), Span::host_default());
      EXPECT_NE(group->delimiter(), Delimiter::None);
      EXPECT_TRUE(group->host_text().empty());
      // The group's stream is checked with its own index starting at 0. Neighbours are therefore
      // looked up inside one group only, and a `::` split across a group's edge would fail.
      expect_conventions(group->stream());
    }
  }
}

// Takes the tree by value and gives it up to the stream. A caller that needs the tree, or a
// pointer into it, has to finish with it first or pass a copy.
std::string printed(TokenTree tree) { return kairon_text_host::print(stream_of(std::move(tree))); }

// The type of `value` selects the append_to overload, so one helper serves enum values, components
// and items. The argument is taken by value: passing an lvalue works on a copy, while std::move
// hands the caller's object over.
template <class T>
TokenStream stream_of(T value) {
  TokenStream stream;
  append_to(std::move(value), stream);
  return stream;
}

// --- Enum values -------------------------------------------------------------

TEST(ModifierEnumCodegen, EveryVariantIsItsPath) {
  // Keeps the finished stream and not the enum value, since the values have different types and
  // could not share one vector.
  struct Case {
    TokenStream stream;
    std::string enum_name;
    std::string variant;
  };
  std::vector<Case> cases;
  // A generic lambda, so that each enum type picks its own append_to when the lambda is
  // instantiated. The names are passed as text because nothing here can derive them from the
  // value.
  auto add = [&](auto value, std::string enum_name, std::string variant) {
    cases.push_back({stream_of(value), std::move(enum_name), std::move(variant)});
  };
  add(modifier::Padding::Space, "Padding", "Space");
  add(modifier::Padding::Zero, "Padding", "Zero");
  add(modifier::Padding::None, "Padding", "None");
  add(modifier::MonthRepr::Numerical, "MonthRepr", "Numerical");
  add(modifier::MonthRepr::Long, "MonthRepr", "Long");
  add(modifier::MonthRepr::Short, "MonthRepr", "Short");
  add(modifier::WeekdayRepr::Short, "WeekdayRepr", "Short");
  add(modifier::WeekdayRepr::Long, "WeekdayRepr", "Long");
  add(modifier::WeekdayRepr::Sunday, "WeekdayRepr", "Sunday");
  add(modifier::WeekdayRepr::Monday, "WeekdayRepr", "Monday");
  add(modifier::WeekNumberRepr::Iso, "WeekNumberRepr", "Iso");
  add(modifier::WeekNumberRepr::Sunday, "WeekNumberRepr", "Sunday");
  add(modifier::WeekNumberRepr::Monday, "WeekNumberRepr", "Monday");
  add(modifier::YearRepr::Full, "YearRepr", "Full");
  add(modifier::YearRepr::Century, "YearRepr", "Century");
  add(modifier::YearRepr::LastTwo, "YearRepr", "LastTwo");
  // Position in this array is the enumerator's numeric value: 0 is "One" and 9 is "OneOrMore". The
  // table and the loop bound depend on SubsecondDigits being numbered from 0 in this order.
  const char* digits[] = {"One", "Two",   "Three", "Four", "Five",
                          "Six", "Seven", "Eight", "Nine", "OneOrMore"};
  for (int i = 0; i < 10; ++i) {
    add(static_cast<modifier::SubsecondDigits>(i), "SubsecondDigits", digits[i]);
  }
  add(modifier::UnixTimestampPrecision::Second, "UnixTimestampPrecision", "Second");
  add(modifier::UnixTimestampPrecision::Millisecond, "UnixTimestampPrecision", "Millisecond");
  add(modifier::UnixTimestampPrecision::Microsecond, "UnixTimestampPrecision", "Microsecond");
  add(modifier::UnixTimestampPrecision::Nanosecond, "UnixTimestampPrecision", "Nanosecond");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.enum_name + "::" + c.variant);
    EXPECT_EQ(kairon_text_host::print(c.stream), kMod + c.enum_name + " :: " + c.variant);
    // No group around the path: five `::` and five names, nothing else.
    ASSERT_EQ(c.stream.size(), 15u);
    // A `::` is two trees, so each `:: name` step takes three. The five names sit at 2, 5, 8, 11
    // and 14, and the last of them is the variant.
    EXPECT_EQ(trees(c.stream)[14].as_ident()->text(), c.variant);
    expect_conventions(c.stream);
  }
}

// A value outside the enum can only come from a cast, and writing it has to stop with an
// InternalError and not yield some path.
TEST(ModifierEnumCodegen, OutOfRangeValueIsAnInternalError) {
  TokenStream stream;
  try {
    append_to(static_cast<modifier::Padding>(7), stream);
    // Reached only when append_to returns normally. FAIL does not throw by itself, so the handler
    // below cannot mistake it for the expected error.
    FAIL() << "no internal error";
  } catch (const kairon_macros::InternalError& error) {
    // The whole message is compared, with "internal error:" in it twice: once at the front and
    // once inside the text of the unreachable report.
    EXPECT_EQ(error.message(),
              "internal error: entered unreachable code: internal error: modifier enum out of "
              "range");
  }
}

// --- Records -----------------------------------------------------------------

TEST(ModifierRecordCodegen, EveryRecordWritesEveryFieldInOrder) {
  // Holds the tree itself and not its text, because the loop below checks the delimiter and the
  // token conventions before it prints.
  struct Case {
    TokenTree tree;
    std::string expected;
  };
  std::vector<Case> cases;
  auto add = [&](auto record, std::string expected) {
    // record_tree works on a Component, so each record is wrapped in one first. That lets this
    // single lambda take every record type.
    cases.push_back({record_tree(Component(record)), std::move(expected)});
  };
  // Defaults are written all the same.
  add(modifier::Day{}, record_text("Day", {{"padding", pad("Zero")}}));
  // Differs from the row above in one field. Together the two rows show that the padding written
  // is the record's own value, with Zero as Day's default.
  add(modifier::Day{.padding = modifier::Padding::Space},
      record_text("Day", {{"padding", pad("Space")}}));
  // Designated initializers must follow the order in which the struct declares its fields. In
  // these rows the initializer and the expected pairs run in the same order, so reordering a
  // struct's fields means revisiting both.
  add(modifier::Month{.padding = modifier::Padding::None,
                      .repr = modifier::MonthRepr::Short,
                      .case_sensitive = false},
      record_text("Month", {{"padding", pad("None")},
                            {"repr", kMod + "MonthRepr :: Short"},
                            {"case_sensitive", "false"}}));
  add(modifier::Ordinal{.padding = modifier::Padding::None},
      record_text("Ordinal", {{"padding", pad("None")}}));
  add(
      modifier::Weekday{
          .repr = modifier::WeekdayRepr::Monday, .one_indexed = false, .case_sensitive = false},
      record_text("Weekday", {{"repr", kMod + "WeekdayRepr :: Monday"},
                              {"one_indexed", "false"},
                              {"case_sensitive", "false"}}));
  add(modifier::WeekNumber{.padding = modifier::Padding::Space,
                           .repr = modifier::WeekNumberRepr::Sunday},
      record_text("WeekNumber",
                  {{"padding", pad("Space")}, {"repr", kMod + "WeekNumberRepr :: Sunday"}}));
  add(modifier::Year{.padding = modifier::Padding::None,
                     .repr = modifier::YearRepr::LastTwo,
                     .iso_week_based = true,
                     .sign_is_mandatory = true},
      record_text("Year", {{"padding", pad("None")},
                           {"repr", kMod + "YearRepr :: LastTwo"},
                           {"iso_week_based", "true"},
                           {"sign_is_mandatory", "true"}}));
  add(modifier::Hour{.padding = modifier::Padding::Zero, .is_12_hour_clock = true},
      record_text("Hour", {{"padding", pad("Zero")}, {"is_12_hour_clock", "true"}}));
  add(modifier::Minute{.padding = modifier::Padding::Space},
      record_text("Minute", {{"padding", pad("Space")}}));
  add(modifier::Period{.is_uppercase = false, .case_sensitive = false},
      record_text("Period", {{"is_uppercase", "false"}, {"case_sensitive", "false"}}));
  add(modifier::Second{.padding = modifier::Padding::None},
      record_text("Second", {{"padding", pad("None")}}));
  add(modifier::Subsecond{.digits = modifier::SubsecondDigits::Nine},
      record_text("Subsecond", {{"digits", kMod + "SubsecondDigits :: Nine"}}));
  // Pins the default as well: a Subsecond left alone writes OneOrMore, not the first enumerator.
  add(modifier::Subsecond{},
      record_text("Subsecond", {{"digits", kMod + "SubsecondDigits :: OneOrMore"}}));
  // `sign_is_mandatory` before `padding`.
  add(modifier::OffsetHour{.sign_is_mandatory = true, .padding = modifier::Padding::Space},
      record_text("OffsetHour", {{"sign_is_mandatory", "true"}, {"padding", pad("Space")}}));
  add(modifier::OffsetMinute{.padding = modifier::Padding::None},
      record_text("OffsetMinute", {{"padding", pad("None")}}));
  add(modifier::OffsetSecond{.padding = modifier::Padding::Space},
      record_text("OffsetSecond", {{"padding", pad("Space")}}));
  add(modifier::UnixTimestamp{.precision = modifier::UnixTimestampPrecision::Microsecond,
                              .sign_is_mandatory = true},
      record_text("UnixTimestamp", {{"precision", kMod + "UnixTimestampPrecision :: Microsecond"},
                                    {"sign_is_mandatory", "true"}}));
  // Only the `let` statement and the final `value`.
  add(modifier::End{}, record_text("End", {}));

  // Not const, because the last step of each round moves the tree out of its case.
  for (Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const Group* group = c.tree.as_group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->delimiter(), Delimiter::Brace);
    // Passes a copy, because `group` points into c.tree and the tree is still to be printed. The
    // move has to stay the last use.
    expect_conventions(stream_of(c.tree));
    EXPECT_EQ(printed(std::move(c.tree)), c.expected);
  }
}

// The printed text of a bool is the same whether it is an identifier or some kind of literal, so
// the difference is checked on the trees.
TEST(ModifierRecordCodegen, DefaultCallIsAnEmptyParenGroupAndBoolsAreIdentifiers) {
  TokenTree tree =
      record_tree(Component(modifier::Period{.is_uppercase = true, .case_sensitive = false}));
  const Vec<TokenTree> body = trees(tree.as_group()->stream());
  // let mut value = :: kairon :: format_description :: modifier :: Period :: default ( ) ;
  ASSERT_GE(body.size(), 26u);
  // Index 19 comes from four trees for `let mut value =` (0 to 3) and fifteen for the five `::
  // name` steps (4 to 18). The call's parentheses follow, then `;` at 20.
  const Group* call = body[19].as_group();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->delimiter(), Delimiter::Parenthesis);
  EXPECT_TRUE(call->stream().empty());
  EXPECT_EQ(body[20].as_punct()->as_char(), ';');
  // value . is_uppercase = true ;
  EXPECT_EQ(body[23].as_ident()->text(), "is_uppercase");
  // The first assignment starts at 21: `value` 21, `.` 22, the field name 23, `=` 24 and its value
  // 25. That is why the size check above asks for at least 26 trees.
  const auto* value = body[25].as_ident();
  ASSERT_NE(value, nullptr) << "a bool is an identifier, not a literal";
  EXPECT_EQ(value->text(), "true");
  // The last tree is the bare name with no `;` after it, which makes the record the value of the
  // whole block.
  EXPECT_EQ(body[body.size() - 1].as_ident()->text(), "value");
}

TEST(ModifierRecordCodegen, IgnoreIsACallOfCountHoldingOneTree) {
  // The two ends of the non-zero 16-bit range. Zero must not be added here: new_unchecked leaves
  // that rule to its caller.
  for (std::uint16_t count : {std::uint16_t{1}, std::uint16_t{65535}}) {
    SCOPED_TRACE(count);
    TokenTree tree = record_tree(Component(modifier::Ignore{NonZeroU16::new_unchecked(count)}));
    expect_conventions(stream_of(tree));
    const Vec<TokenTree> body = trees(tree.as_group()->stream());
    // :: kairon :: format_description :: modifier :: Ignore :: count ( N ): no `let`.
    ASSERT_EQ(body.size(), 16u);
    EXPECT_EQ(body[0].as_punct()->as_char(), ':');
    // Five `:: name` steps make fifteen trees, so the last name is at 14 and the argument group at
    // 15, sixteen in all.
    EXPECT_EQ(body[14].as_ident()->text(), "count");
    const Group* args = body[15].as_group();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->delimiter(), Delimiter::Parenthesis);
    ASSERT_EQ(args->stream().size(), 1u);
    // N is the non-zero form, whose literal is a u16.
    const Vec<TokenTree> argument = trees(args->stream());
    // The single argument is a block, `{ unsafe { ... } }`. The steps below open it one group at a
    // time to reach the number inside.
    const Group* n = argument[0].as_group();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->delimiter(), Delimiter::Brace);
    const Vec<TokenTree> block = trees(n->stream());
    // `block[0]` is the word `unsafe` and `block[1]` its braces. Inside them is the path to
    // new_unchecked, whose argument group comes last, so it is taken from the end without counting
    // the path.
    const Vec<TokenTree> new_unchecked = trees(block[1].as_group()->stream());
    const Vec<TokenTree> call = trees(new_unchecked[new_unchecked.size() - 1].as_group()->stream());
    const auto* literal = call[0].as_literal();
    ASSERT_NE(literal, nullptr);
    // The printed number is bare digits for any unsuffixed kind, so only the literal itself can
    // show that it was made as a u16.
    EXPECT_EQ(literal->kind(), LiteralKind::U16Unsuffixed);
    EXPECT_EQ(literal->integer(), count);
    // Even without a `let`, the call sits in braces of its own, so this record is one brace group
    // like the others.
    EXPECT_EQ(printed(std::move(tree)),
              "{ " + kMod + "Ignore :: count ({ unsafe { :: core :: num :: NonZeroU16 :: " +
                  "new_unchecked (" + std::to_string(count) + ") } }) }");
  }
}

// --- Components --------------------------------------------------------------

TEST(ComponentCodegen, EveryCaseIsItsPathAroundTheRecordTree) {
  // Ignore is built from a count, unlike the other records in the table, which can all start from
  // their defaults.
  NonZeroU16 three = NonZeroU16::new_unchecked(3);
  std::vector<std::pair<Component, std::string>> cases = {
      {modifier::Day{}, "Day"},
      {modifier::Month{.repr = modifier::MonthRepr::Long}, "Month"},
      {modifier::Ordinal{}, "Ordinal"},
      {modifier::Weekday{.repr = modifier::WeekdayRepr::Sunday}, "Weekday"},
      {modifier::WeekNumber{}, "WeekNumber"},
      {modifier::Year{.repr = modifier::YearRepr::Century}, "Year"},
      {modifier::Hour{}, "Hour"},
      {modifier::Minute{}, "Minute"},
      {modifier::Period{}, "Period"},
      {modifier::Second{}, "Second"},
      {modifier::Subsecond{.digits = modifier::SubsecondDigits::Three}, "Subsecond"},
      {modifier::OffsetHour{}, "OffsetHour"},
      {modifier::OffsetMinute{}, "OffsetMinute"},
      {modifier::OffsetSecond{}, "OffsetSecond"},
      {modifier::Ignore{three}, "Ignore"},
      {modifier::UnixTimestamp{}, "UnixTimestamp"},
      {modifier::End{}, "End"},
  };
  // Guards the table itself: a row lost in an edit fails here. A new component needs a row and a
  // new count.
  ASSERT_EQ(cases.size(), 17u);
  for (auto& [component, name] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(component.name(), name);
    // The record's own tree, for comparison.
    std::string record = printed(record_tree(component));
    // Passes a copy of the component. The expected text below uses the record printed on its own,
    // so this test covers only the path and the parentheses; what a record contains is checked by
    // the record tests.
    TokenStream stream = stream_of(component);
    expect_conventions(stream);
    EXPECT_EQ(kairon_text_host::print(stream), kComp + name + " (" + record + ")");
    // `::` kairon `::` format_description `::` Component `::` Name (record):
    // the parentheses are there for every case, `End` included, and hold
    // exactly the record's one tree.
    ASSERT_EQ(stream.size(), 13u);
    const Vec<TokenTree> all = trees(stream);
    EXPECT_EQ(all[11].as_ident()->text(), name);
    const Group* args = all[12].as_group();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->delimiter(), Delimiter::Parenthesis);
    ASSERT_EQ(args->stream().size(), 1u);
    EXPECT_EQ(trees(args->stream())[0].as_group()->delimiter(), Delimiter::Brace);
  }
}

// --- Items -------------------------------------------------------------------

std::string day_text() {
  // Must describe the same item as day() below. Both stand for a Day with default fields, so a
  // change to that default has to be made here as well.
  return kComp + "Day (" + record_text("Day", {{"padding", pad("Zero")}}) + ")";
}

OwnedFormatItem day() { return OwnedFormatItem::component(modifier::Day{}); }

// Compares whole printed items. The spacing in the expected text follows the printer: a comma
// between two elements reads " , ", while the one after the last element reads " ,]", and an empty
// list is "[]" with no comma.
TEST(FormatItemCodegen, EveryCaseAsPrinted) {
  struct Case {
    const char* name;
    OwnedFormatItem item;
    std::string expected;
  };
  std::vector<Case> cases;
  cases.push_back({"literal", literal("a"), kItem + "Literal { 0 : b\"a\" }"});
  cases.push_back({"component", day(), kItem + "Component { 0 : " + day_text() + " }"});
  cases.push_back(
      {"empty compound", OwnedFormatItem::compound({}), kItem + "Compound { 0 : & [] }"});
  cases.push_back({"empty first", OwnedFormatItem::first({}), kItem + "First { 0 : & [] }"});
  // Adjacent literals stay two items; the last element has its comma too.
  cases.push_back({"compound", OwnedFormatItem::compound(list(literal("a"), literal("b"), day())),
                   kItem + "Compound { 0 : & [" + kItem + "Literal { 0 : b\"a\" } , " + kItem +
                       "Literal { 0 : b\"b\" } , " + kItem + "Component { 0 : " + day_text() +
                       " } ,] }"});
  cases.push_back({"first", OwnedFormatItem::first(list(day(), literal("x"))),
                   kItem + "First { 0 : & [" + kItem + "Component { 0 : " + day_text() + " } , " +
                       kItem + "Literal { 0 : b\"x\" } ,] }"});
  // An optional has no brackets and no comma: the `&` stands directly before the inner item.
  cases.push_back({"optional", OwnedFormatItem::optional(literal("b")),
                   kItem + "Optional { 0 : & " + kItem + "Literal { 0 : b\"b\" } }"});
  cases.push_back(
      {"optional in optional",
       OwnedFormatItem::optional(OwnedFormatItem::optional(OwnedFormatItem::compound({}))),
       kItem + "Optional { 0 : & " + kItem + "Optional { 0 : & " + kItem +
           "Compound { 0 : & [] } } }"});
  // Lists inside lists: every level writes its own trailing comma, so the inner compound ends in "
  // ,]" before the outer list's comma follows.
  cases.push_back({"first of compounds",
                   OwnedFormatItem::first(list(OwnedFormatItem::compound(list(literal("-"), day())),
                                               OwnedFormatItem::optional(day()))),
                   kItem + "First { 0 : & [" + kItem + "Compound { 0 : & [" + kItem +
                       "Literal { 0 : b\"-\" } , " + kItem + "Component { 0 : " + day_text() +
                       " } ,] } , " + kItem + "Optional { 0 : & " + kItem +
                       "Component { 0 : " + day_text() + " } } ,] }"});

  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the item up to the writer, which is why the loop variable is not const. Only the name
    // and the expected text are used after this.
    TokenStream stream = stream_of(std::move(c.item));
    expect_conventions(stream);
    EXPECT_EQ(kairon_text_host::print(stream), c.expected);
  }
}

TEST(FormatItemCodegen, FieldGroupIsZeroColonThenTheField) {
  TokenStream stream = stream_of(OwnedFormatItem::optional(literal("b")));
  // :: kairon :: format_description :: BorrowedFormatItem :: Optional { ... }
  ASSERT_EQ(stream.size(), 13u);
  const Vec<TokenTree> all = trees(stream);
  EXPECT_EQ(all[11].as_ident()->text(), "Optional");
  const Group* field = all[12].as_group();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->delimiter(), Delimiter::Brace);
  const Vec<TokenTree> body = trees(field->stream());
  const auto* zero = body[0].as_literal();
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->kind(), LiteralKind::UsizeUnsuffixed);
  EXPECT_EQ(zero->integer(), 0);
  EXPECT_EQ(body[1].as_punct()->as_char(), ':');
  EXPECT_EQ(body[1].as_punct()->spacing(), Spacing::Alone);
  // `&` directly before the inner item: no bracket group, no comma.
  EXPECT_EQ(body[2].as_punct()->as_char(), '&');
  EXPECT_EQ(body[2].as_punct()->spacing(), Spacing::Alone);
  // Three trees for `0`, `:` and `&`, then the inner item's thirteen: four `:: name` steps of
  // three trees each and one field group. The inner item lies flat in this group, not wrapped in
  // another.
  ASSERT_EQ(body.size(), 3u + 13u);
  EXPECT_EQ(body[body.size() - 1].as_group()->delimiter(), Delimiter::Brace);
}

TEST(FormatItemCodegen, LiteralBytesAreOneByteStringWhateverTheyHold) {
  // Not UTF-8, control characters, quotes, a NUL, a bracket.
  const std::string cases[] = {
      std::string("\xff\xfe", 2), std::string("a\0b", 3), "\t\r\n\x7f", "\"'\\", "[", ""};
  // The first two entries are built with an explicit length. For "a\0b" that keeps all three
  // bytes, where a plain C string would stop at the NUL and leave only "a".
  for (const std::string& bytes : cases) {
    TokenStream stream = stream_of(literal(bytes));
    expect_conventions(stream);
    // Index 12 is the item's field group, after the twelve trees of its path. It holds `0`, `:`
    // and the byte string, with no `&` before it, unlike the other nesting cases.
    const Vec<TokenTree> body = trees(trees(stream)[12].as_group()->stream());
    ASSERT_EQ(body.size(), 3u);
    const auto* bytes_literal = body[2].as_literal();
    ASSERT_NE(bytes_literal, nullptr);
    EXPECT_EQ(bytes_literal->kind(), LiteralKind::ByteString);
    // Compares the raw bytes and not the printed form, so the result does not depend on how the
    // printer escapes them.
    EXPECT_EQ(bytes_literal->data(), bytes);
  }
}

// Builds an item from the inside out, then reads its tokens from the outside in, checking the size
// and shape at each level and the literal at the bottom.
TEST(FormatItemCodegen, NestingIsWrittenToItsFullDepth) {
  // As deep as the front end allows, cycling through the three nesting cases.
  constexpr int kDepth = 255;
  OwnedFormatItem item = literal("x");
  // With 255 rounds each of the three cases is used 85 times. Round 0 wraps the literal in an
  // optional, and round 254, the outermost, is a `first`.
  for (int i = 0; i < kDepth; ++i) {
    switch (i % 3) {
      case 0: item = OwnedFormatItem::optional(std::move(item)); break;
      case 1: item = OwnedFormatItem::compound(list(std::move(item))); break;
      // The extra literal goes in front, so the nested item is the second element and the walk
      // below has to skip over its neighbour.
      default: item = OwnedFormatItem::first(list(literal("y"), std::move(item))); break;
    }
  }
  TokenStream stream = stream_of(std::move(item));
  // Recurses once per group. An optional adds one group, each list adds a brace and a bracket
  // group, and the literal adds one, which makes 85 + 340 + 1 = 426 groups deep.
  expect_conventions(stream);
  // Walk down from the outermost item. Each item is 13 trees (a prefix and
  // a field group) starting at `begin` in `level`, and ends `level` (an
  // optional's field) or is followed by its comma (a list's last element).
  // Each level's trees view the bytes of `stream`, so a level outlives the
  // one it was read from.
  Vec<TokenTree> level = trees(stream);
  std::size_t begin = 0;
  // Counts the trees after the item in its level: 0 for the outermost item and for an optional's
  // field, 1 for the comma in a list.
  std::size_t trailer = 0;
  // Counts down because the last item built is the outermost. `i % 3` then names the same case as
  // in the switch above.
  for (int i = kDepth - 1; i >= 0; --i) {
    SCOPED_TRACE(i);
    // An exact size, so extra trees are caught too. It expects 16 under an optional (3 + 13), 14
    // under a compound (13 and a comma) and 28 under a `first` (14 + 13 + 1).
    ASSERT_EQ(level.size(), begin + 13 + trailer);
    const std::string_view variant = level[begin + 11].as_ident()->text();
    Vec<TokenTree> field = trees(level[begin + 12].as_group()->stream());
    if (i % 3 == 0) {
      // 0 : & item
      ASSERT_EQ(variant, "Optional");
      // The optional's field becomes the next level as it is, and its item starts after `0`, `:`
      // and `&`.
      level = std::move(field);
      begin = 3;
      trailer = 0;
    } else {
      // 0 : & [ ... ]; compound: `item ,`; first: `literal , item ,`.
      ASSERT_EQ(variant, i % 3 == 1 ? "Compound" : "First");
      ASSERT_EQ(field.size(), 4u);
      const Group* brackets = field[3].as_group();
      ASSERT_NE(brackets, nullptr);
      EXPECT_EQ(brackets->delimiter(), Delimiter::Bracket);
      // `brackets` points into `field`, not into `level`, so it is still valid while `level` is
      // replaced. `field` has to live until this is done.
      level = trees(brackets->stream());
      // In a `first` the literal "y" takes 13 trees and its comma one more, so the nested item
      // begins at 14. In a compound it is the only element and begins at 0.
      begin = i % 3 == 1 ? 0 : 14;
      trailer = 1;
      // Needed before the comma is read at `begin + 13`; the size check at the top of the loop
      // would come too late for that.
      ASSERT_EQ(level.size(), begin + 14);
      EXPECT_EQ(level[begin + 13].as_punct()->as_char(), ',');
    }
  }
  // The last round, `i` = 0, was an optional, so `begin` is 3 and the level has 16 trees.
  ASSERT_EQ(level.size(), begin + 13 + trailer);
  TokenStream innermost;
  // Copies just the item's own trees into a new stream, leaving out the `0 : &` before them, so
  // that the literal can be printed alone.
  for (std::size_t k = begin; k < begin + 13; ++k) innermost.push(level[k]);
  EXPECT_EQ(kairon_text_host::print(innermost), kItem + "Literal { 0 : b\"x\" }");
}

TEST(FormatItemCodegen, AnOptionalAlwaysHoldsAnItem) {
  OwnedFormatItem original = OwnedFormatItem::optional(literal("a"));
  // After the move `original` is still an optional but holds no inner item, the state tested
  // below. `taken` owns the item and must print as if nothing had been moved.
  OwnedFormatItem taken = std::move(original);
  EXPECT_EQ(kairon_text_host::print(stream_of(std::move(taken))),
            kItem + "Optional { 0 : & " + kItem + "Literal { 0 : b\"a\" } }");
  // Only the moved-from optional holds none: writing it is a broken
  // invariant, never an item made up.
  try {
    (void)stream_of(std::move(original));  // NOLINT
    // Runs only if the writer returned. The message checked below is the writer's own for a
    // missing inner item.
    FAIL() << "wrote an optional that was moved from";
  } catch (const kairon_macros::InternalError& error) {
    EXPECT_EQ(error.message(),
              "internal error: entered unreachable code: an optional item that was moved from");
  }
}

TEST(FormatItemModel, EqualityIsStructural) {
  // Puts the varying text two levels down, inside an optional inside a `first`, so a comparison
  // that stopped at the outer item would call "a" and "b" equal.
  auto nested = [](std::string inner) {
    return OwnedFormatItem::first(
        list(OwnedFormatItem::optional(literal(std::move(inner))), OwnedFormatItem::compound({})));
  };
  // Two separately built items, so they can only be equal by content and not by sharing an inner
  // item.
  EXPECT_EQ(nested("a"), nested("a"));
  EXPECT_FALSE(nested("a") == nested("b"));
  // Both lists are empty and differ only in which case they are, so comparing the elements alone
  // would not tell them apart.
  EXPECT_FALSE(OwnedFormatItem::compound({}) == OwnedFormatItem::first({}));
  EXPECT_FALSE(OwnedFormatItem::component(modifier::Day{}) ==
               OwnedFormatItem::component(modifier::Ordinal{}));
  // The same component with one field changed, Zero by default against None, so the comparison has
  // to look inside the record.
  EXPECT_FALSE(OwnedFormatItem::component(modifier::Day{}) ==
               OwnedFormatItem::component(modifier::Day{.padding = modifier::Padding::None}));
}

// A literal keeps a few bytes in place and longer texts on the heap: at
// either side of the limit, and after moves (into a list that grows, out of
// it again), it holds and writes exactly its bytes.
TEST(FormatItemModel, LiteralsOfEveryLengthKeepTheirBytes) {
  std::vector<std::string> texts;
  for (const std::size_t length : {0, 1, 15, 16, 17, 40, 300}) {
    std::string text;
    // Cycles through the alphabet, so bytes that were cut off, shifted or left over would show.
    // The text of length 40, for example, ends in 'n', since 39 % 26 is 13.
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    texts.push_back(text);
  }
  // The length is given because the text starts with a NUL. Built from the plain C string it would
  // be empty.
  texts.push_back(std::string("\0\xff[]", 4));
  kairon_macros::Vec<OwnedFormatItem> items;
  // No space is reserved, so the list may grow several times and move the literals already in it.
  for (const std::string& text : texts) items.push_back(literal(text));
  OwnedFormatItem compound = OwnedFormatItem::compound(std::move(items));
  OwnedFormatItem moved = std::move(compound);
  // From here on `list` names this pointer and hides the list(...) helper used by the other tests.
  const auto* list = moved.as_compound();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].size());
    const auto* each = list->items[i].as_literal();
    ASSERT_NE(each, nullptr);
    // Compares with the length included, so a NUL among the bytes does not end the comparison
    // early.
    EXPECT_EQ(std::string(each->bytes()), texts[i]);
    EXPECT_EQ(list->items[i], literal(texts[i]));
    // The code holds the same bytes as a byte string.
    const TokenStream stream = stream_of(literal(texts[i]));
    EXPECT_EQ(kairon_text_host::print(stream),
              kItem + "Literal { 0 : " +
                  kairon_text_host::print(kairon_macros::Literal::byte_string(texts[i])) + " }");
  }
}

// --- Through the macro ------------------------------------------------------

TEST(FormatDescriptionCodegen, ItemsInTheEmittedConstant) {
  // The constant's type holds the two tokens that the items alone never have: the `:` after
  // DESCRIPTION and the lifetime `'_`. Both have a rule of their own in expect_conventions.
  const std::string head = "{ const DESCRIPTION : & [:: kairon :: format_description :: " +
                           std::string("BorrowedFormatItem < '_ >] = & [");
  const std::string tail = "] ; DESCRIPTION }";
  // A full list element with its trailing comma, ready to stand before a closing bracket. The name
  // hides the day() helper in this test.
  const std::string day = kItem + "Component { 0 : " + day_text() + " } ,";
  struct Case {
    const char* input;
    std::string expected;
  };
  // Each input is the macro's argument text, in a raw string so that the macro receives `\xff` as
  // written. The last row shows how a nested description is reduced: `[]` becomes an empty
  // compound, while `[[day]]`, with one item, becomes that component with no compound around it.
  // At the top level the items stand directly in the constant's list.
  const Case cases[] = {
      {R"("")", head + tail},
      {R"("[day]")", head + day + tail},
      {R"(version = 2, "[day]")", head + day + tail},
      {R"("a[optional [b]]")", head + kItem + "Literal { 0 : b\"a\" } , " + kItem +
                                   "Optional { 0 : & " + kItem + "Literal { 0 : b\"b\" } } ," +
                                   tail},
      {R"(version = 2, b"\xff[first [] [[day]]]")",
       head + kItem + "Literal { 0 : b\"\\xff\" } , " + kItem + "First { 0 : & [" + kItem +
           "Compound { 0 : & [] } , " + day + "] } ," + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    kairon_text_host::Expansion expansion =
        kairon_text_host::expand(kairon_macros::Macro::FormatDescription, c.input);
    ASSERT_FALSE(expansion.is_error()) << expansion.text;
    EXPECT_EQ(expansion.text, c.expected);
    // Checks the tokens of the complete expansion, so the constant around the items is held to the
    // same conventions as the items themselves.
    expect_conventions(expansion.output);
  }
}

}  // namespace
