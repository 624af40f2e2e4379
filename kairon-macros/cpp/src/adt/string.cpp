//===- adt/string.cpp - An owned, growable text ---------------------------===//
#include "adt/string.hpp"

namespace kairon_macros {

String::~String() = default;

String String::from_integer(long long value) {
  // The magnitude as unsigned, so the most negative value has one too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char digits[24];
  std::size_t start = sizeof digits;
  do {
    digits[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--start] = '-';
  return String(digits + start, sizeof digits - start);
}

}  // namespace kairon_macros
