// A resource file on a host file, as the programs keep theirs, killed at
// every write and sync of a change: it always opens to the old or the new
// entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/resource_kill_test_support.h"
#include "platform/tv/test_byte_item.h"

namespace {

void RegisterTestTypes() {
  static bool done = [] { return RegisterType(MakeStreamRec<TByteItem>(3200)); }();
  (void)done;
}

std::string Key(int i) { return "ORT" + std::to_string(i); }

// 600 entries: an index of several buffers.
std::string StoreBytes(const std::string& path) {
  {
    TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 1024));
    for (int i = 0; i < 600; ++i) {
      TByteItem item(static_cast<uint8_t>(i));
      rf.Put(&item, Key(i));
    }
  }
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ResourceFileKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    path_ = dir_.Path("STORE.DAT");
    bytes_ = StoreBytes(path_);
  }

  long KillEverywhere(const std::string& start, const std::function<void(TResourceFile&)>& change) {
    dos::TKillRun run;
    run.Prepare = [&] { dir_.Write("STORE.DAT", start); };
    run.Open = [&] {
      file_ = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path_, stOpen, 1024));
    };
    run.Change = [&] {
      change(*file_);
      file_->Flush();
    };
    // What a kill left must also take the next change.
    run.AfterKill = [&](long n) {
      TResourceFile again(std::make_unique<TBufStream>(path_, stOpen, 1024));
      ASSERT_EQ(again.Stream()->Status, stOk) << n;
      TByteItem item(77);
      again.Put(&item, "NACH");
      again.Flush();
      TResourceFile reread(std::make_unique<TBufStream>(path_, stOpenRead, 1024));
      std::unique_ptr<TByteItem> got = reread.GetAs<TByteItem>("NACH");
      EXPECT_TRUE(got && got->Value == 77) << n;
    };
    return resource_kill::ExpectOldOrNewAtEveryKill(path_, run);
  }

  dos::TempDirForTest dir_;
  std::string path_;
  std::string bytes_;
  std::unique_ptr<TResourceFile> file_;
};

TEST_F(ResourceFileKillTest, EveryChangeSurvivesAKillAtEachOfItsPoints) {
  TByteItem item(200);
  const struct {
    const char* what;
    std::function<void(TResourceFile&)> change;
  } cases[] = {
      {"new entry", [&](TResourceFile& f) { f.Put(&item, "NEU"); }},
      {"changed entry", [&](TResourceFile& f) { f.Put(&item, Key(300)); }},
      {"deleted entry", [&](TResourceFile& f) { f.Delete(Key(5)); }},
      {"several", [&](TResourceFile& f) {
         f.Put(&item, Key(1));
         f.Delete(Key(2));
         f.Put(&item, "ZZ");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entries, the index and its trailer, a sync, the header, a sync.
    EXPECT_GE(KillEverywhere(bytes_, c.change), 4);
  }
}

TEST_F(ResourceFileKillTest, ANewFileKilledBeforeItsFirstHeaderIsAnEmptyStore) {
  TByteItem item(1);
  EXPECT_GE(KillEverywhere("", [&](TResourceFile& f) { f.Put(&item, "ERST"); }), 3);
}

// A store killed between its changes several times over keeps working and
// keeps its entries.
TEST_F(ResourceFileKillTest, KilledAgainAndAgain) {
  std::string start = bytes_;
  for (int round = 0; round < 3; ++round) {
    TByteItem item(static_cast<uint8_t>(100 + round));
    EXPECT_GE(KillEverywhere(start, [&](TResourceFile& f) { f.Put(&item, Key(round)); }), 4);
    std::ifstream in(path_, std::ios::binary);
    start.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TResourceFile rf(std::make_unique<TBufStream>(path_, stOpenRead, 1024));
  EXPECT_EQ(rf.Count(), 600);
  for (int round = 0; round < 3; ++round) {
    std::unique_ptr<TByteItem> got = rf.GetAs<TByteItem>(Key(round));
    EXPECT_TRUE(got && got->Value == 100 + round) << round;
  }
}

}  // namespace
