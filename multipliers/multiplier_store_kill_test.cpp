// A store of about every German municipality, killed at every write and
// sync of each kind of change the program makes to it: the next start finds
// the old or the new entries and never sets the file aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/resource_kill_test_support.h"

namespace {

constexpr int kMunicipalities = 11000;

std::string Name(int i) { return "ORT" + std::to_string(i) + (i % 2 ? "HAUSEN" : "BACH"); }

class MultiplierStoreKillTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterMultiplierEntry();
    dos::TempDirForTest dir;
    const std::string path = dir.Path("HEBESATZ.DAT");
    {
      TResourceFile file(std::make_unique<TBufStream>(path, stCreate, 1024));
      for (int i = 0; i < kMunicipalities; ++i) {
        TMultiplierEntry e;
        e.SetMultiplierText(std::to_string(300 + i % 200));
        e.SetRefCount(i % 3);
        file.Put(&e, Name(i));
      }
    }
    packed_ = store_test::ReadAll(path);
    // One change later: a whole index of dead space, so that the next
    // change packs the file as well.
    store_hooks::ProgramDir = dir.Dir();
    OpenMultiplierStore();
    AddMultiplierReference(Name(1));
    MultiplierStore()->Flush();
    withDeadIndex_ = store_test::ReadAll(path);
    store_hooks::ProgramDir.clear();
    CloseMultiplierStore();
  }

  void SetUp() override { store_hooks::ProgramDir = dir_.Dir(); }
  void TearDown() override { store_hooks::ProgramDir.clear(); }

  long KillEverywhere(const std::string& start, const std::function<void()>& change) {
    const std::string path = dir_.Path("HEBESATZ.DAT");
    dos::TKillRun run;
    run.Prepare = [&] {
      std::filesystem::remove(dir_.Path("HEBESATZ.$$$"));
      store_test::WriteAll(path, start);
    };
    run.Open = [] {
      if (!OpenMultiplierStore()) ::_exit(3);
    };
    run.Change = change;
    run.AfterKill = [&](long n) {
      std::vector<std::string> errors;
      store_hooks::ShowError = [&](const std::string& t) { errors.push_back(t); };
      EXPECT_TRUE(OpenMultiplierStore()) << n;
      const int count = MultiplierStore() ? MultiplierStore()->Count() : -1;
      EXPECT_TRUE(count >= kMunicipalities - 1 && count <= kMunicipalities + 1) << n;
      CloseMultiplierStore();
      store_hooks::ShowError = nullptr;
      EXPECT_TRUE(errors.empty()) << "set aside after a kill at point " << n;
      EXPECT_FALSE(std::filesystem::exists(dir_.Path("HEBESATZ.BAK"))) << n;
    };
    return resource_kill::ExpectOldOrNewAtEveryKill(path, run);
  }

  static void PutEntry(const std::string& key, const char* text) {
    TMultiplierEntry e;
    e.SetMultiplierText(text);
    PutMultiplierEntry(e, key);
  }

  static inline std::string packed_;
  static inline std::string withDeadIndex_;
  dos::TempDirForTest dir_;
};

TEST_F(MultiplierStoreKillTest, EveryKindOfChangeSurvivesAKillAtEachOfItsPoints) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"new entry", [] { PutEntry("NEUSTADT AM TEST", "455"); }},
      {"changed entry", [] { PutEntry(Name(4711), "999"); }},
      {"deleted entry", [] { DeleteMultiplierEntry(Name(815)); }},
      {"reference added", [] { AddMultiplierReference(Name(42)); }},
      {"reference released", [] { ReleaseMultiplierReference(Name(43)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry, the index, a sync, the header, a sync.
    const long plain = KillEverywhere(packed_, c.change);
    EXPECT_GE(plain, 4);
    // The same, and then packed into HEBESATZ.$$$ and renamed.
    const long packing = KillEverywhere(withDeadIndex_, c.change);
    EXPECT_GT(packing, plain);
  }
}

// The first entry of a store just created: killed before its first header
// is complete, the file is still an empty store, not a damaged one.
TEST_F(MultiplierStoreKillTest, TheFirstEntryOfANewStore) {
  const std::string path = dir_.Path("HEBESATZ.DAT");
  dos::TKillRun run;
  run.Prepare = [&] { store_test::WriteAll(path, ""); };
  run.Open = [] {
    if (!OpenMultiplierStore()) ::_exit(3);
  };
  run.Change = [] { PutEntry("ERSTE", "400"); };
  run.AfterKill = [&](long n) {
    std::vector<std::string> errors;
    store_hooks::ShowError = [&](const std::string& t) { errors.push_back(t); };
    EXPECT_TRUE(OpenMultiplierStore()) << n;
    CloseMultiplierStore();
    store_hooks::ShowError = nullptr;
    EXPECT_TRUE(errors.empty()) << "set aside after a kill at point " << n;
  };
  EXPECT_GE(resource_kill::ExpectOldOrNewAtEveryKill(path, run), 3);
}

}  // namespace
