// The driver file killed at every write and sync of each change the
// definitions dialogs make, of the packing a change may set off and of the
// compaction at shut-down: the next start opens it with the old or the new
// definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_kill_test_support.h"
#include "printing/demo_drivers.h"
#include "printing/driver_file.h"

namespace {

using store_test::ReadAll;
using store_test::WriteAll;

const std::string kFillerKey = "FUELLER";

// A definition whose sixteen sequences, then its font sequences, hold
// `chars` characters in all.
constexpr int kFillerMax =
    (kDriverSequenceCount + TDriverRec::kFontSlots) * int(TDriverRec::kSequenceMax);

TPrinterDriver Filler(int chars) {
  TPrinterDriver d;
  const auto take = [&chars] {
    const int n = std::clamp(chars, 0, int(TDriverRec::kSequenceMax));
    chars -= n;
    return std::string(n, '7');
  };
  for (int i = 0; i < kDriverSequenceCount; ++i)
    d.Rec.SetSequence(static_cast<TDriverSequence>(i), take());
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot)
    d.Rec.SetFontSequenceText(slot, take());
  return d;
}

TPrinterDriver WithInit(const char* init) {
  TPrinterDriver d;
  d.Rec.SetWidth("132");
  d.Rec.SetSequence(dsInit, init);
  return d;
}

void ForgetDriverFile() {
  DriverFile.reset();
  DriverNames = {};
  DriverFileChanged = false;
}

class DriverFileKillTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dos::TempDirForTest dir;
    store_hooks::ProgramDir = dir.Dir();
    WriteDemoDriverFile();
    packed_ = ReadAll(DriverFilePath());
    // The dead space of a big definition put and deleted again, as large as
    // it gets without the deletion packing the file: the next change of
    // any kind packs it. More filler never packs less.
    int fits = -1;
    int packs = kFillerMax + 1;
    while (packs - fits > 1) {
      const int chars = (fits + packs) / 2;
      WriteAll(DriverFilePath(), packed_);
      OpenDriverFile();
      PutDriver(Filler(chars), kFillerKey);
      DeleteDriver(kFillerKey);
      const bool packed = DriverFile && DriverFile->DeadSize() == 0;
      ForgetDriverFile();
      (packed ? packs : fits) = chars;
      if (!packed) nearlyFull_ = ReadAll(DriverFilePath());
    }
    if (fits < 0) nearlyFull_.clear();
    store_hooks::ProgramDir.clear();
  }

  void SetUp() override { store_hooks::ProgramDir = dir_.Dir(); }
  void TearDown() override {
    ForgetDriverFile();
    store_hooks::ProgramDir.clear();
  }

  // The definitions as the program reads them: every key and its record.
  static std::string Definitions() {
    std::string all;
    for (int i = 0; DriverNames.List && i < DriverNames.List->Count(); ++i) {
      const std::string key = *DriverNames.List->At(i);
      auto d = GetDriver(key);
      all += key + '=' + (d ? std::string(d->Rec.Bytes().begin(), d->Rec.Bytes().end()) : "?");
    }
    return all;
  }

  // The definitions after the change, run to its end in this process.
  std::string DefinitionsAfter(const std::string& start, const std::function<void()>& change) {
    WriteAll(DriverFilePath(), start);
    OpenDriverFile();
    change();
    if (DriverFile) CloseDriverFile();
    ForgetDriverFile();
    OpenDriverFile();
    const std::string after = Definitions();
    ForgetDriverFile();
    return after;
  }

  long KillEverywhere(const std::string& start, const std::function<void()>& change) {
    const std::string path = dir_.Path("TARVODR.DRV");
    WriteAll(path, start);
    OpenDriverFile();
    const std::string before = Definitions();
    ForgetDriverFile();
    const std::string after = DefinitionsAfter(start, change);
    EXPECT_NE(before, after);

    dos::TKillRun run;
    run.Prepare = [&] {
      std::filesystem::remove(dir_.Path("TARVODR.$$$"));
      WriteAll(path, start);
    };
    run.Open = [] {
      OpenDriverFile();
      if (!DriverFile) ::_exit(3);
    };
    run.Change = change;
    run.AfterKill = [&](long n) {
      OpenDriverFile();
      EXPECT_NE(DriverFile, nullptr) << "not opened after a kill at point " << n;
      const std::string now = Definitions();
      EXPECT_TRUE(now == before || now == after) << "definitions lost at point " << n;
      ForgetDriverFile();
    };
    return resource_kill::ExpectOldOrNewAtEveryKill(path, run);
  }

  static inline std::string packed_;
  static inline std::string nearlyFull_;
  dos::TempDirForTest dir_;
};

TEST_F(DriverFileKillTest, EveryChangeSurvivesAKillAtEachOfItsPoints) {
  ASSERT_FALSE(nearlyFull_.empty());
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"new definition", [] { PutDriver(WithInit("27 64"), DriverKey("Neuer Drucker")); }},
      {"changed definition", [] { PutDriver(WithInit("27 69"), DriverKey("Laser PCL")); }},
      {"deleted definition", [] { DeleteDriver(DriverKey("9-Nadel ESC/P")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry, the index, a sync, the header, a sync.
    const long plain = KillEverywhere(packed_, c.change);
    EXPECT_GE(plain, 4);
    // The same, then packed into TARVODR.$$$ and renamed.
    const long packing = KillEverywhere(nearlyFull_, c.change);
    EXPECT_GT(packing, plain);
    // The same, then compacted at shut-down.
    const long closing = KillEverywhere(packed_, [&] {
      c.change();
      CloseDriverFile();
    });
    EXPECT_GT(closing, plain);
  }
}

}  // namespace
