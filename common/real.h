// The 6-byte software floating-point number of the tax figures. Tax advisers
// compare our figures with those of the DOS version to the mark, so the
// arithmetic is done bit for bit on the stored form and never through the
// host's floating point: the same inputs give the same figures on every
// compiler and machine.
//
// Stored form (6 bytes): byte 0 is the exponent biased by 129 (0 means the
// number is zero), bytes 1-5 the 39 stored mantissa bits, least significant
// byte first, with the sign in the top bit of byte 5. A hidden leading 1
// completes the 40-bit significand:
//   value = (-1)^sign * significand * 2^(exponent - 129 - 39).
//
// Integers up to 2^40 in magnitude convert exactly. Products, quotients,
// sums and differences are formed exactly and then cut toward zero to the
// 40 significant bits, which is why Round(Real(15) * Real::FromRatio(9, 10))
// is 13 and not 14: the factor lies just below nine tenths and the product
// is never rounded up.
//
// There are no exceptions and no error state: a result beyond the largest
// magnitude (about 1.7e38) is held at the largest magnitude, one below the
// smallest becomes zero, and a quotient by zero is the largest magnitude
// with the dividend's sign (0 / 0 is 0). The tax figures stay far from all
// three.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <string>

class Real {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real() = default;

  // Exact up to 2^40 in magnitude (every 32-bit value); larger values are
  // cut toward zero to 40 significant bits.
  constexpr explicit Real(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    *this = Pack(negative, magnitude, 0);
  }

  // The Real nearest to num / den (an exact tie goes away from zero).
  // Decimal constants are made this way at compile time:
  // FromRatio(9, 10) is 0.89999999999963620, bytes 80 66 66 66 66 66.
  static constexpr Real FromRatio(std::int64_t num, std::int64_t den) {
    const bool negative = (num < 0) != (den < 0);
    const std::uint64_t n = Magnitude(num);
    const std::uint64_t d = Magnitude(den);
    if (n == 0) return Real();
    if (d == 0) return Largest(num < 0);
    // Scale so that the quotient carries 41 bits: 40 for the significand and
    // one to round with.
    int t = 41 - (BitLength(n) - BitLength(d));
    U128 x = Scaled(n, d, t);
    if (x >> 41) {
      --t;
      x = Scaled(n, d, t);
    }
    return Pack(negative, (x + 1) >> 1, 1 - t);
  }

  static constexpr Real FromBytes(const Bytes& bytes) {
    Real r;
    r.bytes_ = bytes;
    return r;
  }
  constexpr Bytes ToBytes() const { return bytes_; }

  constexpr bool IsZero() const { return bytes_[0] == 0; }
  constexpr bool IsNegative() const { return !IsZero() && (bytes_[5] & 0x80) != 0; }

  constexpr Real operator-() const {
    if (IsZero()) return Real();
    Real r = *this;
    r.bytes_[5] ^= 0x80;
    return r;
  }

  friend constexpr Real operator*(const Real& a, const Real& b) {
    if (a.IsZero() || b.IsZero()) return Real();
    const U128 product = static_cast<U128>(a.Significand()) * b.Significand();
    return Pack(a.IsNegative() != b.IsNegative(), product, a.Scale() + b.Scale());
  }

  friend constexpr Real operator/(const Real& a, const Real& b) {
    if (a.IsZero()) return Real();
    if (b.IsZero()) return Largest(a.IsNegative());
    // 41 extra bits leave a quotient of at least 41 bits; cutting it to 40
    // afterwards equals cutting the exact quotient.
    const U128 quotient = (static_cast<U128>(a.Significand()) << 41) / b.Significand();
    return Pack(a.IsNegative() != b.IsNegative(), quotient, a.Scale() - b.Scale() - 41);
  }

  friend constexpr Real operator+(const Real& a, const Real& b) { return Sum(a, b, false); }
  friend constexpr Real operator-(const Real& a, const Real& b) { return Sum(a, b, true); }

  friend constexpr bool operator==(const Real& a, const Real& b) { return (a <=> b) == 0; }
  friend constexpr std::strong_ordering operator<=>(const Real& a, const Real& b) {
    const int sa = a.Signum();
    const int sb = b.Signum();
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::strong_ordering::equal;
    const std::strong_ordering magnitude =
        a.bytes_[0] != b.bytes_[0] ? a.bytes_[0] <=> b.bytes_[0]
                                   : a.Significand() <=> b.Significand();
    return sa > 0 ? magnitude : 0 <=> magnitude;
  }

