//===- kairon_expand_json_reader_test.cpp - JSON read in place -------------===//
//
// `kairon-expand cargo` reads the compiler's JSON lines with this reader
// and replaces a line only when it read every field it needs: a text that
// is not well-formed JSON, or one it cannot decode exactly, must read as
// nothing, never as something else.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json_reader.hpp"

namespace {

namespace json = kairon_expand::json;

TEST(JsonReader, TakesOnlyWellFormedText) {
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const std::string deep_enough = std::string(200, '[') + std::string(200, ']');
  struct Case {
    std::string_view text;
    bool well_formed;
  };
  const Case cases[] = {
      {R"({"a":[1,-2.5e+3,true,false,null,"x"]})", true},
      {" \t\r\n{ \"a\" : { } , \"b\" : [ ] }\n", true},
      {"0", true},
      {deep_enough, true},
      {"", false},
      {"{", false},
      {R"({"a":1,})", false},   // a comma with nothing after it
      {R"({"a" 1})", false},    // no colon
      {R"({a:1})", false},      // a key that is no string
      {R"(["a\x"])", false},    // an escape JSON has not
      {R"(["a\u12"])", false},  // a `\u` cut short
      {"[\"a\nb\"]", false},    // a control character in a string
      {R"("abc)", false},       // a string not closed
      {"01", false},            // a leading zero
      {"1.", false},            // a point without digits
      {"1e", false},            // an exponent without digits
      {"tru", false},
      {"nulls", false},
      {R"({"a":1} {"b":2})", false},  // two values
      {deep, false},                  // deeper than the reader goes
  };
  for (const Case& each : cases) {
    EXPECT_EQ(json::parse(each.text).has_value(), each.well_formed) << each.text;
  }
}

TEST(JsonReader, FindsMembersAndElementsAsTheyAreWritten) {
  const auto object = json::parse(
      R"({"level":"error","spans":[{"byte_start":149},{"byte_start":7}],"k\u0065y":"escaped key",)"
      R"("level":"second","nested":{"level":"inner"}})");
  ASSERT_TRUE(object);
  EXPECT_EQ(json::string(*json::member(*object, "level")), "error");  // the first of that name
  EXPECT_EQ(json::string(*json::member(*object, "key")), "escaped key");
  EXPECT_FALSE(json::member(*object, "inner"));
  EXPECT_EQ(json::member(*object, "nested")->text, R"({"level":"inner"})");
  const auto spans = json::elements(*json::member(*object, "spans"));
  ASSERT_TRUE(spans);
  ASSERT_EQ(spans->size(), 2u);
  EXPECT_EQ(json::unsigned_number(*json::member((*spans)[1], "byte_start")), 7u);
  EXPECT_EQ(json::elements(*json::parse("[ ]"))->size(), 0u);
  // The wrong kind reads as nothing.
  EXPECT_FALSE(json::member(*json::parse("[1]"), "a"));
  EXPECT_FALSE(json::elements(*json::parse("{}")));
  EXPECT_FALSE(json::string(*json::parse("1")));
}

TEST(JsonReader, DecodesStringsAndNumbersExactlyOrNotAtAll) {
  struct Case {
    std::string_view text;
    const char* decoded;  // nullptr: read as nothing
  };
  const Case strings[] = {
      {R"("plain")", "plain"},
      {R"("q\"b\\s\/")", "q\"b\\s/"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u001b[31m\u0041")", "\x1b[31mA"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},  // UTF-8 as it is
      {R"("caf\u00e9")", nullptr},         // an escape no JSON writer makes of it
      {R"("\ud83e\udd80")", nullptr},
  };
  for (const Case& each : strings) {
    const auto decoded = json::string(*json::parse(each.text));
    if (each.decoded == nullptr) {
      EXPECT_FALSE(decoded) << each.text;
    } else {
      EXPECT_EQ(decoded, std::string(each.decoded)) << each.text;
    }
  }
  const std::pair<std::string_view, std::optional<std::uint32_t>> numbers[] = {
      {"0", 0u},
      {"4294967295", 4294967295u},
      {"4294967296", std::nullopt},
      {"-1", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [text, number] : numbers) {
    EXPECT_EQ(json::unsigned_number(*json::parse(text)), number) << text;
  }
}

}  // namespace
