/*
 * Lays out digit strings as German amounts and reads integers from text without ever reporting an
 * error. Both work on characters and integers alone, so no floating-point rounding enters.
 */
#include "common/number_helpers.h"

#include <limits>

std::string FormatAmount(std::string_view s, uint8_t dec, uint8_t width) {
  std::string t(s.substr(0, 80));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const bool negative = !t.empty() && t.front() == '-';
  if (negative) t.erase(0, 1);
  size_t zeros = 0;
  while (zeros < t.size() && t[zeros] == '0') ++zeros;
  t.erase(0, zeros);
  // Keeps at least one digit before the comma: "5" with two decimals becomes "005" and then
  // "0,05".
  if (dec >= t.size()) t.insert(0, dec + 1 - t.size(), '0');

  const int len = static_cast<int>(t.size());
  // The 1 taken off stops a dot from leading the number: six whole digits give one group, seven
  // give two.
  const int groups = (len - dec - 1) / 3;
  std::string tail = dec > 0 ? "," + t.substr(len - dec) : std::string();
  for (int i = 1; i <= groups; ++i) tail = "." + t.substr(len - dec - 3 * i, 3) + tail;
  std::string out = t.substr(0, len - 3 * groups - dec) + tail;

  // For width 10 and two decimals this is 10 + 2 dots + 1 comma = 13; the sign comes on top.
  const int fieldWidth = width + (width - dec - 1) / 3 + (dec > 0 ? 1 : 0);
  const int pad = fieldWidth - static_cast<int>(out.size());
  if (pad > 0) out.insert(0, static_cast<size_t>(pad), ' ');
  out += negative ? '-' : ' ';
  return out;
}

int32_t StrToLong(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Accumulated as a negative number, which reaches the lower limit too.
  int64_t value = 0;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 - (s[i] - '0');
    // Clamping at each digit also keeps the 64-bit product from overflowing on long input.
    if (value < kMin) value = kMin - 1;  // saturated; stays below the limit
  }
  if (negative) return value < kMin ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(value);
  if (-value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(-value);
}

int32_t StrToLongOrNone(std::string_view s) { return s.empty() ? -1 : StrToLong(s); }
