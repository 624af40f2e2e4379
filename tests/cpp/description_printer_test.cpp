//===- description_printer_test.cpp - Canonical description text ----------===//
//
// The canonical printer against the compiler: a description compiles, its
// items print as the expected canonical text, and that text compiles back
// to the same items. The cases cover every component with every modifier
// away from its default, each escape of both versions, the nested forms,
// and the models that version 1 has no text for.
//
//===----------------------------------------------------------------------===//
#include "description_printer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/format_description/pipeline_results.hpp"
#include "host/token.hpp"
#include "test_support.hpp"

namespace {

using kairon_macros::format_description::FormatDescriptionVersion;
using kairon_macros::format_description::parse_with_version;
using kairon_macros::format_description::item_model::OwnedFormatItem;
using kairon_macros::test_support::V1;
using kairon_macros::test_support::V2;

kairon_macros::Vec<OwnedFormatItem> compile(FormatDescriptionVersion version,
                                            std::string_view text) {
  auto items = parse_with_version(version, text, kairon_macros::Span::mixed_site());
  EXPECT_TRUE(items) << "`" << text
                     << "` does not compile: " << (items ? "" : items.error().to_string());
  if (!items) return {};
  return std::move(*items);
}

struct Case {
  FormatDescriptionVersion version;
  std::string_view input;
  std::string_view canonical;

  friend std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << "v" << static_cast<int>(c.version) << " `" << c.input << "`";
  }
};

class Printer : public ::testing::TestWithParam<Case> {};

TEST_P(Printer, PrintsTheCanonicalTextThatCompilesBack) {
  const Case& c = GetParam();
  const kairon_macros::Vec<OwnedFormatItem> items = compile(c.version, c.input);
  const std::string printed = kairon_text_host::print_description(c.version, items);
  EXPECT_EQ(printed, c.canonical);
  EXPECT_EQ(compile(c.version, printed), items) << printed;
}

const Case kComponents[] = {
    {V2, "[year]-[month]-[day]", "[year]-[month]-[day]"},
    // Names and values fold case; defaults written out are left out.
    {V2, "[DAY Padding:ZERO]", "[day]"},
    {V1, "[ day  padding:space ]", "[day padding:space]"},
    {V2, "[month padding:none repr:short case_sensitive:false]",
     "[month padding:none repr:short case_sensitive:false]"},
    {V2, "[month repr:long case_sensitive:true]", "[month repr:long]"},
    {V2, "[ordinal padding:none]", "[ordinal padding:none]"},
    {V2, "[weekday case_sensitive:false one_indexed:false repr:sunday]",
     "[weekday repr:sunday one_indexed:false case_sensitive:false]"},
    {V2, "[weekday repr:short][weekday repr:monday][weekday repr:long]",
     "[weekday repr:short][weekday repr:monday][weekday]"},
    {V2, "[week_number repr:sunday padding:space][week_number repr:monday]",
     "[week_number padding:space repr:sunday][week_number repr:monday]"},
    {V2, "[year sign:mandatory base:iso_week repr:last_two padding:space][year repr:century]",
     "[year padding:space repr:last_two base:iso_week sign:mandatory][year repr:century]"},
    {V2, "[hour repr:12 padding:space][hour repr:24]", "[hour padding:space repr:12][hour]"},
    {V2, "[minute padding:none][second padding:space]",
     "[minute padding:none][second padding:space]"},
    {V2, "[period case:lower case_sensitive:false][period case:upper]",
     "[period case:lower case_sensitive:false][period]"},
    {V2, "[subsecond digits:1][subsecond digits:9][subsecond digits:1+]",
     "[subsecond digits:1][subsecond digits:9][subsecond]"},
    {V2, "[offset_hour padding:space sign:mandatory][offset_minute padding:none]",
     "[offset_hour sign:mandatory padding:space][offset_minute padding:none]"},
    {V2, "[offset_second padding:space]", "[offset_second padding:space]"},
    {V2, "[ignore count:+007][ignore count:65535]", "[ignore count:7][ignore count:65535]"},
    {V2,
     "[unix_timestamp sign:mandatory precision:nanosecond][unix_timestamp "
     "precision:millisecond][unix_timestamp precision:microsecond]",
     "[unix_timestamp precision:nanosecond sign:mandatory][unix_timestamp "
     "precision:millisecond][unix_timestamp precision:microsecond]"},
    {V2, "[end]", "[end]"},
    {V1, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Components, Printer, ::testing::ValuesIn(kComponents));

const Case kLiterals[] = {
    // Version 2: a backslash escape is a text of its own; a `]` outside
    // brackets is text, escaped only when it stands alone.
    {V2, R"(a\[b)", R"(a\[b)"},
    {V2, R"(\]b)", R"(\]b)"},
    {V2, R"(a]b)", R"(a]b)"},
    {V2, R"(]\])", R"(\]\])"},
    {V2, R"(x\\y)", R"(x\\y)"},
    {V2, R"(\[\]\\)", R"(\[\]\\)"},
    // Version 1: `[[` is the escaped bracket, the backslash is text.
    {V1, "a[[b", "a[[b"},
    {V1, R"(a\b]c)", R"(a\b]c)"},
    {V1, "[[[[[[year]", "[[[[[[year]"},
    {V1, "\t \xff\xfe\r\n", "\t \xff\xfe\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Literals, Printer, ::testing::ValuesIn(kLiterals));

const Case kNested[] = {
    {V2, "[optional [x]]", "[optional [x]]"},
    {V2, "[optional [ - ]]", "[optional [ - ]]"},
    {V2, "[optional [x] ]", "[optional [x]]"},
    {V2, "[optional []]", "[optional []]"},
    {V2, "[first [a] [b]]", "[first [a][b]]"},
    {V2, "[first ]", "[first ]"},
    {V2, "[optional [[day]]]", "[optional [[day]]]"},
    {V2, "[optional [ [day]]]", "[optional [ [day]]]"},
    {V2, R"([optional [a\]b]])", R"([optional [a\]b]])"},
    {V2, R"([optional [a\[b\\ \]]])", R"([optional [a\[b\\ \]]])"},
    {V2, "[first [x[optional [y[first [ [day]]]]]] [[end]]]",
     "[first [x[optional [y[first [ [day]]]]]][[end]]]"},
    {V1, "[optional [a[[b]]", "[optional [a[[b]]"},
    {V1, R"([optional [a\bc]])", R"([optional [a\bc]])"},
    {V1, "[first [a][ [[]]", "[first [a][ [[]]"},
    {V1, "[optional [ [optional [[[]]]]", "[optional [ [optional [[[]]]]"},
};

INSTANTIATE_TEST_SUITE_P(Nested, Printer, ::testing::ValuesIn(kNested));

// Items of version 1 with no backslash print in version 2 as a text that
// compiles to the same items: the canonical text moves a description on.
TEST(Printer, MovesVersionOneItemsWithoutBackslashToVersionTwo) {
  for (const std::string_view input :
       {"a[[b]c", "[[[[", "][[", "[first [a][ [[]][optional [ x ]]", "[hour repr:12] [[x"}) {
    const kairon_macros::Vec<OwnedFormatItem> items = compile(V1, input);
    const std::string printed = kairon_text_host::print_description<V2>(items);
    EXPECT_EQ(compile(V2, printed), items) << input << " as " << printed;
  }
}

}  // namespace
