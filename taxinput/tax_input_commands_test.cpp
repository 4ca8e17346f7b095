// F5 and F6 in the real program: the entry dialogs on the open company's
// records, F2 writing them to TARVOPG.DAT, a restart reading them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "companies/company_master.h"
#include "companies/company_store.h"
#include "shell/shell_test_support.h"
#include "taxinput/tax_data_file.h"

namespace {

using shell_test::TestApp;

// A file that cannot be opened gives an empty vector, which the size check in the test then
// reports.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A range past the end gives an empty result, so a short file fails the comparison instead of
// being read out of bounds.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t n) {
  if (from + n > bytes.size()) return {};
  return {bytes.begin() + from, bytes.begin() + from + n};
}

class TaxInputCommandsTest : public shell_test::ProgramDirTest {
 protected:
  // The records outlive a single test, so both are reset here; otherwise entries from one test
  // would show up in the next. The company directory must be there before the master is written.
  void SetUp() override {
    ProgramDirTest::SetUp();
    CurrentEarnings.SetDefaults();
    CurrentCapital.SetDefaults();
    dir_.MakeDir("ACME.MAN");
  }
  void WriteAcme() {
    TCompanyMaster m;
    m.Rec.SetShortName("ACME");
    m.Rec.SetLine1("Acme GmbH");
    ASSERT_TRUE(WriteMaster(m));
  }
  std::string DataFile() const { return Path("ACME.MAN/TARVOPG.DAT"); }
  bool ScreenHas(const TestApp& app, const std::string& s) const {
    return app.Screen().find(s) != std::string::npos;
  }
};

