/*
 * Checks that the running binary's path splits exactly into directory plus file name, and that the
 * version word reads 5.0.
 */
#include "platform/dos/program_info.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(ProgramInfo, PathAndDirectoryOfTheRunningProgram) {
  const std::string path = ProgramPath();
  const std::string dir = ProgramDir();
  // Must hold before back(), which is undefined on an empty string.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(path.substr(0, dir.size()), dir);
  EXPECT_EQ(path.substr(dir.size()), "dos_program_info_test");
  EXPECT_EQ(DosVersion() & 0xFF, 5);
  EXPECT_EQ(DosVersion() >> 8, 0);
}

}  // namespace
}  // namespace dos
