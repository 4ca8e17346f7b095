#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

// Files read whole whatever their size against the room the caller gives,
// never beyond it, and what is not a readable file refused.
TEST(AtomicFileTest, ReadFileTakesAtMostTheRoomGiven) {
  dos::TempDirForTest dir;
  std::string big(100000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  const struct {
    std::size_t size;
    std::size_t maxBytes;
  } cases[] = {{0, 10}, {1, 0}, {174, 174}, {174, 175}, {257, 256}, {4096, 4096},
               {4097, 100000}, {100000, 100001}, {100000, 65536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, room " + std::to_string(c.maxBytes));
    store_test::WriteAll(dir.Path("F"), big.substr(0, c.size));
    std::string out = "old";
    ASSERT_TRUE(atomic_file::ReadFile(dir.Path("F"), out, c.maxBytes));
    EXPECT_EQ(out, big.substr(0, std::min(c.size, c.maxBytes)));
  }
  std::string out;
  EXPECT_FALSE(atomic_file::ReadFile(dir.Path("none"), out, 10));
  std::filesystem::create_directory(dir.Path("D"));
  EXPECT_FALSE(atomic_file::ReadFile(dir.Path("D"), out, 10));
  EXPECT_EQ(out, "");
}

}  // namespace
