// GEWST08.DAT killed at every write, sync and rename of a store the dialog
// makes: the next read finds the old inputs or the new ones, whole, and the
// file is never judged damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/store_test_support.h"
#include "platform/dos/kill_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "taxlaw/gewst08_file.h"

namespace {

TGewSt08Record Inputs(std::int64_t profit) {
  TGewSt08Record rec = NewGewSt08Record(2024);
  rec.SetProfit(profit);
  rec.SetRentImmovable(132000);
  rec.SetMultiplier(400);
  return rec;
}

std::string BytesOf(const TGewSt08Record& rec) {
  return std::string(rec.Bytes().begin(), rec.Bytes().end());
}

TEST(GewSt08FileKillTest, AKilledStoreLeavesTheOldOrTheNewWholeFile) {
  const std::string newBytes = BytesOf(Inputs(-60000));
  const struct {
    const char* what;
    bool there;  // a file before the store
  } cases[] = {{"replacing a file", true}, {"the first store", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dos::TempDirForTest dir;
    const std::string path = dir.Path("GEWST08.DAT");
    const std::string oldBytes = c.there ? BytesOf(Inputs(150000)) : std::string();
    dos::TKillRun run;
    run.Prepare = [&] {
      std::filesystem::remove(path);
      if (c.there) store_test::WriteAll(path, oldBytes);
    };
    run.Change = [&] {
      if (WriteGewSt08File(path, Inputs(-60000), false).Status != TGewSt08WriteStatus::Written)
        ::_exit(3);
    };
    run.AfterKill = [&](long n) {
      const TGewSt08ReadResult in = ReadGewSt08File(path, 2024);
      EXPECT_NE(in.Status, TGewSt08Status::Damaged) << "after a kill at point " << n;
      const std::string now = std::filesystem::exists(path) ? store_test::ReadAll(path) : "";
      EXPECT_TRUE(now == oldBytes || now == newBytes) << "after a kill at point " << n;
    };
    const long points = dos::ForEachKillPoint(run);
    // The data, a sync, the sync of the copy, the rename, the directory's sync.
    EXPECT_GE(points, 4);
    // Run to its end, the store leaves the new file.
    EXPECT_EQ(store_test::ReadAll(path), newBytes);
  }
}

}  // namespace
