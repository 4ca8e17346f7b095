// The dialog of the law from 2008 in the real program, driven headless from
// its menu item: what is typed lands in GEWST08.DAT byte for byte, Cancel
// and refused values leave the file alone, and a damaged file is only
// replaced when the user chooses to start from empty values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/small_disk_for_test.h"
#include "companies/company_master.h"
#include "companies/company_store.h"
#include "shell/shell_test_support.h"
#include "taxlaw/gewst08_file.h"

namespace {

using shell_test::TestApp;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Hex(std::initializer_list<const char*> lines) {
  std::vector<uint8_t> bytes;
  for (const char* line : lines)
    for (std::string s = line; !s.empty();) {
      bytes.push_back(static_cast<uint8_t>(std::stoul(s.substr(0, 2), nullptr, 16)));
      s.erase(0, std::min<std::size_t>(3, s.size()));
    }
  return bytes;
}

class Law2008InputTest : public shell_test::ProgramDirTest {
 protected:
  void SetUp() override {
    // One folder deeper than the frame's tests: the resources are found
    // through the build directory.
    setenv("TARVO_BINARY_DIR", TARVO_BINARY_DIR, 0);
    ProgramDirTest::SetUp();
    dir_.MakeDir("ACME.MAN");
  }
  void WriteAcme() {
    TCompanyMaster m;
    m.Rec.SetShortName("ACME");
    m.Rec.SetLine1("Acme GmbH");
    ASSERT_TRUE(WriteMaster(m));
  }
  std::string DataFile() const { return Path("ACME.MAN/GEWST08.DAT"); }
  void WriteDataFile(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(DataFile(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static bool Has(const TestApp& app, const std::string& s) {
    return app.Screen().find(s) != std::string::npos;
  }
  // The figure beside the group button whose label starts with `label`.
  static std::string Beside(const TestApp& app, const std::string& label) {
    const std::string screen = app.Screen();
    const std::size_t at = screen.find("\xBA  " + label);
    if (at == std::string::npos) return "no label " + label;
    const std::size_t from = screen.find_first_not_of(' ', at + 3 + label.size());
    return screen.substr(from, screen.find_first_not_of("0123456789.,-*", from) - from);
  }
  static void Type(TestApp& app, const std::string& s) {
    for (char c : s) app.Key(static_cast<uint8_t>(c));
  }
  // Empties the focused field and types s.
  static void Replace(TestApp& app, const std::string& s) {
    app.Key(kbEnd);
    for (int i = 0; i < 14; ++i) app.Key(kbBack);
    Type(app, s);
  }
  // Starts the program on ACME and opens the dialog from the Eingabe menu.
  void OpenDialog(TestApp& app) {
    app.Init();
    WriteAcme();
    ASSERT_TRUE(SwitchCompany("ACME"));
    app.Then([&] { app.Key(kbEsc); })  // the About box of a first start
        .Then([&] {
          app.Key(kbAltE);
          app.Key('2');
        });
  }
};

// The year, the lines and two groups, a sign on the profit, a digit too many
// and a "-" in an unsigned field; a reserved field of the old file stays.
TEST_F(Law2008InputTest, OkStoresTheTypedValuesByteForByte) {
  TGewSt08Record old = NewGewSt08Record(2019);
  old.SetProfit(7);
  old.SetAmount(27, 0x1122);
  WriteDataFile({old.Bytes().begin(), old.Bytes().end()});
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] {
       ASSERT_TRUE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
       EXPECT_TRUE(Has(app, "2019"));
       Replace(app, "2025");
       app.Key(kbTab);
       Replace(app, "-9999999999999");  // 13 digits: the last one is refused
       app.Key(kbTab);
       Replace(app, "410");
       app.Key(kbTab);
       Replace(app, "-5000");  // the loss is entered as a positive amount
       app.Key(kbTab);
       Replace(app, "800");
       app.Key(kbAltH);
       app.Key(kbDown);
     })
      .Then([&] {
        // From 2010 the share of immovable rents is one half.
        EXPECT_TRUE(Has(app, "Miete unbewegliche WG, 1/2 (\x15 8 Nr. 1 e)"));
        Replace(app, "1000");
        for (int i = 0; i < 4; ++i) app.Key(kbTab);
        Replace(app, "999999999999");
        app.Key(kbEnter);
      })
      .Then([&] {
        // Beside the button the addition the computation makes: a quarter
        // of 1 000 + 999 999 999 999 / 2 - 200 000, a fraction of a cent
        // dropped.
        EXPECT_EQ(Beside(app, "Hinzurechnungen (\x15 8 Nr. 1)"), "124.999.950.249,87");
        app.Key(kbAltK);
        app.Key(kbDown);
      })
      .Then([&] {
        // EZ 2025 takes the Grundsteuerwert.
        EXPECT_TRUE(Has(app, "Grundsteuerwert Grundbesitz"));
        Replace(app, "250000");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(Beside(app, "K\x81rzungen (\x15 9)"), "275,00");
        EXPECT_TRUE(Has(app, "-999.999.999.999") || Has(app, "999.999.999.999-"));
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  EXPECT_EQ(ReadFile(DataFile()), Hex({
      "47 53 30 38 01 00 e9 07 01 f0 5a 2b 17 ff ff ff",
      "e8 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "ff 0f a5 d4 e8 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "90 d0 03 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "88 13 00 00 00 00 00 00 20 03 00 00 00 00 00 00",
      "9a 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "22 11 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}));
}

// Beside each button what the report takes of the group, not the sum of
// what was typed: the GmbH of EZ 2019, then the same inputs in EZ 2025 (a
// larger financing allowance, 0.11 % of the Grundsteuerwert) as soon as the
// new year is typed.
TEST_F(Law2008InputTest, TheFiguresBesideTheButtonsAreTheComputationsForTheYearShown) {
  TGewSt08Record old = NewGewSt08Record(2019);
  old.SetDebtCharges(40000);
  old.SetAnnuities(9000);
  old.SetSilentPartners(1000);
  old.SetRentMovable(24000);
  old.SetRentImmovable(132000);
  old.SetPropertyValue(200000);
  old.SetDonations(7);
  old.SetForeignTaxes(3);
  WriteDataFile({old.Bytes().begin(), old.Bytes().end()});
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] {
       EXPECT_EQ(Beside(app, "Hinzurechnungen (\x15 8 Nr. 1)"), "5.200,00");
       EXPECT_EQ(Beside(app, "Weitere Hinzurechnungen (\x15 8)"), "3,00");
       EXPECT_EQ(Beside(app, "K\x81rzungen (\x15 9)"), "3.367,00");
       Replace(app, "2025");
     })
      .Then([&] {
        EXPECT_EQ(Beside(app, "Hinzurechnungen (\x15 8 Nr. 1)"), "0,00");
        EXPECT_EQ(Beside(app, "Weitere Hinzurechnungen (\x15 8)"), "3,00");
        EXPECT_EQ(Beside(app, "K\x81rzungen (\x15 9)"), "227,00");
        app.Key(kbAltK);
      })
      .Then([&] {
        // Enter would confirm the whole dialog: the hint names the key
        // that opens the group.
        EXPECT_TRUE(Has(app, "Zuwendungen: \x19 \x94" "ffnet ("));
        app.Key(kbDown);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "K\x81rzungen nach \x15 9 GewStG"));
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
}

// Cancel in a group dialog, then in the main dialog: no file is made; a
// year outside 2008-2099 is named and keeps the dialog open.
TEST_F(Law2008InputTest, CancelAndARefusedYearLeaveNoFile) {
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] {
       Replace(app, "2007");
       app.Key(kbEnter);
     })
      .Then([&] {
        EXPECT_TRUE(Has(app, "Bitte einen Wert von 2008"));
        app.Key(kbEnter);  // the error box
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
        Replace(app, "2012");
        app.Key(kbAltW);
        app.Key(kbDown);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "Weitere Hinzurechnungen nach"));
        Replace(app, "500");
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_FALSE(Has(app, "500 "));
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(Law2008InputTest, ADamagedFileIsKeptUnlessTheUserStartsFromEmptyValues) {
  const std::vector<uint8_t> damaged = {'G', 'S', '0', '8', 2, 0, 0xE9, 0x07};
  WriteDataFile(damaged);
  {
    TestApp app(terminal_, Dir());
    OpenDialog(app);
    app.Then([&] {
         EXPECT_TRUE(Has(app, "GEWST08.DAT des Mandanten"));
         EXPECT_TRUE(Has(app, "ACME ist besch\x84""digt."));
         app.Key('n');
       })
        .Then([&] {
          EXPECT_FALSE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
          app.Key(kbAltF4);
        });
    app.Run();
    EXPECT_EQ(ReadFile(DataFile()), damaged);
  }
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] { app.Key('j'); })
      .Then([&] {
        ASSERT_TRUE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
        app.Key(kbTab);
        Replace(app, "60000");
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  const TGewSt08ReadResult in = ReadGewSt08File(DataFile());
  ASSERT_EQ(in.Status, TGewSt08Status::Ok);
  EXPECT_EQ(in.Record.Profit(), 60000);
  EXPECT_EQ(in.Record.Year(), DefaultGewSt08Year());
}

// A directory where the file should be: "damaged", and after the user
// starts from empty values the write fails; the dialog comes back with the
// value typed, and Cancel then leaves the directory as it was.
TEST_F(Law2008InputTest, AFileThatCannotBeWrittenBringsTheDialogBack) {
  dir_.MakeDir("ACME.MAN/GEWST08.DAT");
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] { app.Key('j'); })
      .Then([&] {
        app.Key(kbTab);
        Replace(app, "4711");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "kann nicht geschrieben werden:")) << app.Screen();
        EXPECT_TRUE(Has(app, "Zugriff verweigert.")) << app.Screen();
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
        EXPECT_TRUE(Has(app, "4.711 "));
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_FALSE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
        app.Key(kbAltF4);
      });
  app.Run();
  EXPECT_TRUE(std::filesystem::is_directory(DataFile()));
}

