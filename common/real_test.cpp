/*
 * Pins the arithmetic, conversions and text output of Real, a six-byte binary floating-point
 * number with 40 significant bits. Expected values are formed outside the class: as literals, as
 * integers cut by CutTo40Bits, or as quotients taken apart by Decode and checked in 128-bit
 * integers. Arithmetic is expected to cut toward zero, while FromRatio must give the nearest Real;
 * several tests turn on that difference.
 */
#include "common/real.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/real_to_str.h"

namespace {

using U128 = unsigned __int128;

Real R(const Real::Bytes& b) { return Real::FromBytes(b); }

// The stored form read back independently of the class:
// value = (-1)^negative * significand * 2^scale.
struct Decoded {
  bool negative;
  std::uint64_t significand;
  int scale;
};

// Byte 0 is the exponent, byte 5 holds the sign and the top 7 fraction bits, bytes 4 down to 1 the
// other 32. The leading 1 is not stored and is put back as bit 39. For 1, 0x81 gives scale -39 and
// significand 2^39. Pass only non-zero values, since a zero has no leading 1.
Decoded Decode(const Real& r) {
  const Real::Bytes b = r.ToBytes();
  std::uint64_t m = b[5] & 0x7F;
  for (int i = 4; i >= 1; --i) m = (m << 8) | b[i];
  return {(b[5] & 0x80) != 0, m | (std::uint64_t{1} << 39), b[0] - 129 - 39};
}

// |v| cut toward zero to 40 significant bits.
std::uint64_t CutTo40Bits(std::uint64_t v) {
  int bits = 0;
  for (std::uint64_t t = v; t != 0; t >>= 1) ++bits;
  // 2^40 + 1 has 41 bits, so one is dropped and 2^40 remains.
  return bits > 40 ? (v >> (bits - 40)) << (bits - 40) : v;
}

TEST(RealTest, Int32ConvertsExactly) {
  const std::int32_t values[] = {0, 1, -1, 7, 100, -1500, 24000, 123456789, -987654321,
                                 INT32_MAX, INT32_MIN};
  for (const std::int32_t v : values) {
    const Real r(v);
    EXPECT_EQ(Trunc(r), v);
    EXPECT_EQ(Round(r), v);
    EXPECT_EQ(RealToStr(r, 0), std::to_string(v));
  }
  EXPECT_EQ(Real(1).ToBytes(), (Real::Bytes{0x81, 0, 0, 0, 0, 0x00}));
  EXPECT_EQ(Real(-1).ToBytes(), (Real::Bytes{0x81, 0, 0, 0, 0, 0x80}));
  // 100 is 1.5625 * 2^6: the exponent is 129 + 6 = 0x87, and 0.5625 in 7 bits is 72 = 0x48.
  EXPECT_EQ(Real(100).ToBytes(), (Real::Bytes{0x87, 0, 0, 0, 0, 0x48}));
  EXPECT_EQ(Real(0).ToBytes(), (Real::Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(RealTest, WideIntegersAreCutTowardZeroBeyond40Bits) {
  const std::int64_t values[] = {(std::int64_t{1} << 40) - 1, (std::int64_t{1} << 40) + 1,
                                 -((std::int64_t{1} << 41) + 3), 1234567890123456789LL,
                                 INT64_MIN + 1};
  for (const std::int64_t v : values) {
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
    // INT64_MIN itself could not be listed: its magnitude 2^63 does not fit this signed type.
    const auto cut = static_cast<std::int64_t>(CutTo40Bits(magnitude));
    EXPECT_EQ(Trunc(Real(v)), v < 0 ? -cut : cut) << v;
  }
}

TEST(RealTest, DecimalConstantsAreTheNearestReal) {
  EXPECT_EQ(Real::FromRatio(9, 10).ToBytes(), (Real::Bytes{0x80, 0x66, 0x66, 0x66, 0x66, 0x66}));
  EXPECT_EQ(Real::FromRatio(2, 1000).ToBytes(),
            (Real::Bytes{0x78, 0x8D, 0x97, 0x6E, 0x12, 0x03}));
  // The repeating AA pattern is rounded up in the lowest byte; a cut would leave 0xAA there.
  EXPECT_EQ(Real::FromRatio(1, 3).ToBytes(), (Real::Bytes{0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}));
  EXPECT_EQ(Real::FromRatio(-9, 10), -Real::FromRatio(9, 10));
  EXPECT_EQ(RealToStr(Real::FromRatio(9, 10), 17), "0.89999999999963620");
  EXPECT_EQ(RealToStr(Real::FromRatio(2, 1000), 17), "0.00199999999999889");
  // Both are constant expressions: no run-time conversion is involved.
  static_assert(Real::FromRatio(9, 10) < Real(1));
  static_assert(Round(Real(15) * Real::FromRatio(9, 10)) == 13);
}

TEST(RealTest, ProductsOfIntegersAreCutTo40Bits) {
  std::uint64_t seed = 12345;
  // The fixed seed repeats the same operands on each run; the high half is taken because the low
  // bits of such a generator have short periods.
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::int32_t>(seed >> 32);
  };
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t a = next();
    // A factor within ±999 keeps the product to 41 bits at most, so exact results are covered as
    // well as cut ones.
    const std::int64_t b = (i % 3 == 0) ? next() % 1000 : next();
    const std::int64_t exact = a * b;
    const std::uint64_t magnitude = exact < 0 ? 0 - static_cast<std::uint64_t>(exact) : exact;
    const auto cut = static_cast<std::int64_t>(CutTo40Bits(magnitude));
    ASSERT_EQ(Trunc(Real(a) * Real(b)), exact < 0 ? -cut : cut) << a << " * " << b;
  }
}

TEST(RealTest, QuotientsAreCutTowardZero) {
  std::uint64_t seed = 99;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::int32_t>(seed >> 32);
  };
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t a = next();
    std::int64_t b = (i % 2 == 0) ? next() % 1000 : next();
    if (b == 0) b = 7;
    const Decoded q = Decode(Real(a) / Real(b));
    ASSERT_EQ(q.negative, (a < 0) != (b < 0));
    // The quotient is at most 2^31 in size, so its scale is at most 31 - 39 = -8, and -q.scale is
    // a valid shift count.
    ASSERT_LT(q.scale, 0);
    // significand * |b| <= |a| * 2^-scale < (significand + 1) * |b|
    const U128 ua = static_cast<U128>(a < 0 ? -a : a) << -q.scale;
    const U128 ub = static_cast<U128>(b < 0 ? -b : b);
    // Both bounds together admit a single significand, the cut one; the products reach 2^71, hence
    // U128.
    ASSERT_LE(q.significand * ub, ua) << a << " / " << b;
    ASSERT_LT(ua, (q.significand + 1) * ub) << a << " / " << b;
  }
  // A rate of 1 % made as 10 / 1000 lies below the nearest Real of 0.01.
  EXPECT_LT(Real(10) / Real(1000), Real::FromRatio(1, 100));
  EXPECT_EQ(Real(336000) / Real(100), Real(3360));
}

