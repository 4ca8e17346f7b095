/*
 * Checks the packed form against fixed values, then sends a stamp through a real file and back.
 * The fixed values do not depend on the time zone, while the file test passes through local time
 * in both directions.
 */
#include "platform/dos/file_time.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_error.h"
#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

TEST(FileTime, PackAndUnpack) {
  // back is kept apart from dt because packing loses information: 37 seconds are stored as 18 and
  // come back as 36, and a year before 1980 comes back as the start of the range.
  const struct {
    DateTime dt;
    uint32_t packed;
    DateTime back;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000, {1980, 1, 1, 0, 0, 0}},
      {{1994, 3, 17, 14, 25, 37}, 0x1C717332, {1994, 3, 17, 14, 25, 36}},  // odd second
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D, {2107, 12, 31, 23, 59, 58}},
      {{1970, 6, 1, 12, 0, 0}, 0x00210000, {1980, 1, 1, 0, 0, 0}},  // before DOS time
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackTime(c.dt), c.packed) << c.dt.year;
    const DateTime u = UnpackTime(c.packed);
    EXPECT_EQ((std::array{u.year, u.month, u.day, u.hour, u.min, u.sec}),
              (std::array{c.back.year, c.back.month, c.back.day, c.back.hour, c.back.min,
                          c.back.sec}));
  }
}

TEST(FileTime, PackedDateRoundTripsThroughAFile) {
  TempDirForTest tmp;
  const std::string file = tmp.Write("TARVOPG.DAT");
  // The second is even, so the stamp can be compared exactly after the round trip.
  const uint32_t stamp = PackTime({1996, 7, 4, 9, 30, 12});
  ASSERT_EQ(SetFTime(file, stamp), kOk);
  uint32_t read = 0;
  ASSERT_EQ(GetFTime(file, read), kOk);
  EXPECT_EQ(read, stamp);
}

TEST(FileTime, MissingFileIsReported) {
  TempDirForTest tmp;
  uint32_t read = 0;
  EXPECT_EQ(GetFTime(tmp.Path("NONE"), read), kFileNotFound);
  EXPECT_EQ(SetFTime(tmp.Path("NODIR/NONE"), 0x00210000), kPathNotFound);
}

TEST(FileTime, NowIsPlausible) {
  const DateTime now = Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  // Now and PackedFromTimeT convert the clock separately, so this compares their local years.
  const uint32_t packed = PackedFromTimeT(std::time(nullptr));
  EXPECT_EQ(UnpackTime(packed).year, now.year);
}

}  // namespace
}  // namespace dos
