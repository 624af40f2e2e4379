//===- format_description_vocabulary_test.cpp - The components table ------===//
//
// The table every stage reads: what must hold of its rows for validation,
// code generation and the tools to agree (names, variants, keys and words
// unique where they are looked up; defaults among the accepted words; the
// typed records laid out and defaulted as their rows say), and the queries
// by name that help texts use.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/format_description/item_model/modifier.hpp"
#include "format_description/item_model/component.hpp"
#include "format_description/vocabulary.hpp"
#include "test_support.hpp"

namespace {

namespace vocabulary = kairon_macros::format_description::vocabulary;
namespace m = kairon_macros::format_description::item_model::modifier;
using kairon_macros::format_description::item_model::component::Component;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

TEST(Vocabulary, NamesAndVariantsAreUnique) {
  std::set<std::string> names;
  std::set<std::string_view> variants;
  for (const vocabulary::ComponentRow& row : vocabulary::kComponents) {
    SCOPED_TRACE(std::string(row.name));
    // Names are compared with ASCII case folded: unique once folded, and
    // written in lower case so that the printed canonical form is theirs.
    EXPECT_EQ(lower(row.name), row.name);
    EXPECT_TRUE(names.insert(lower(row.name)).second);
    EXPECT_TRUE(variants.insert(row.variant).second);
    EXPECT_NE(row.name, "optional");
    EXPECT_NE(row.name, "first");
  }
  EXPECT_EQ(names.size(), 17u);
}

TEST(Vocabulary, KeysAndWordsAreUniqueAndDefaultsAccepted) {
  for (const vocabulary::ComponentRow& row : vocabulary::kComponents) {
    std::set<std::string> keys;
    std::set<std::string_view> fields;
    for (const vocabulary::ModifierKey& key : row.keys()) {
      SCOPED_TRACE(std::string(row.name) + " " + std::string(key.key));
      EXPECT_EQ(lower(key.key), key.key);
      EXPECT_TRUE(keys.insert(lower(key.key)).second);
      EXPECT_TRUE(fields.insert(key.field).second);
      if (key.is_count()) {
        // The one number: required, and the only key of its record.
        EXPECT_TRUE(key.is_required());
        EXPECT_EQ(row.keys().size(), 1u);
        continue;
      }
      EXPECT_FALSE(key.is_required());
      std::set<std::string> words;
      std::set<int> values;
      std::set<std::string_view> spellings;
      bool default_found = false;
      for (const vocabulary::ValueWord& word : key.values->words) {
        EXPECT_EQ(lower(word.word), word.word);
        EXPECT_TRUE(words.insert(lower(word.word)).second) << word.word;
        EXPECT_TRUE(values.insert(word.value).second) << word.word;
        EXPECT_TRUE(spellings.insert(word.variant).second) << word.word;
        if (key.values->enum_name.empty()) {
          // A bool field: the runtime spells its two values `false`, `true`.
          EXPECT_EQ(word.variant, word.value == 1 ? "true" : "false") << word.word;
        }
        if (word.word == key.default_word) {
          default_found = true;
          EXPECT_EQ(word.value, key.default_value);
        }
      }
      EXPECT_TRUE(default_found) << "default " << key.default_word;
      if (key.values->enum_name.empty()) {
        EXPECT_EQ(values, (std::set<int>{0, 1}));
      }
    }
  }
}

// A record's fields are its row's keys, one byte each in the row's order,
// and its initializers are the row's defaults.
TEST(Vocabulary, TypedRecordsDefaultToTheirRows) {
  const auto row_of = [](std::string_view variant) {
    return Component(*vocabulary::row_of_variant(variant));
  };
  EXPECT_EQ(Component(m::Day{}), row_of("Day"));
  EXPECT_EQ(Component(m::End{}), row_of("End"));
  EXPECT_EQ(Component(m::Hour{}), row_of("Hour"));
  EXPECT_EQ(Component(m::Minute{}), row_of("Minute"));
  EXPECT_EQ(Component(m::Month{}), row_of("Month"));
  EXPECT_EQ(Component(m::OffsetHour{}), row_of("OffsetHour"));
  EXPECT_EQ(Component(m::OffsetMinute{}), row_of("OffsetMinute"));
  EXPECT_EQ(Component(m::OffsetSecond{}), row_of("OffsetSecond"));
  EXPECT_EQ(Component(m::Ordinal{}), row_of("Ordinal"));
  EXPECT_EQ(Component(m::Period{}), row_of("Period"));
  EXPECT_EQ(Component(m::Second{}), row_of("Second"));
  EXPECT_EQ(Component(m::Subsecond{}), row_of("Subsecond"));
  EXPECT_EQ(Component(m::UnixTimestamp{}), row_of("UnixTimestamp"));
  EXPECT_EQ(Component(m::Weekday{}), row_of("Weekday"));
  EXPECT_EQ(Component(m::WeekNumber{}), row_of("WeekNumber"));
  EXPECT_EQ(Component(m::Year{}), row_of("Year"));
  // A field set in the record is the byte of its key.
  const Component year(m::Year{.repr = m::YearRepr::LastTwo, .sign_is_mandatory = true});
  EXPECT_EQ(year.value(1), 2);
  EXPECT_EQ(year.value(3), 1);
}

TEST(VocabularyQueries, ComponentNamesInTableOrder) {
  const auto names = vocabulary::component_names();
  EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
            (std::vector<std::string_view>{"day", "end", "hour", "ignore", "minute", "month",
                                           "offset_hour", "offset_minute", "offset_second",
                                           "ordinal", "period", "second", "subsecond",
                                           "unix_timestamp", "weekday", "week_number", "year"}));
}

TEST(VocabularyQueries, KeysAndWordsByName) {
  std::vector<std::string_view> keys;
  for (const vocabulary::ModifierKey& key : vocabulary::modifier_keys("year")) {
    keys.push_back(key.key);
  }
  EXPECT_EQ(keys, (std::vector<std::string_view>{"padding", "repr", "base", "sign"}));
  EXPECT_TRUE(vocabulary::modifier_keys("end").empty());
  EXPECT_TRUE(vocabulary::modifier_keys("week").empty());

  std::vector<std::string_view> words;
  for (const vocabulary::ValueWord& word : vocabulary::value_words("hour", "repr")) {
    words.push_back(word.word);
  }
  EXPECT_EQ(words, (std::vector<std::string_view>{"12", "24"}));
  // `count` takes a number, not words; unknown names have nothing.
  EXPECT_TRUE(vocabulary::value_words("ignore", "count").empty());
  EXPECT_TRUE(vocabulary::value_words("hour", "base").empty());
  EXPECT_TRUE(vocabulary::value_words("hours", "repr").empty());
  // The queries take the table's own spelling.
  EXPECT_EQ(vocabulary::find_component("YEAR"), nullptr);
  ASSERT_NE(vocabulary::find_component("week_number"), nullptr);
  EXPECT_EQ(vocabulary::find_component("week_number")->variant, "WeekNumber");
}

}  // namespace
