//===- format_description_reference_test.cpp - The reference's components -===//
//
// The table of components in the reference (`kairon-macros/docs/
// format_description.md`, section "Components") against the vocabulary the
// compiler validates with: a row per component saying what it stands for,
// then a row per key listing the words it accepts in the order they are
// compared, the default in bold, and what the words stand for, naming each
// of them. A component, key or word added to the vocabulary without its
// sentence, or a table that drifts from the vocabulary, fails here.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/adt/standard_types.hpp"
#include "format_description/vocabulary.hpp"

namespace {

namespace vocabulary = kairon_macros::format_description::vocabulary;

struct KeyRow {
  std::string values;
  std::string meaning;
};

struct ComponentRows {
  std::string meaning;
  std::vector<std::string> key_order;
  std::map<std::string, KeyRow> keys;
};

std::string trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

// The cells of a table row `| a | b | c |`.
std::vector<std::string> cells(std::string_view line) {
  std::vector<std::string> out;
  line.remove_prefix(1);
  while (!line.empty()) {
    const auto bar = line.find('|');
    out.push_back(trimmed(line.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// The words written in backquotes in `text`, in order.
std::vector<std::string> backquoted(std::string_view text) {
  std::vector<std::string> out;
  for (auto open = text.find('`'); open != std::string_view::npos; open = text.find('`')) {
    const auto close = text.find('`', open + 1);
    if (close == std::string_view::npos) break;
    out.emplace_back(text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
  return out;
}

// The components table, by component name; empty when the section or its
// table is missing.
std::map<std::string, ComponentRows> reference_table() {
  std::ifstream file(std::string(KAIRON_REFERENCE_DIR) + "/format_description.md");
  std::map<std::string, ComponentRows> table;
  std::string line;
  while (std::getline(file, line) && line != "## Components") {
  }
  while (std::getline(file, line) && line.rfind('|', 0) != 0) {
  }
  EXPECT_EQ(cells(line), (std::vector<std::string>{"component", "key", "values", "stands for"}));
  std::getline(file, line);  // the alignment row
  std::string component;
  while (std::getline(file, line) && line.rfind('|', 0) == 0) {
    const std::vector<std::string> row = cells(line);
    if (row.size() != 4) {
      ADD_FAILURE() << "a row of four cells: " << line;
      continue;
    }
    if (!row[0].empty()) {
      const std::vector<std::string> name = backquoted(row[0]);
      component = name.empty() ? row[0] : name[0];
      EXPECT_TRUE(row[1].empty() && row[2].empty()) << "a component's own row: " << line;
      EXPECT_TRUE(table.emplace(component, ComponentRows{row[3], {}, {}}).second)
          << "twice: " << component;
    } else if (auto found = table.find(component); found != table.end()) {
      const std::vector<std::string> key = backquoted(row[1]);
      if (key.size() != 1) {
        ADD_FAILURE() << "a key row names one key: " << line;
        continue;
      }
      found->second.key_order.push_back(key[0]);
      EXPECT_TRUE(found->second.keys.emplace(key[0], KeyRow{row[2], row[3]}).second)
          << "twice: " << component << " " << key[0];
    } else {
      ADD_FAILURE() << "a key before any component: " << line;
    }
  }
  return table;
}

TEST(Reference, EveryComponentSaysWhatItStandsFor) {
  const auto table = reference_table();
  ASSERT_FALSE(table.empty());
  for (const vocabulary::ComponentRow& row : vocabulary::kComponents) {
    SCOPED_TRACE(std::string(row.name));
    const auto found = table.find(std::string(row.name));
    ASSERT_NE(found, table.end()) << "no row for the component";
    EXPECT_FALSE(found->second.meaning.empty());
    std::vector<std::string> keys;
    for (const vocabulary::ModifierKey& key : row.keys()) keys.emplace_back(key.key);
    EXPECT_EQ(found->second.key_order, keys) << "the keys, in the order they are compared";
  }
  EXPECT_EQ(table.size(), vocabulary::kComponentCount) << "a component the vocabulary lacks";
}

TEST(Reference, EveryKeyListsItsWordsAndWhatEachStandsFor) {
  const auto table = reference_table();
  for (const vocabulary::ComponentRow& row : vocabulary::kComponents) {
    const auto component = table.find(std::string(row.name));
    if (component == table.end()) continue;  // reported above
    for (const vocabulary::ModifierKey& key : row.keys()) {
      SCOPED_TRACE(std::string(row.name) + " " + std::string(key.key));
      const auto found = component->second.keys.find(std::string(key.key));
      if (found == component->second.keys.end()) continue;  // reported above
      const KeyRow& cell = found->second;
      EXPECT_FALSE(cell.meaning.empty());
      if (key.is_count()) {
        EXPECT_NE(cell.values.find("**required**"), std::string::npos) << cell.values;
        continue;
      }
      std::vector<std::string> words;
      for (const vocabulary::ValueWord& word : key.values->words) words.emplace_back(word.word);
      EXPECT_EQ(backquoted(cell.values), words) << "the words, in the order they are compared";
      const std::string bold = "**`" + std::string(key.default_word) + "`**";
      EXPECT_NE(cell.values.find(bold), std::string::npos) << "the default in bold: " << bold;
      // Each word is named in the sentence, alone or in a range `a` to `b`.
      const std::vector<std::string> named = backquoted(cell.meaning);
      std::vector<bool> covered(words.size(), false);
      auto position = [&words](const std::string& word) {
        for (std::size_t i = 0; i < words.size(); ++i) {
          if (words[i] == word) return i;
        }
        return words.size();
      };
      for (const std::string& word : named) {
        if (position(word) < words.size()) covered[position(word)] = true;
      }
      for (std::size_t i = 0; i + 1 < named.size(); ++i) {
        const std::string range = "`" + named[i] + "` to `" + named[i + 1] + "`";
        const std::size_t first = position(named[i]), last = position(named[i + 1]);
        if (cell.meaning.find(range) != std::string::npos && last < words.size()) {
          for (std::size_t j = first; j <= last; ++j) covered[j] = true;
        }
      }
      for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(covered[i]) << "the sentence does not name `" << words[i] << "`";
      }
    }
  }
}

}  // namespace
