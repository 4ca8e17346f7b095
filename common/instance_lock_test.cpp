/*
 * Checks that a directory has one holder at a time, and that a directory that cannot be opened is
 * refused.
 */
#include "common/instance_lock.h"

#include <gtest/gtest.h>

#include "platform/dos/temp_dir_for_test.h"

namespace {

TEST(InstanceLockTest, OneHolderPerDirectory) {
  dos::TempDirForTest dir, other;
  TInstanceLock first, second, elsewhere;
  ASSERT_TRUE(first.Acquire(dir.Dir()));
  // Each Acquire opens the directory anew, and flock treats separate opens as rivals even within
  // one process.
  EXPECT_FALSE(second.Acquire(dir.Dir()));
  EXPECT_FALSE(second.Held());
  EXPECT_TRUE(elsewhere.Acquire(other.Dir()));
  first.Release();
  EXPECT_TRUE(second.Acquire(dir.Dir()));
}

TEST(InstanceLockTest, MissingDirectoryIsRefused) {
  TInstanceLock lock;
  EXPECT_FALSE(lock.Acquire("/nonexistent-tarvo-dir/"));
}

}  // namespace
