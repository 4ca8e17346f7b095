#include "common/real.h"

#include <algorithm>

namespace {

using U128 = unsigned __int128;

// A fraction numerator of up to 192 bits: a Real's fraction has at most
// 167 bits below the point, and one decimal step adds four.
class FractionDigits {
 public:
  FractionDigits(std::uint64_t numerator, int denominatorBits) : bits_(denominatorBits) {
    limbs_[0] = static_cast<std::uint32_t>(numerator);
    limbs_[1] = static_cast<std::uint32_t>(numerator >> 32);
    Mask();
  }

  // The next decimal digit of numerator / 2^bits.
  char NextDigit() {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t v = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    const int digit = static_cast<int>(Bit(bits_) | (Bit(bits_ + 1) << 1) | (Bit(bits_ + 2) << 2) |
                                       (Bit(bits_ + 3) << 3));
    Mask();
    return static_cast<char>('0' + digit);
  }

  // Whether what is left is at least one half.
  bool HalfOrMore() const { return Bit(bits_ - 1) != 0; }

 private:
  std::uint32_t Bit(int i) const { return (limbs_[i / 32] >> (i % 32)) & 1u; }

  void Mask() {
    for (int i = 0; i < kLimbs; ++i) {
      const int low = 32 * i;
      if (low >= bits_) {
        limbs_[i] = 0;
      } else if (bits_ - low < 32) {
        limbs_[i] &= (std::uint32_t{1} << (bits_ - low)) - 1;
      }
    }
  }

  static constexpr int kLimbs = 6;
  std::array<std::uint32_t, kLimbs> limbs_{};
  int bits_;
};

std::string DecimalText(U128 v) {
  std::string text;
  do {
    text.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

// Adds one unit in the last place of a digit string (the decimal point is
// skipped), growing it by a leading digit when every digit was 9.
void IncrementDigits(std::string& text) {
  for (auto i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(text.begin(), '1');
}

}  // namespace

std::string Real::ToFixedText(int decimals) const {
  decimals = std::max(decimals, 0);
  std::string text;
  if (IsZero() || Scale() >= 0) {
    const U128 whole = IsZero() ? 0 : static_cast<U128>(Significand()) << Scale();
    text = DecimalText(whole);
    if (decimals > 0) text += "." + std::string(static_cast<std::size_t>(decimals), '0');
  } else {
    const int k = -Scale();
    const std::uint64_t s = Significand();
    const std::uint64_t whole = k >= 64 ? 0 : s >> k;
    const std::uint64_t fraction = k >= 64 ? s : s & ((std::uint64_t{1} << k) - 1);
    FractionDigits digits(fraction, k);
    text = DecimalText(whole);
    if (decimals > 0) {
      text.push_back('.');
      for (int i = 0; i < decimals; ++i) text.push_back(digits.NextDigit());
    }
    if (digits.HalfOrMore()) IncrementDigits(text);
  }
  if (IsNegative()) text.insert(text.begin(), '-');
  return text;
}