  // Nearest integer, halves away from zero; held at the int64 range.
  friend constexpr std::int64_t Round(const Real& r) { return r.ToInteger(true); }
  // Integer part, toward zero; held at the int64 range.
  friend constexpr std::int64_t Trunc(const Real& r) { return r.ToInteger(false); }

  // Fixed-point text with exactly `decimals` decimals: the exact decimal
  // expansion of the binary value, rounded half away from zero at the last
  // decimal; "." as decimal point, a leading "-" for a negative value, no
  // blanks. Negative `decimals` count as 0.
  std::string ToFixedText(int decimals) const;

 private:
  using U128 = unsigned __int128;

  static constexpr int kBias = 129;
  static constexpr int kFractionBits = 39;

  static constexpr std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  }

  static constexpr int BitLength(U128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(v));
  }

  // floor(n * 2^t / d)
  static constexpr U128 Scaled(std::uint64_t n, std::uint64_t d, int t) {
    return t >= 0 ? (static_cast<U128>(n) << t) / d : n / (static_cast<U128>(d) << -t);
  }

  static constexpr Real Largest(bool negative) {
    Real r;
    r.bytes_ = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(negative ? 0xFF : 0x7F)};
    return r;
  }

  // The Real of (-1)^negative * magnitude * 2^scale, cut toward zero to 40
  // significant bits.
  static constexpr Real Pack(bool negative, U128 magnitude, int scale) {
    if (magnitude == 0) return Real();
    const int top = BitLength(magnitude) - 1;
    std::uint64_t significand = 0;
    if (top >= kFractionBits) {
      significand = static_cast<std::uint64_t>(magnitude >> (top - kFractionBits));
    } else {
      significand = static_cast<std::uint64_t>(magnitude) << (kFractionBits - top);
    }
    const int exponent = scale + top + kBias;
    if (exponent < 1) return Real();
    if (exponent > 255) return Largest(negative);
    Real r;
    r.bytes_[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
      r.bytes_[i] = static_cast<std::uint8_t>(significand >> (8 * (i - 1)));
    }
    r.bytes_[5] = static_cast<std::uint8_t>((r.bytes_[5] & 0x7F) | (negative ? 0x80 : 0));
    return r;
  }

  constexpr std::uint64_t Significand() const {
    std::uint64_t s = bytes_[5] & 0x7F;
    for (int i = 4; i >= 1; --i) s = (s << 8) | bytes_[i];
    return s | (std::uint64_t{1} << kFractionBits);
  }

  // value = Significand() * 2^Scale()
  constexpr int Scale() const { return bytes_[0] - kBias - kFractionBits; }

  constexpr int Signum() const { return IsZero() ? 0 : (IsNegative() ? -1 : 1); }

  static constexpr Real Sum(const Real& a, const Real& b, bool subtract) {
    const Real c = subtract ? -b : b;
    if (a.IsZero()) return c;
    if (c.IsZero()) return a;
    // Align on the smaller operand's scale. Beyond 82 bits apart the smaller
    // one only decides the direction of the cut, so a single unit in its
    // place gives the same 40 bits as its exact value.
    const bool aLarger = (a.bytes_[0] != c.bytes_[0]) ? a.bytes_[0] > c.bytes_[0]
                                                      : a.Significand() >= c.Significand();
    const Real& big = aLarger ? a : c;
    const Real& small = aLarger ? c : a;
    int shift = big.Scale() - small.Scale();
    U128 smallMagnitude = small.Significand();
    if (shift > 82) {
      shift = 82;
      smallMagnitude = 1;
    }
    const U128 bigMagnitude = static_cast<U128>(big.Significand()) << shift;
    const int scale = big.Scale() - shift;
    if (big.IsNegative() == small.IsNegative()) {
      return Pack(big.IsNegative(), bigMagnitude + smallMagnitude, scale);
    }
    return Pack(big.IsNegative(), bigMagnitude - smallMagnitude, scale);
  }

  constexpr std::int64_t ToInteger(bool round) const {
    if (IsZero()) return 0;
    const int scale = Scale();
    std::uint64_t magnitude = 0;
    if (scale >= 0) {
      if (scale > 23) return IsNegative() ? INT64_MIN : INT64_MAX;
      magnitude = Significand() << scale;
    } else {
      const int k = -scale;
      if (k > 41) return 0;
      const std::uint64_t s = Significand();
      magnitude = round ? (s + (std::uint64_t{1} << (k - 1))) >> k : s >> k;
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
      return IsNegative() ? INT64_MIN : INT64_MAX;
    }
    const auto m = static_cast<std::int64_t>(magnitude);
    return IsNegative() ? -m : m;
  }

  Bytes bytes_{};
};
