// The program on a nearly full disk: what cannot be written is named at
// once, with the file and the reason; the lists show what the files hold;
// once space is free again the next change is written as usual.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/program_commands.h"
#include "common/small_disk_for_test.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/keys.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/stream.h"
#include "printing/driver_file.h"
#include "shell/shell_test_support.h"

namespace {

namespace fs = std::filesystem;

class FullDiskTest : public shell_test::ProgramDirTest {
 protected:
  void SetUp() override {
    ProgramDirTest::SetUp();
    dir_.MakeDir("disk");
    disk_ = std::make_unique<store_test::SmallDiskForTest>(Path("disk"), 256);
    if (!disk_->Unavailable().empty()) GTEST_SKIP() << disk_->Unavailable();
    for (const char* f : {"HINT.RES", "TARVOPG.RES", "TARVODR.DRV"})
      fs::copy_file(Path(f), Disk(f));
    fs::current_path(Disk(""));
  }
  void TearDown() override {
    ProgramDirTest::TearDown();
    disk_.reset();
  }

  std::string Disk(const std::string& name) const { return Path("disk/" + name); }
  bool Shows(const std::string& text) const { return app_->Screen().find(text) != std::string::npos; }
  void Type(const std::string& text) {
    for (char c : text) app_->Key(static_cast<uint8_t>(c));
  }
  // The box naming the file, why it was not written and what that means;
  // confirmed.
  void ExpectBox(const std::string& file, const std::string& consequence) {
    EXPECT_TRUE(Shows("Die Datei " + file + " kann nicht")) << app_->Screen();
    EXPECT_TRUE(Shows("geschrieben werden: Datenträger voll."_cp)) << app_->Screen();
    EXPECT_TRUE(Shows(consequence)) << app_->Screen();
    app_->Key(kbEnter);
  }
  // No box: the entry was stored and the list shows it; the list is left.
  void ExpectListed(const std::string& key) {
    EXPECT_FALSE(Shows("kann nicht")) << app_->Screen();
    EXPECT_TRUE(Shows(" " + key)) << app_->Screen();
    app_->Key(kbEsc);
  }
  void TypeMultiplier() {
    Type("Bonn");
    app_->Key(kbTab);
    Type("410");
    app_->Key(kbEnter);
  }

  std::unique_ptr<store_test::SmallDiskForTest> disk_;
  std::unique_ptr<shell_test::TestApp> app_;
};

TEST_F(FullDiskTest, WhatCannotBeWrittenIsNamedAndTheNextChangeIsStored) {
  app_ = std::make_unique<shell_test::TestApp>(terminal_, Disk(""));
  shell_test::TestApp& app = *app_;
  app.Init();
  const std::string lost = "Die Änderung ist nicht gespeichert."_cp;
  app.Then([&] { app.Key(kbEsc); })  // the About box of the first start
      .Then([&] {
        disk_->Fill();
        app.PutEvent(TEvent::Command(cmMultipliers));
      })
      .Then([&] { app.Key(kbAltN); })
      .Then([&] { TypeMultiplier(); })
      .Then([&] { ExpectBox("HEBESATZ.DAT", lost); })
      .Then([&] {
        // The list holds what the file holds.
        EXPECT_FALSE(Shows(" BONN")) << app.Screen();
        EXPECT_EQ(MultiplierStore()->Count(), 0);
        disk_->Free();
        app.Key(kbAltN);
      })
      .Then([&] { TypeMultiplier(); })
      .Then([&] { ExpectListed("BONN"); })
      // A printer definition: Stammdaten, Drucker-Zuordnung, the driver
      // list of printer 1, a new definition.
      .Then([&] {
        disk_->Fill();
        app.Key(kbAltS);
        app.Key('d');
      })
      .Then([&] { app.Key(kbDown); })
      .Then([&] { app.Key(kbAltN); })
      .Then([&] {
        Type("Laser");
        app.Key(kbAltO);
      })
      .Then([&] { ExpectBox("TARVODR.DRV", lost); })
      .Then([&] {
        EXPECT_FALSE(Shows(" LASER")) << app.Screen();
        EXPECT_EQ(DriverFile->Count(), 0);
        disk_->Free();
        app.Key(kbAltN);
      })
      .Then([&] {
        Type("Laser");
        app.Key(kbAltO);
      })
      .Then([&] { ExpectListed("LASER"); })
      .Then([&] { app.Key(kbEsc); })
      // At the end the disk is full again: the desktop, the settings and the
      // packed copies of both stores cannot be written, and each says so.
      .Then([&] {
        disk_->Fill();
        app.Quit();
      })
      .Then([&] { ExpectBox("TARVOPG.DSK", "Die Fensterlage ist nicht gespeichert."); })
      .Then([&] { ExpectBox("TARVOPG.CFG", "Die Einstellungen sind nicht gespeichert."); })
      .Then([&] { ExpectBox("HEBESATZ.DAT", "Ihre Einträge sind unverändert erhalten."_cp); })
      .Then([&] { ExpectBox("TARVODR.DRV", "Ihre Einträge sind unverändert erhalten."_cp); });
  app.Run();
  app.Done();
  disk_->Free();

  // Each store holds the change made after the space was freed, and nothing
  // half-written is left beside them.
  TResourceFile multipliers(std::make_unique<TBufStream>(Disk("HEBESATZ.DAT"), stOpenRead, 512));
  EXPECT_EQ(multipliers.Count(), 1);
  EXPECT_EQ(multipliers.KeyAt(0), "BONN");
  TResourceFile drivers(std::make_unique<TBufStream>(Disk("TARVODR.DRV"), stOpenRead, 512));
  EXPECT_EQ(drivers.Count(), 1);
  EXPECT_EQ(drivers.KeyAt(0), "LASER");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Disk(""))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"HEBESATZ.DAT", "HINT.RES", "TARVODR.DRV",
                                             "TARVOPG.RES"}));
}

}  // namespace
