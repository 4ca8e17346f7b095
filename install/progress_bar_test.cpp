/*
 * Sets one value on a fresh bar for each case and checks its text: the length, the number of
 * blocks and their place at the left.
 */
#include "install/progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ProgressBarTest, FillsInProportionClampedToItsWidth) {
  const struct {
    int64_t total;
    int64_t value;
    int blocks;
  } cases[] = {
      {0, 5, 0},  // no sizes at all: the bar stays empty
      {100, 0, 0},
      {100, 50, 22},
      {100, 100, 44},
      {100, 150, 44},
      {100, -5, 0},
      // Beyond 32 bits: a distribution of several gigabytes.
      {int64_t{6} << 30, int64_t{3} << 30, 22},
  };
  for (const auto& c : cases) {
    // Columns 3 to 47 make the bar 44 wide, so half the total gives 22 blocks.
    TProgressBar bar(TRect(3, 9, 47, 10));
    EXPECT_EQ(bar.text, std::string(44, '\xB1'));
    bar.Total = c.total;
    bar.SetValue(c.value);
    EXPECT_EQ(bar.Current, c.value);
    ASSERT_EQ(bar.text.size(), 44u);
    EXPECT_EQ(std::count(bar.text.begin(), bar.text.end(), '\xDB'), c.blocks)
        << c.total << " " << c.value;
    EXPECT_EQ(bar.text.find_first_not_of('\xDB'), c.blocks == 44 ? std::string::npos : size_t(c.blocks));
  }
}

}  // namespace