TEST_F(TaxInputCommandsTest, EarningsEnteredAreSavedWithF2AndFoundAfterARestart) {
  // Declared outside the block because the file's bytes from the first run are compared again
  // after the restart.
  std::vector<uint8_t> saved;
  {
    TestApp app(terminal_, Dir());
    app.Init();
    WriteAcme();
    ASSERT_TRUE(SwitchCompany("ACME"));
    // The steps are queued here and carried out during Run. Keys and the check of their effect
    // stand in separate steps, so the program can handle the keys in between.
    app.Then([&] { app.Key(kbEsc); })  // the About box of a first start
        .Then([&] {
          app.Key(kbF6);
        })
        .Then([&] {
          ASSERT_TRUE(ScreenHas(app, "Gewerbeertrag"));
          // The field already shows a figure, so it is removed before the new digits are typed.
          app.Key(kbEnd);
          app.Key(kbBack);
          for (char c : std::string("48000")) app.Key(static_cast<uint8_t>(c));
          app.Key(kbAltH);
          app.Key(kbDown);
        })
        .Then([&] {
          app.Key(kbEnd);
          app.Key(kbBack);  // the 0 shown for an empty item
          for (char c : std::string("12000")) app.Key(static_cast<uint8_t>(c));
          app.Key(kbEnter);
        })
        .Then([&] {
          // The sum text has to appear in the earnings dialog as soon as the group is confirmed,
          // before the whole dialog is.
          EXPECT_TRUE(ScreenHas(app, "      12.000  "));
          app.Key(kbEnter);
        })
        .Then([&] { app.Key(kbF2); })
        .Then([&] {
          // The file is read after F2 and before the program ends, so these bytes come from the F2
          // save and not from one at shut-down.
          saved = ReadFile(DataFile());
          app.Key(kbAltF4);
        });
    app.Run();
    app.Done();
  }
  ASSERT_EQ(saved.size(), kTaxDataFileSize);
  // 48000 is BB80 in hex, stored low byte first. The four zeros after it are the loss carried
  // forward, which was not entered.
  EXPECT_EQ(Slice(saved, 0, 8), (std::vector<uint8_t>{0x80, 0xBB, 0, 0, 0, 0, 0, 0}));
  // The additions' sum text, 12 characters in a 13-character string, and
  // item 1 behind it.
  EXPECT_EQ(Slice(saved, 82, 18),
            (std::vector<uint8_t>{12, ' ', ' ', ' ', ' ', ' ', '1', '2', '.', '0', '0', '0', ' ',
                                  0, 0xE0, 0x2E, 0, 0}));
  EXPECT_EQ(Slice(saved, 8, 14), std::vector<uint8_t>(14, 0));  // never confirmed: empty
  // Reduction 2 keeps its default of 140 although its group was never opened.
  EXPECT_EQ(Slice(saved, 158, 4), (std::vector<uint8_t>{140, 0, 0, 0}));
  // The stamp is zero in a new record, so a value here shows that the dialog run has set it.
  EXPECT_NE(Slice(saved, 214, 4), std::vector<uint8_t>(4, 0));
  // The capital dialog was not opened, so its 80 bytes are still the defaults.
  EXPECT_EQ(Slice(saved, 218, 80), std::vector<uint8_t>(80, 0));

  // The restart happens in the same process. Without this reset the old values would still be in
  // memory and would hide a load that did nothing.
  CurrentCompany.clear();
  CurrentEarnings.SetDefaults();
  TestApp app(terminal_, Dir());
  app.Init();
  ASSERT_EQ(CurrentCompany, "ACME");
  // Init alone has to reopen ACME and fill all 218 earnings bytes, before any key is pressed.
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 218, CurrentEarnings.Bytes().begin()));
  app.Then([&] {
       // Without a stored desktop the About box comes up again.
       if (ScreenHas(app, "Gewerbesteuer-Berechnung")) app.Key(kbEsc);
     })
      .Then([&] { app.Key(kbF6); })
      .Then([&] {
        EXPECT_TRUE(ScreenHas(app, " 48000 ")) << app.Screen();
        EXPECT_TRUE(ScreenHas(app, "      12.000  "));
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  app.Done();
  // Looking at the dialog and leaving it with Esc must not change a byte, the stamp included.
  EXPECT_EQ(ReadFile(DataFile()), saved);
}

// The donation's limit follows the profit: a profit typed after the
// reductions were confirmed still gives the stored sum its figure.
TEST_F(TaxInputCommandsTest, TheStoredReductionsSumFollowsTheProfitConfirmed) {
  TestApp app(terminal_, Dir());
  app.Init();
  WriteAcme();
  ASSERT_TRUE(SwitchCompany("ACME"));
  app.Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbF6); })
      .Then([&] {
        app.Key(kbAltR);
        app.Key(kbDown);
      })
      .Then([&] {
        for (int i = 0; i < 9; ++i) app.Key(kbTab);  // item 10, a donation
        app.Key(kbEnd);
        app.Key(kbBack);
        for (char c : std::string("8000")) app.Key(static_cast<uint8_t>(c));
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(ScreenHas(app, "           0  "));  // no profit, no room for it
        app.Key(kbAltG);  // back to the profit
        app.Key(kbEnd);
        app.Key(kbBack);
        for (char c : std::string("100000")) app.Key(static_cast<uint8_t>(c));
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  app.Done();
  EXPECT_EQ(CurrentEarnings.Profit(), 100000);
  EXPECT_EQ(CurrentEarnings.ReductionsText(), "      8.000 ");
}

TEST_F(TaxInputCommandsTest, WithoutOpenCompanyTheSelectionComesFirst) {
  TestApp app(terminal_, Dir());
  app.Init();
  WriteAcme();
  ASSERT_TRUE(CurrentCompany.empty());
  // Starts as false and is set inside a step, so the test also fails if that step is never
  // reached.
  bool capitalShown = false;
  app.Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbF5); })
      .Then([&] {
        // F5 must bring up the company list first, with the capital dialog not yet on the screen.
        EXPECT_FALSE(ScreenHas(app, "Gewerbekapital"));
        app.Key(kbEnter);  // the only company in the list
      })
      .Then([&] {
        // Choosing the company goes straight on to the dialog, without a second F5.
        capitalShown = ScreenHas(app, "Gewerbekapital");
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  app.Done();
  EXPECT_TRUE(capitalShown);
  EXPECT_EQ(CurrentCompany, "ACME");
}

}  // namespace