TEST(RealTest, NineTenthsOfFifteenIsThirteen) {
  const Real product = Real(15) * Real::FromRatio(9, 10);
  // The stored 0.9 is about 3.6e-13 too small, so the product lies just under 13.5 and rounds to
  // 13. With 3360 the same error leaves a value just under 3024, which still rounds to 3024.
  EXPECT_LT(product, Real::FromRatio(27, 2));
  EXPECT_EQ(Round(product), 13);
  EXPECT_EQ(Round(Real(3360) * Real::FromRatio(9, 10)), 3024);
  EXPECT_EQ(Round(Real(-15) * Real::FromRatio(9, 10)), -13);
}

// -2.5 rounds to -3 but truncates to -2; 3/2 - 2^-30 is just short of the half and must stay 1.
TEST(RealTest, RoundTakesHalvesAwayFromZero) {
  const struct {
    Real value;
    std::int64_t round;
    std::int64_t trunc;
  } cases[] = {
      {Real::FromRatio(5, 2), 3, 2},        {Real::FromRatio(-5, 2), -3, -2},
      {Real::FromRatio(1, 2), 1, 0},        {Real::FromRatio(-1, 2), -1, 0},
      {Real::FromRatio(3, 2) - Real::FromRatio(1, 1 << 30), 1, 1},
      {Real::FromRatio(1, 3), 0, 0},        {Real::FromRatio(-2, 3), -1, 0},
      {Real::FromRatio(1, 1LL << 50), 0, 0}, {Real(0), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.value), c.round) << RealToStr(c.value, 12);
    EXPECT_EQ(Trunc(c.value), c.trunc) << RealToStr(c.value, 12);
  }
}

