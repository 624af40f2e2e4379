//===- decimal.cpp - Decimal text and doubles -----------------------------===//
//
// Both directions work on exact integers: a decimal `D * 10^k` becomes the
// quotient of two big integers whose leading 54 bits, with a sticky bit for
// the rest, decide the correctly rounded double; a double `m * 2^e` is
// scaled by a power of ten and rounded to a whole number of decimal units.
//
//===----------------------------------------------------------------------===//
#include "decimal.hpp"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kairon_macros::decimal {

namespace {

// Significant digits that decide the rounding: a halfway point between two
// doubles has at most 767, so digits past these only count as "more".
constexpr std::int64_t kMaxDigits = 800;
// Beyond these decimal exponents of the leading digit (value = 0.d... * 10^E)
// the value is infinite or rounds to zero.
constexpr std::int64_t kMaxLeadingExponent = 310;
constexpr std::int64_t kMinLeadingExponent = -324;
// The exponent of the smallest subnormal double, 2^-1074.
constexpr std::int64_t kMinBinaryExponent = -1074;

constexpr std::uint32_t kSmallPowersOfTen[9] = {1,       10,        100,        1'000,      10'000,
                                                100'000, 1'000'000, 10'000'000, 100'000'000};

// The number of bits of `value` up to its highest one; 0 for 0.
constexpr int bit_width(std::uint64_t value) noexcept {
  int width = 0;
  while (value != 0) {
    ++width;
    value >>= 1;
  }
  return width;
}

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7ff} << 52;
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;

std::uint64_t bits_of(double value) noexcept {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
double double_of(std::uint64_t bits) noexcept {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// significand * 2^exponent, which the callers know to be a double exactly
// unless it is too large for one: infinity then.
double scaled_double(std::uint64_t significand, std::int64_t exponent) noexcept {
  if (significand == 0) return 0.0;
  // Bring the significand to 53 bits, [2^52, 2^53).
  const int width = bit_width(significand);
  if (width > 53) {
    significand >>= width - 53;
    exponent += width - 53;
  } else {
    significand <<= 53 - width;
    exponent -= 53 - width;
  }
  // value = 1.f * 2^(exponent + 52)
  const std::int64_t biased = exponent + 52 + 1023;
  if (biased >= 0x7ff) return double_of(kExponentBits);
  if (biased <= 0) {
    const std::int64_t shift = 1 - biased;
    return double_of(shift >= 64 ? 0 : significand >> shift);
  }
  return double_of(static_cast<std::uint64_t>(biased) << 52 | (significand & kFractionBits));
}

// A non-negative integer of up to 4096 bits, least significant limb first.
// Every number the conversions build stays below 3800 bits.
class BigUint {
 public:
  static constexpr std::size_t kLimbs = 128;

  BigUint() = default;
  explicit BigUint(std::uint64_t value) {
    while (value != 0 && size_ < kLimbs) {
      limbs_[size_++] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }

  [[nodiscard]] bool is_zero() const noexcept { return size_ == 0; }

  [[nodiscard]] std::size_t bit_length() const noexcept {
    if (size_ == 0) return 0;
    return 32 * (size_ - 1) + static_cast<std::size_t>(bit_width(limbs_[size_ - 1]));
  }

  // The low 64 bits.
  [[nodiscard]] std::uint64_t low_bits() const noexcept {
    std::uint64_t value = 0;
    if (size_ > 1) value = std::uint64_t{limbs_[1]} << 32;
    if (size_ > 0) value |= limbs_[0];
    return value;
  }

  [[nodiscard]] bool bit(std::size_t index) const noexcept {
    const std::size_t limb = index / 32;
    return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1) != 0;
  }

  // Whether any bit below `index` is set.
  [[nodiscard]] bool any_bit_below(std::size_t index) const noexcept {
    const std::size_t whole = index / 32 < size_ ? index / 32 : size_;
    for (std::size_t i = 0; i < whole; ++i) {
      if (limbs_[i] != 0) return true;
    }
    if (whole == size_ || index % 32 == 0) return false;
    return (limbs_[whole] & ((std::uint32_t{1} << (index % 32)) - 1)) != 0;
  }

  // this = this * factor + addend
  void multiply_add(std::uint32_t factor, std::uint32_t addend) noexcept {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0 && size_ < kLimbs) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void multiply_pow10(std::int64_t exponent) noexcept {
    for (; exponent >= 9; exponent -= 9) multiply_add(1'000'000'000, 0);
    if (exponent > 0) multiply_add(kSmallPowersOfTen[static_cast<std::size_t>(exponent)], 0);
  }

  // this = this / 10^exponent, rounded down.
  void divide_pow10(std::size_t exponent) noexcept {
    for (; exponent >= 9; exponent -= 9) divide(1'000'000'000);
    if (exponent > 0) divide(kSmallPowersOfTen[exponent]);
  }

  void shift_left(std::size_t bits) noexcept {
    if (size_ == 0 || bits == 0) return;
    const std::size_t limbs = bits / 32;
    const unsigned rest = static_cast<unsigned>(bits % 32);
    const std::size_t new_size = size_ + limbs + 1 < kLimbs ? size_ + limbs + 1 : kLimbs;
    for (std::size_t i = new_size; i-- > 0;) {
      const std::size_t from = i - limbs;  // limb i takes bits of limbs from and from - 1
      std::uint32_t value = 0;
      if (i >= limbs && from < size_) value = limbs_[from] << rest;
      if (rest != 0 && i >= limbs + 1 && from - 1 < size_) value |= limbs_[from - 1] >> (32 - rest);
      limbs_[i] = value;
    }
    size_ = new_size;
    trim();
  }

  void shift_right(std::size_t bits) noexcept {
    const std::size_t limbs = bits / 32;
    const unsigned rest = static_cast<unsigned>(bits % 32);
    if (limbs >= size_) {
      size_ = 0;
      return;
    }
    const std::size_t new_size = size_ - limbs;
    for (std::size_t i = 0; i < new_size; ++i) {
      std::uint32_t value = limbs_[i + limbs] >> rest;
      if (rest != 0 && i + limbs + 1 < size_) value |= limbs_[i + limbs + 1] << (32 - rest);
      limbs_[i] = value;
    }
    size_ = new_size;
    trim();
  }

  [[nodiscard]] int compare(const BigUint& other) const noexcept {
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    for (std::size_t i = size_; i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // this = this - other, where other <= this.
  void subtract(const BigUint& other) noexcept {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
      if (i < other.size_) difference -= other.limbs_[i];
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
  }

  // this = this / divisor; returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) noexcept {
    std::uint64_t remainder = 0;
    for (std::size_t i = size_; i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  [[nodiscard]] String to_string() const {
    if (size_ == 0) return "0";
    BigUint rest = *this;
    String reversed;
    while (!rest.is_zero()) {
      std::uint32_t chunk = rest.divide(1'000'000'000);
      for (int i = 0; i < 9 && (chunk != 0 || !rest.is_zero()); ++i) {
        reversed += static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
    const std::size_t n = reversed.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
      const char c = reversed[i];
      reversed[i] = reversed[n - 1 - i];
      reversed[n - 1 - i] = c;
    }
    return reversed;
  }

 private:
  void trim() noexcept {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limbs_[kLimbs] = {};
  std::size_t size_ = 0;
};

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// The significant digits of a decimal, at most kMaxDigits of them and a
// final 1 standing for any non-zero digit dropped: value = digits * 10^exponent.
struct Digits {
  BigUint digits;
  std::int64_t count = 0;
  std::int64_t exponent = 0;
};

// Appends the digits of text[begin, end) to `out`; fraction digits lower the
// exponent, digits past the limit raise it.
class DigitReader {
 public:
  void read(StringView text, bool fraction) noexcept {
    for (char c : text) {
      const auto digit = static_cast<std::uint32_t>(c - '0');
      if (fraction) --out_.exponent;
      if (out_.count == 0 && digit == 0) continue;  // leading zero
      if (out_.count < kMaxDigits) {
        chunk_ = chunk_ * 10 + digit;
        chunk_scale_ *= 10;
        ++out_.count;
        if (chunk_scale_ == 1'000'000'000) flush();
      } else {
        ++out_.exponent;
        dropped_non_zero_ = dropped_non_zero_ || digit != 0;
      }
    }
  }

  [[nodiscard]] Digits finish() && noexcept {
    flush();
    if (dropped_non_zero_) {
      out_.digits.multiply_add(10, 1);
      ++out_.count;
      --out_.exponent;
    }
    return std::move(out_);
  }

 private:
  void flush() noexcept {
    if (chunk_scale_ == 1) return;
    out_.digits.multiply_add(chunk_scale_, chunk_);
    chunk_ = 0;
    chunk_scale_ = 1;
  }

  Digits out_;
  std::uint32_t chunk_ = 0;
  std::uint32_t chunk_scale_ = 1;
  bool dropped_non_zero_ = false;
};

// digits * 10^exponent in one floating-point operation, when that is exact:
// both operands are doubles exactly and the operation rounds once, to
// double precision (not on an x87 that keeps extended precision).
Optional<double> fast_path(const Digits& value) noexcept {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (value.count > 15 || value.exponent < -22 || value.exponent > 22) return none;
  const auto digits = static_cast<double>(value.digits.low_bits());
  const double power =
      kPowers[static_cast<std::size_t>(value.exponent < 0 ? -value.exponent : value.exponent)];
  return value.exponent < 0 ? digits / power : digits * power;
#else
  (void)value;
  return none;
#endif
}

// The correctly rounded double of digits * 10^exponent.
double round_to_double(const Digits& value) noexcept {
  if (Optional<double> exact = fast_path(value)) return *exact;
  const std::int64_t leading = value.count + value.exponent;
  if (leading > kMaxLeadingExponent) return double_of(kExponentBits);
  if (leading < kMinLeadingExponent) return 0.0;

  BigUint numerator = value.digits;
  BigUint denominator(1);
  if (value.exponent >= 0) {
    numerator.multiply_pow10(value.exponent);
  } else {
    denominator.multiply_pow10(-value.exponent);
  }
  // Scale so that the quotient q = numerator * 2^shift / denominator lies in
  // [2^53, 2^55): 54 bits or one more.
  std::int64_t shift = 54 - (static_cast<std::int64_t>(numerator.bit_length()) -
                             static_cast<std::int64_t>(denominator.bit_length()));
  if (shift >= 0) {
    numerator.shift_left(static_cast<std::size_t>(shift));
  } else {
    denominator.shift_left(static_cast<std::size_t>(-shift));
  }
  BigUint step = denominator;
  step.shift_left(54);
  std::uint64_t quotient = 0;
  for (int bit = 54; bit >= 0; --bit) {
    if (numerator.compare(step) >= 0) {
      numerator.subtract(step);
      quotient |= std::uint64_t{1} << bit;
    }
    step.shift_right(1);
  }
  bool sticky = !numerator.is_zero();
  if (quotient >> 54 != 0) {
    sticky = sticky || (quotient & 1) != 0;
    quotient >>= 1;
    --shift;
  }
  // value = quotient * 2^-shift with quotient in [2^53, 2^54). Keep 53 bits,
  // fewer when the value is subnormal.
  const std::int64_t dropped = shift + kMinBinaryExponent > 1 ? shift + kMinBinaryExponent : 1;
  if (dropped >= 55) return 0.0;
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t rest = quotient & ((half << 1) - 1);
  std::uint64_t significand = quotient >> dropped;
  if (rest > half || (rest == half && (sticky || (significand & 1) != 0))) ++significand;
  return scaled_double(significand, dropped - shift);
}

// The decimal exponent after 'e', saturated far beyond either limit.
std::int64_t read_exponent(StringView digits, bool negative) noexcept {
  std::int64_t exponent = 0;
  for (char c : digits) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > 1'000'000'000'000) exponent = 1'000'000'000'000;
  }
  return negative ? -exponent : exponent;
}

// `units` / 10^fraction_digits as fixed-point text.
String fixed_text(const BigUint& units, std::size_t fraction_digits) {
  const String digits = units.to_string();
  if (fraction_digits == 0) return digits;
  String text;
  if (digits.size() <= fraction_digits) text.append(fraction_digits + 1 - digits.size(), '0');
  text += digits.view();
  const std::size_t point = text.size() - fraction_digits;
  String fixed(text.substr(0, point));
  fixed += '.';
  fixed += text.substr(point);
  return fixed;
}

// The text with `fraction_digits` fraction digits nearest to
// value = significand * 2^-scale among those that read back as `value`, if
// one does: the value rounded to that many digits, a tie up (as Rust writes
// an `f64`), or else rounded the other way (the nearer one can fall outside
// when the gap below `value` is half the gap above it).
Optional<String> fixed_text_reading_back(std::uint64_t significand, std::size_t scale,
                                         std::size_t fraction_digits, double value) {
  BigUint units(significand);
  units.multiply_pow10(static_cast<std::int64_t>(fraction_digits));
  const bool half = scale > 0 && units.bit(scale - 1);
  const bool more = scale > 1 && units.any_bit_below(scale - 1);
  units.shift_right(scale);
  String down = fixed_text(units, fraction_digits);
  if (!half && !more) return down;  // exact
  units.multiply_add(1, 1);
  String up = fixed_text(units, fraction_digits);
  String& nearest = half ? up : down;
  String& other = half ? down : up;
  if (to_double(nearest) == value) return std::move(nearest);
  if (to_double(other) == value) return std::move(other);
  return none;
}

// The multiple of 10^zeros nearest to the whole number `whole`, the exact
// value of `value`, written with its zeros, if it or the multiple on the
// other side reads back as `value` (nearest first, a tie up).
Optional<String> whole_text_reading_back(const BigUint& whole, std::size_t zeros, double value) {
  if (zeros == 0) return whole.to_string();
  BigUint units = whole;
  units.divide_pow10(zeros - 1);
  const std::uint32_t first_dropped = units.divide(10);
  const String padding(zeros, '0');
  String down = units.is_zero() ? String("0") : units.to_string() + padding;
  units.multiply_add(1, 1);
  String up = units.to_string() + padding;
  const bool half = first_dropped >= 5;
  String& nearest = half ? up : down;
  String& other = half ? down : up;
  if (to_double(nearest) == value) return std::move(nearest);
  if (to_double(other) == value) return std::move(other);
  return none;
}

}  // namespace

Optional<double> to_double(StringView text) noexcept {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && is_digit(text[i])) ++i;
  const StringView integer = text.substr(0, i);
  StringView fraction;
  if (i < n && text[i] == '.') {
    const std::size_t begin = ++i;
    while (i < n && is_digit(text[i])) ++i;
    fraction = text.substr(begin, i - begin);
  }
  if (integer.empty() && fraction.empty()) return none;
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t begin = i;
    while (i < n && is_digit(text[i])) ++i;
    if (i == begin) return none;
    exponent = read_exponent(text.substr(begin, i - begin), negative);
  }
  if (i != n) return none;

  DigitReader reader;
  reader.read(integer, false);
  reader.read(fraction, true);
  Digits digits = std::move(reader).finish();
  if (digits.count == 0) return 0.0;
  digits.exponent += exponent;
  return round_to_double(digits);
}

String shortest_fixed(double value) {
  const std::uint64_t all_bits = bits_of(value);
  const std::uint64_t bits = all_bits & ~kSignBit;
  if ((bits & kExponentBits) == kExponentBits && (bits & kFractionBits) != 0) return "nan";
  const String sign = (all_bits & kSignBit) != 0 ? "-" : "";
  if (bits == kExponentBits) return sign + "inf";
  const auto biased = static_cast<std::int64_t>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  // value = significand * 2^exponent
  const std::int64_t exponent = (biased == 0 ? 1 : biased) - 1075;
  if (exponent >= 0) {
    // A whole number: the most trailing zeros that still read back, found
    // by a binary search as below (a multiple of 10^z is one of 10^(z - 1)).
    BigUint whole(significand);
    whole.shift_left(static_cast<std::size_t>(exponent));
    const double target = double_of(bits);
    std::size_t low = 0;
    std::size_t high = whole.to_string().size();
    while (low < high) {
      const std::size_t middle = high - (high - low) / 2;
      if (whole_text_reading_back(whole, middle, target)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return sign + whole_text_reading_back(whole, low, target).value_or("");
  }
  const auto scale = static_cast<std::size_t>(-exponent);
  // Some text with `scale` fraction digits is exact, and one that reads back
  // with d digits is still there with d + 1: a binary search finds the fewest.
  const double target = double_of(bits);
  std::size_t low = 0;
  std::size_t high = scale;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (fixed_text_reading_back(significand, scale, middle, target)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return sign + fixed_text_reading_back(significand, scale, low, target).value_or("");
}

}  // namespace kairon_macros::decimal
