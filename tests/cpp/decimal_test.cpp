//===- decimal_test.cpp - Decimal text and doubles ------------------------===//
//
// `decimal::to_double` against the C library's correctly rounded `strtod`
// (and `std::from_chars` where the standard library has it) on hundreds of
// thousands of inputs: random decimals of every magnitude, exact halfway
// points between neighbouring doubles and texts just beside them (built here
// with schoolbook decimal arithmetic, independent of the code under test),
// the ends of the double range, and digit strings thousands of digits long.
// `decimal::shortest_fixed` against `std::to_chars` where there is one, and
// everywhere against reading back and a fixed table.
//
//===----------------------------------------------------------------------===//
#include "helpers/decimal.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace decimal = kairon_macros::helpers::decimal;

std::uint64_t bits_of(double value) { return std::bit_cast<std::uint64_t>(value); }

// The reference: the C library's conversion (the tests run in the "C"
// locale), cross-checked with `std::from_chars` where it exists.
double reference(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
#if defined(__cpp_lib_to_chars)
  double chars_value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), chars_value);
  if (ec == std::errc()) {
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(bits_of(chars_value), bits_of(value)) << "from_chars and strtod differ on " << text;
  }
#endif
  return value;
}

void expect_nearest(const std::string& text) {
  const std::optional<double> value = decimal::to_double(text);
  ASSERT_TRUE(value.has_value()) << text;
  const double expected = reference(text);
  EXPECT_EQ(bits_of(*value), bits_of(expected))
      << text << ": got " << *value << ", nearest is " << expected;
}

// The exact decimal of odd * 2^exponent, in base-10^9 limbs (least
// significant first): odd * 2^exponent, or odd * 5^-exponent / 10^-exponent.
struct ExactDecimal {
  std::string integer;   // no leading zeros but a lone 0
  std::string fraction;  // empty for a whole number

  [[nodiscard]] std::string text() const {
    return fraction.empty() ? integer : integer + "." + fraction;
  }
};