TEST(RealTest, SumsAreExactThenCut) {
  EXPECT_EQ(Real(1) + Real(2), Real(3));
  EXPECT_EQ(Real(5) - Real(8), Real(-3));
  EXPECT_EQ(Real(7) - Real(7), Real(0));
  EXPECT_EQ(Real::FromRatio(1, 2) + Real::FromRatio(1, 4), Real::FromRatio(3, 4));
  // At 2^40 the lowest kept bit is worth 2, just below it 1: adding 1 is lost, subtracting 1 is
  // exact.
  const Real big(std::int64_t{1} << 40);
  EXPECT_EQ(big + Real(1), big);  // the unit falls below the 40th bit
  EXPECT_EQ(big - Real(1), Real((std::int64_t{1} << 40) - 1));
  // A tiny subtrahend still moves the cut one unit down.
  EXPECT_EQ(big - Real::FromRatio(1, 1LL << 60), Real((std::int64_t{1} << 40) - 1));
  EXPECT_EQ(Real(3) + Real::FromRatio(1, 1LL << 60), Real(3));
  // The cut goes toward zero for negative sums too; rounding down would move this one past -3.
  EXPECT_EQ(Real(-3) - Real::FromRatio(1, 1LL << 60), Real(-3));
}

TEST(RealTest, ComparisonsFollowTheValue) {
  EXPECT_LT(Real(-2), Real(-1));
  EXPECT_LT(Real(-1), Real(0));
  EXPECT_LT(Real(0), Real::FromRatio(1, 1LL << 60));
  EXPECT_LT(Real::FromRatio(1, 3), Real::FromRatio(1, 2));
  EXPECT_GT(Real(1000), Real(999));
  // A zero exponent means zero, whatever the other bytes hold.
  EXPECT_EQ(R({0, 1, 2, 3, 4, 0x85}), Real(0));
  EXPECT_FALSE(R({0, 0, 0, 0, 0, 0x80}).IsNegative());
}

// The last pattern is a zero with a stray fraction byte. It must come back unchanged, so FromBytes
// may not normalise it.
TEST(RealTest, BytesRoundTrip) {
  const Real::Bytes bytes[] = {{0x80, 0x66, 0x66, 0x66, 0x66, 0x66},
                               {0x98, 0x12, 0x34, 0x56, 0x78, 0x9A},
                               {0, 0xFF, 0, 0, 0, 0}};
  for (const auto& b : bytes) EXPECT_EQ(R(b).ToBytes(), b);
}

TEST(RealTest, OutOfRangeResultsStayDefined) {
  const Real huge = R({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(huge * Real(2), huge);
  EXPECT_EQ(-huge * Real(2), -huge);
  // 2^-124 still fits, but the third factor gives 2^-186, below the smallest exponent, so the
  // result is zero.
  EXPECT_EQ(Real::FromRatio(1, 1LL << 62) * Real::FromRatio(1, 1LL << 62) *
                Real::FromRatio(1, 1LL << 62),
            Real(0));
  EXPECT_EQ(Real(5) / Real(0), huge);
  EXPECT_EQ(Real(0) / Real(0), Real(0));
  EXPECT_EQ(Round(huge), INT64_MAX);
  EXPECT_EQ(Round(-huge), INT64_MIN);
}

// Rounding uses the exact binary value: 1/8 is a true tie and gives 0.13, 9999.9 carries into a
// fifth digit, and 2^-40 prints all its 40 decimals. A negative count such as -4 acts like 0.
TEST(RealToStrTest, FixedPointText) {
  const struct {
    Real value;
    int dec;
    const char* text;
  } cases[] = {
      {Real(0), 0, "0"},
      {Real(0), 2, "0.00"},
      {Real(-1500), 0, "-1500"},
      {Real(1234567), 2, "1234567.00"},
      {Real::FromRatio(5, 2), 0, "3"},
      {Real::FromRatio(-5, 2), 0, "-3"},
      {Real::FromRatio(199, 2), 0, "100"},
      {Real::FromRatio(9, 10), 2, "0.90"},
      {Real::FromRatio(1, 3), 5, "0.33333"},
      {Real::FromRatio(-2, 3), 3, "-0.667"},
      {Real::FromRatio(1, 8), 2, "0.13"},
      {Real::FromRatio(1, 8), 5, "0.12500"},
      // The nearest Real of 9.995 lies below it.
      {Real::FromRatio(9995, 1000), 2, "9.99"},
      {Real::FromRatio(99999, 10), 0, "10000"},
      {Real::FromRatio(1, 1LL << 40), 40, "0.0000000000009094947017729282379150390625"},
      {Real(std::int64_t{1} << 40) * Real(std::int64_t{1} << 40), 0, "1208925819614629174706176"},
      {Real(3), -4, "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToStr(c.value, c.dec), c.text);
}

}  // namespace
