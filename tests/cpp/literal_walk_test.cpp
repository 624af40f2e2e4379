//===- literal_walk_test.cpp - The one walk of the literal grammar --------===//
//
// The walk's units of every literal form: in order, each on the text that
// writes it, the runs written as themselves and the other pieces with the
// bytes they write, all of them together the value the decoder gives; and
// each fault of the grammar with where it lies, as the lexer words them.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_extra/adt/standard_types.hpp"
#include "core_extra/string_literal/decoded.hpp"
#include "string_literal/units.hpp"
#include "test_support.hpp"

namespace {

namespace string = kairon_macros::string_literal;

// The units as text: `[begin,end)` for a run written as itself,
// `[begin,end)=HH...` for another piece and the bytes it writes.
struct Units {
  std::string shown;
  std::string value;
  kairon_macros::StringView text;

  void add(std::size_t begin, std::size_t end) {
    if (!shown.empty()) shown += ' ';
    shown += '[' + std::to_string(begin) + ',' + std::to_string(end) + ')';
  }
  void text_run(std::size_t begin, std::size_t end) {
    add(begin, end);
    value.append(text.data() + begin, end - begin);
  }
  void escaped_piece(std::size_t begin, std::size_t end, const string::Written& written) {
    add(begin, end);
    static constexpr char kHex[] = "0123456789ABCDEF";
    shown += '=';
    for (std::uint8_t i = 0; i < written.size; ++i) {
      const auto byte = static_cast<unsigned char>(written.bytes[i]);
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
    value.append(written.bytes, written.size);
  }
};

struct Recorder {
  Units& units;
  void text(std::size_t begin, std::size_t end) { units.text_run(begin, end); }
  void escaped(std::size_t begin, std::size_t end, const string::Written& written) {
    units.escaped_piece(begin, end, written);
  }
};

string::Stop walk(std::string_view text, Units& units) {
  units.text = kairon_macros::StringView(text.data(), text.size());
  string::Form form;
  if (!string::form_of(units.text, form)) return {0, string::Fault::Unterminated};
  Recorder recorder{units};
  return string::walk(units.text, form, string::walker_of(recorder));
}

TEST(LiteralWalk, UnitsCoverTheTextAndWriteTheValue) {
  const struct {
    std::string_view text;
    const char* units;
    std::size_t end;  // one past the closing quotation mark (a suffix follows)
  } cases[] = {
      {R"("")", "", 2},
      {R"("[year]")", "[1,7)", 8},
      {R"("a\tb")", "[1,2) [2,4)=09 [4,5)", 6},
      {"\"\xC3\xA9\\u{1F600}\r\nx\"sfx", "[1,3) [3,12)=F09F9880 [12,14)=0A [14,15)", 16},
      {R"("\x41\0\"")", "[1,5)=41 [5,7)=00 [7,9)=22", 10},
      // A line continuation writes nothing, nor the whitespace it swallows.
      {"\"a\\\n \t\r\n b\"", "[1,2) [9,10)", 11},
      {"\"a\\\n\"", "[1,2)", 5},
      {R"(b"\xFF\n")", "[2,6)=FF [6,8)=0A", 9},
      // Raw strings: the content is one run, escapes and CR LF included.
      {R"(r"a\n")", "[2,5)", 6},
      {"r\"a\r\nb\"", "[2,6)", 7},
      {R"(r##"a"#b"##sfx)", "[4,8)", 11},
      {R"(br##"#"##)", "[5,6)", 9},
      {R"(r"")", "", 3},
  };
  for (const auto& c : cases) {
    Units units;
    const string::Stop stop = walk(c.text, units);
    ASSERT_TRUE(stop) << c.text;
    EXPECT_EQ(stop.at, c.end) << c.text;
    EXPECT_EQ(units.shown, c.units) << c.text;
    // The units are the value, as the decoder gives it.
    const auto decoded = string::parse(kairon_macros::Literal::from_source(
        kairon_macros::StringView(c.text.data(), c.text.size()), kairon_macros::Span()));
    ASSERT_TRUE(decoded) << c.text;
    EXPECT_EQ(units.value, std::string(decoded->second)) << c.text;
  }
}

TEST(LiteralWalk, StopsAtEachFaultWhereItLies) {
  using string::Fault;
  const struct {
    std::string_view text;
    string::Quoted kind;
    bool raw;
    Fault fault;
    std::size_t at;  // in `text`, whose first character is the literal's
  } cases[] = {
      {R"("abc)", string::Quoted::Str, false, Fault::Unterminated, 0},
      {"\"a\rb\"", string::Quoted::Str, false, Fault::BareCr, 2},
      {R"("a\q")", string::Quoted::Str, false, Fault::UnknownEscape, 2},
      {"\"a\\", string::Quoted::Str, false, Fault::UnterminatedEscape, 2},
      {R"("\x4g")", string::Quoted::Str, false, Fault::HexDigit, 1},
      {R"("\x80")", string::Quoted::Str, false, Fault::HexOutOfRange, 1},
      {R"('\x80')", string::Quoted::Char, false, Fault::HexOutOfRange, 1},
      {R"(c"a\0")", string::Quoted::CStr, false, Fault::NulInCString, 3},
      {R"(c"\x00")", string::Quoted::CStr, false, Fault::NulInCString, 2},
      {R"(c"\u{0}")", string::Quoted::CStr, false, Fault::NulInCString, 2},
      {R"(b"\u{41}")", string::Quoted::ByteStr, false, Fault::UnicodeInBytes, 2},
      {"'\\\n'", string::Quoted::Char, false, Fault::UnknownEscape, 1},
      {R"("\u41")", string::Quoted::Str, false, Fault::UnicodeNoBrace, 1},
      {R"("\u{}")", string::Quoted::Str, false, Fault::UnicodeEmpty, 1},
      {R"("\u{_1}")", string::Quoted::Str, false, Fault::UnicodeUnderscoreFirst, 1},
      {R"("\u{1234567}")", string::Quoted::Str, false, Fault::UnicodeOverlong, 1},
      {R"("\u{41")", string::Quoted::Str, false, Fault::UnicodeUnterminated, 1},
      {R"("\u{4g}")", string::Quoted::Str, false, Fault::UnicodeCharacter, 1},
      {R"("\u{110000}")", string::Quoted::Str, false, Fault::UnicodeOutOfRange, 1},
      {R"("\u{DFFF}")", string::Quoted::Str, false, Fault::UnicodeSurrogate, 1},
      {R"(r#"a"b)", string::Quoted::Str, true, Fault::Unterminated, 0},
      {R"(r#a"#)", string::Quoted::Str, true, Fault::RawDelimiter, 2},
      {"br\"a\rb\"", string::Quoted::ByteStr, true, Fault::BareCr, 4},
  };
  for (const auto& c : cases) {
    const kairon_macros::StringView text(c.text.data(), c.text.size());
    Units units;
    units.text = text;
    Recorder recorder{units};
    const std::size_t prefix = c.text.find_first_of("\"'r");
    string::Stop stop;
    if (c.kind == string::Quoted::Char) {
      string::Written written;
      stop = string::escape(text, 1, c.kind, written);
    } else if (c.raw) {
      stop = string::raw(text, 0, c.text.find('r') + 1, c.kind, string::walker_of(recorder));
    } else {
      stop = string::cooked(text, 0, prefix + 1, c.kind, string::walker_of(recorder));
    }
    EXPECT_EQ(stop.fault, c.fault) << c.text;
    EXPECT_EQ(stop.at, c.at) << c.text;
  }
  // More than 255 `#` marks.
  const std::string hashes = "r" + std::string(256, '#') + "\"a\"" + std::string(256, '#');
  Units units;
  units.text = kairon_macros::StringView(hashes.data(), hashes.size());
  Recorder recorder{units};
  const string::Stop stop =
      string::raw(units.text, 0, 1, string::Quoted::Str, string::walker_of(recorder));
  EXPECT_EQ(stop.fault, Fault::TooManyHashes);
  EXPECT_EQ(stop.at, 0u);
}

}  // namespace