// A full disk: the box names the file, the company and the reason, the
// dialog comes back, and once there is room again OK stores the value.
TEST_F(Law2008InputTest, AFullDiskIsNamedAndTheValueIsStoredOnceThereIsRoom) {
  store_test::SmallDiskForTest disk(Path("ACME.MAN"), 64);
  if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
  TestApp app(terminal_, Dir());
  OpenDialog(app);
  app.Then([&] {
       disk.Fill();
       app.Key(kbTab);
       Replace(app, "4711");
       app.Key(kbEnter);
     })
      .Then([&] {
        for (const std::string& line : std::vector<std::string>{
                 "Die Datei GEWST08.DAT des Mandanten", "ACME kann nicht geschrieben werden:",
              "Datenträger voll."_cp, "Die Eingaben sind nicht gespeichert."})
          EXPECT_TRUE(Has(app, line)) << line << "\n" << app.Screen();
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "4.711 "));
        disk.Free();
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_FALSE(Has(app, "Gewerbesteuer ab 2008 (Euro)"));
        app.Key(kbAltF4);
      });
  app.Run();
  const TGewSt08ReadResult in = ReadGewSt08File(DataFile());
  ASSERT_EQ(in.Status, TGewSt08Status::Ok);
  EXPECT_EQ(in.Record.Profit(), 4711);
}

}  // namespace
