//===- fixed_pieces_test.cpp - The fixed pieces the core holds ------------===//
//
// The core holds what the macros write on every call as data, written out
// by the builders beside it: the file must be what they write now, and the
// data compiled from it the records they built, byte for byte (which the
// text alone would not show: an escape read otherwise than it was meant).
//
//===----------------------------------------------------------------------===//
#include "fixed_pieces.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core_extra/fixed_pieces_builders.hpp"
#include "format_description/vocabulary.hpp"

namespace {

using kairon_macros::wire::FixedRecords;
namespace fixed_pieces = kairon_macros::fixed_pieces;
namespace fixed_code = kairon_macros::format_description::item_model::fixed_code;
namespace vocabulary = kairon_macros::format_description::vocabulary;

// The records and their counts, as one string to compare.
std::string held(const FixedRecords& records) {
  const char* bytes = static_cast<const char*>(records.bytes);
  return std::string(bytes == nullptr ? "" : bytes, records.size) + " depth " +
         std::to_string(records.depth) + " closes " + std::to_string(records.closes) +
         " outer trees " + std::to_string(records.outer_trees);
}

TEST(FixedPieces, AreWhatTheirBuildersWrite) {
  std::ifstream file(KAIRON_CORE_SOURCE_DIR "/fixed_pieces.inc", std::ios::binary);
  ASSERT_TRUE(file) << "no " KAIRON_CORE_SOURCE_DIR "/fixed_pieces.inc";
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, fixed_pieces::source_text())
      << "kairon-macros/cpp/src/fixed_pieces.inc is not what its builders write: write it "
         "again as kairon-macros/cpp/src/fixed_pieces.hpp says";

#define KAIRON_MACROS_COMPARE_PIECE(name) \
  EXPECT_EQ(held(fixed_pieces::name), held(fixed_pieces::built::name)) << #name;
  KAIRON_MACROS_EACH_FIXED_PIECE(KAIRON_MACROS_COMPARE_PIECE)
#undef KAIRON_MACROS_COMPARE_PIECE

  const fixed_code::Code& code = fixed_pieces::kItemCode;
  const fixed_code::Code& built = fixed_pieces::built::kItemCode;
  for (std::size_t r = 0; r < vocabulary::kComponentCount; ++r) {
    SCOPED_TRACE(std::string(vocabulary::kComponents[r].variant.data(),
                             vocabulary::kComponents[r].variant.size()));
    const fixed_code::RowCode& row = code.rows[r];
    const fixed_code::RowCode& built_row = built.rows[r];
    EXPECT_EQ(held(row.head), held(built_row.head));
    EXPECT_EQ(held(row.tail), held(built_row.tail));
    for (std::size_t k = 0; k < vocabulary::kMaxKeys; ++k) {
      EXPECT_EQ(held(row.fields[k]), held(built_row.fields[k])) << "key " << k;
      EXPECT_EQ(row.first_word[k], built_row.first_word[k]) << "key " << k;
      EXPECT_EQ(row.word_count[k], built_row.word_count[k]) << "key " << k;
    }
  }
  for (std::size_t w = 0; w < fixed_code::kMaxWords; ++w) {
    EXPECT_EQ(held(code.words[w]), held(built.words[w])) << "word " << w;
  }
}

}  // namespace