void multiply(std::vector<std::uint32_t>& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % 1'000'000'000);
    carry = product / 1'000'000'000;
  }
  while (carry != 0) {
    limbs.push_back(static_cast<std::uint32_t>(carry % 1'000'000'000));
    carry /= 1'000'000'000;
  }
}

ExactDecimal exact(std::uint64_t odd, int exponent) {
  std::vector<std::uint32_t> limbs;
  for (; odd != 0; odd /= 1'000'000'000)
    limbs.push_back(static_cast<std::uint32_t>(odd % 1'000'000'000));
  const int fraction_digits = exponent < 0 ? -exponent : 0;
  for (; exponent >= 29; exponent -= 29) multiply(limbs, 1u << 29);
  if (exponent > 0) multiply(limbs, 1u << exponent);
  for (; exponent <= -13; exponent += 13) multiply(limbs, 1'220'703'125);  // 5^13
  for (; exponent < 0; ++exponent) multiply(limbs, 5);
  std::string digits;
  for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
    const std::string chunk = std::to_string(*it);
    digits += it == limbs.rbegin() ? chunk : std::string(9 - chunk.size(), '0') + chunk;
  }
  if (digits.empty()) digits = "0";
  const auto fraction = static_cast<std::size_t>(fraction_digits);
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  return {digits.substr(0, digits.size() - fraction), digits.substr(digits.size() - fraction)};
}

// The decimal just below a positive decimal text: its last non-zero digit one
// less, every digit after it a 9, and more nines after those.
std::string just_below(const std::string& text) {
  std::string below = text;
  const std::size_t last = below.find_last_not_of("0.");
  --below[last];
  for (std::size_t i = last + 1; i < below.size(); ++i) {
    if (below[i] != '.') below[i] = '9';
  }
  return below + (below.find('.') == std::string::npos ? ".99999999" : "99999999");
}

// The exact midpoint between the positive finite `value` and the next double up.
ExactDecimal midpoint_above(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
  std::uint64_t significand = 0;
  int shift = 0;
  if (value < std::numeric_limits<double>::min()) {  // subnormal: units of 2^-1074
    significand = static_cast<std::uint64_t>(std::ldexp(value, 1074));
    shift = -1074;
  } else {
    significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    shift = exponent - 53;
  }
  return exact(2 * significand + 1, shift - 1);
}

double random_double(std::mt19937_64& random) {
  for (;;) {
    const double value = std::bit_cast<double>(random() & 0x7fff'ffff'ffff'ffffu);
    if (std::isfinite(value)) return value;
  }
}

std::string random_digits(std::mt19937_64& random, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

TEST(DecimalToDouble, TheGrammar) {
  const struct {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {
      {"45", 45.0},
      {"45.5", 45.5},
      {"45.", 45.0},
      {".5", 0.5},
      {"0", 0.0},
      {"000.000", 0.0},
      {"5e1", 50.0},
      {"5E+1", 50.0},
      {"5e-1", 0.5},
      {".5e1", 5.0},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
      {"0e999999999999999999999", 0.0},
      {"1e999999999999999999999", std::numeric_limits<double>::infinity()},
      {"", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {".e5", std::nullopt},
      {"5e", std::nullopt},
      {"5e+", std::nullopt},
      {"+5", std::nullopt},
      {"-5", std::nullopt},
      {"5f64", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e5.0", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = decimal::to_double(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (value) {
      EXPECT_EQ(bits_of(*value), bits_of(*c.value)) << c.text;
    }
  }
}

TEST(DecimalToDouble, RandomDecimalsOfEveryMagnitude) {
  std::mt19937_64 random(20240315);
  for (int i = 0; i < 100'000; ++i) {
    std::string digits = random_digits(random, 1 + random() % 25);
    const std::size_t point = random() % (digits.size() + 1);
    std::string text = digits.substr(0, point) + "." + digits.substr(point);
    if (text == ".") text = "0";
    const int exponent = static_cast<int>(random() % 701) - 350;
    if (random() % 4 != 0) text += (random() % 2 ? "e" : "E") + std::to_string(exponent);
    expect_nearest(text);
  }
}

TEST(DecimalToDouble, ShortestTextsOfRandomDoublesReadBack) {
  std::mt19937_64 random(75);
  for (int i = 0; i < 50'000; ++i) {
    const double value = random_double(random);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    const std::optional<double> read = decimal::to_double(buffer);
    ASSERT_TRUE(read.has_value()) << buffer;
    EXPECT_EQ(bits_of(*read), bits_of(value)) << buffer;
  }
}

// Halfway points round to the even neighbour; a digit more on either side
// decides. Built for random doubles and for the edges of the range.
TEST(DecimalToDouble, HalfwayPointsAndTheirNeighbours) {
  std::mt19937_64 random(1970);
  std::vector<double> values = {
      std::numeric_limits<double>::denorm_min(),
      std::nextafter(std::numeric_limits<double>::denorm_min(), 1.0),
      std::nextafter(std::numeric_limits<double>::min(), 0.0),
      std::numeric_limits<double>::min(),
      std::nextafter(std::numeric_limits<double>::max(), 0.0),
      std::numeric_limits<double>::max(),
      0.5,
      1.0,
      59.999999999999993,
      60.0,
      9007199254740992.0,  // 2^53, where odd integers stop being doubles
      1e23,
  };
  for (int i = 0; i < 3'000; ++i) values.push_back(random_double(random));
  for (int i = 0; i < 1'000; ++i) values.push_back(random_double(random) * 1e-300);
  for (int i = 0; i < 1'000; ++i) values.push_back(static_cast<double>(random() % 100'000) + 0.5);
  for (double value : values) {
    const ExactDecimal middle = midpoint_above(value);
    const std::string text = middle.text();
    expect_nearest(text);
    expect_nearest(text + "0000000000000000000000000000001");  // just above
    expect_nearest(just_below(text));
    expect_nearest(middle.integer + "." + middle.fraction + "e0");
  }
}

TEST(DecimalToDouble, LongDigitStrings) {
  std::mt19937_64 random(2061);
  for (int i = 0; i < 300; ++i) {
    const std::size_t count = 700 + random() % 4'000;
    std::string digits = random_digits(random, count);
    const std::size_t point = random() % count;
    const std::string text = digits.substr(0, point) + "." + digits.substr(point) + "e" +
                             std::to_string(static_cast<int>(random() % 1'200) - 600);
    expect_nearest(text);
  }
  // Leading zeros and trailing zeros cost nothing, digits far out still count.
  expect_nearest("0." + std::string(5'000, '0') + "1e5000");
  expect_nearest("1" + std::string(5'000, '0') + "e-5000");
  expect_nearest("1" + std::string(5'000, '0') + "1e-5000");
  expect_nearest("9" + std::string(400, '9') + "e-100");
  // 2^-1075, half the smallest subnormal, ties to zero; anything more goes up.
  const std::string half_min = midpoint_above(0.0).text();
  EXPECT_EQ(bits_of(*decimal::to_double(half_min)), bits_of(0.0));
  EXPECT_EQ(*decimal::to_double(half_min + "0000000000000000000000000000000000001"),
            std::numeric_limits<double>::denorm_min());
}

TEST(ShortestFixed, Table) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {60.0, "60"},
      {60.5, "60.5"},
      {75.1, "75.1"},
      {0.0, "0"},
      {0.3, "0.3"},
      {1e23, "99999999999999991611392"},
      {9007199254740993.0, "9007199254740992"},
      {59.999999999999993, "59.99999999999999"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::denorm_min(), "0." + std::string(323, '0') + "5"},
      {-60.25, "-60.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(decimal::shortest_fixed(c.value), c.text);
}

// The text of `value` is plain fixed-point and reads back as `value`; where
// the standard library has `std::to_chars`, it is that text exactly.
void expect_shortest(double value) {
  const std::string text = decimal::shortest_fixed(value);
  ASSERT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
  const std::optional<double> read = decimal::to_double(text);
  ASSERT_TRUE(read.has_value()) << text;
  EXPECT_EQ(bits_of(*read), bits_of(value)) << text;
#if defined(__cpp_lib_to_chars)
  char buffer[1200];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  ASSERT_EQ(ec, std::errc());
  EXPECT_EQ(text, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
#endif
}

TEST(ShortestFixed, RandomDoublesReadBackAsThemselves) {
  std::mt19937_64 random(314);
  for (int i = 0; i < 20'000; ++i) {
    // Mostly the range of seconds, and some of every magnitude.
    expect_shortest(i % 4 == 0 ? random_double(random)
                               : static_cast<double>(random() % 1'000'000) / 1e3 +
                                     std::ldexp(static_cast<double>(random() % 1024), -60));
  }
}

// Powers of two below one have a gap below them half the gap above, so the
// nearest text of a length can fail to read back while the next one up does.
TEST(ShortestFixed, PowersOfTwoBelowOne) {
  for (int exponent = -1; exponent >= -1074; --exponent) expect_shortest(std::ldexp(1.0, exponent));
}

}  // namespace
