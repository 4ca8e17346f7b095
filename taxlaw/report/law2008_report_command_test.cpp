// The Listen menu's report under the law from 2008 in the real program: a
// damaged GEWST08.DAT is named before any dialog, and the options start from
// the tax report's stored ones without ever changing them.
#include "taxlaw/report/law2008_report_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "companies/company_master.h"
#include "companies/company_store.h"
#include "settings/settings_file.h"
#include "shell/shell_test_support.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/report/law2008_report_options.h"

namespace {

using shell_test::TestApp;

class Law2008ReportCommandTest : public shell_test::ProgramDirTest {
 protected:
  void SetUp() override {
    setenv("TARVO_BINARY_DIR", TARVO_BINARY_DIR, 0);
    ProgramDirTest::SetUp();
    dir_.MakeDir("ACME.MAN");
  }
  void Start(TestApp& app) {
    app.Init();
    TCompanyMaster m;
    m.Rec.SetShortName("ACME");
    m.Rec.SetLine1("Acme GmbH");
    ASSERT_TRUE(WriteMaster(m));
    ASSERT_TRUE(SwitchCompany("ACME"));
    app.Then([&] { app.Key(kbEsc); });  // the About box of a first start
  }
  static bool Has(const TestApp& app, const std::string& s) {
    return app.Screen().find(s) != std::string::npos;
  }
  static void OpenReport(TestApp& app) {
    app.Key(kbAltL);
    app.Key('2');
  }
};

TEST_F(Law2008ReportCommandTest, ADamagedFileIsNamedAndNoReportIsMade) {
  std::ofstream(Path("ACME.MAN/GEWST08.DAT"), std::ios::binary) << "GS08";
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { OpenReport(app); })
      .Then([&] {
        EXPECT_TRUE(Has(app, "GEWST08.DAT des Mandanten"));
        EXPECT_TRUE(Has(app, "ACME ist besch\x84""digt."));
        EXPECT_FALSE(Has(app, "leeren Werten"));
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_FALSE(Has(app, "Anschrift in"));
        EXPECT_FALSE(Has(app, "GewSt ab 2008 ACME"));
        app.Key(kbAltF4);
      });
  app.Run();
  std::ifstream in(Path("ACME.MAN/GEWST08.DAT"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "GS08");
}

// A value out of its range counts as 0 in the report, and the user is told
// so before the options; the file stays as it is.
TEST_F(Law2008ReportCommandTest, AValueCountedAsZeroIsToldBeforeTheReport) {
  TGewSt08Record rec = NewGewSt08Record(2024);
  rec.SetProfit(60000);
  rec.SetDebtCharges(-1);
  const std::string bytes(rec.Bytes().begin(), rec.Bytes().end());
  std::ofstream(Path("ACME.MAN/GEWST08.DAT"), std::ios::binary) << bytes;
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { OpenReport(app); })
      .Then([&] {
        EXPECT_TRUE(Has(app, "In GEWST08.DAT des Mandanten ACME"));
        EXPECT_TRUE(Has(app, "werden als 0 gerechnet, ein solches Jahr"));
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "Anschrift in"));
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "GewSt ab 2008 ACME"));
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
  std::ifstream in(Path("ACME.MAN/GEWST08.DAT"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// The dialog offers the tax report's file destination and footer; the
// screen chosen here is kept for the run, the tax report's stay.
TEST_F(Law2008ReportCommandTest, OptionsStartFromTheTaxReportsAndLeaveThem) {
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] {
       TaxReportOptionsBlock.SetDestination(2);
       TaxReportOptionsBlock.SetAddressPosition(1);
       ResetLaw2008ReportOptions();
       OpenReport(app);
     })
      .Then([&] {
        EXPECT_TRUE(Has(app, "(\x07) Textdatei"));
        EXPECT_TRUE(Has(app, "(\x07) Seitenfu\xE1"));
        app.Key(kbUp);
        app.Key(kbUp);
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(Has(app, "GewSt ab 2008 ACME"));
        EXPECT_EQ(Law2008ReportOptions().Destination, 0);
        EXPECT_EQ(Law2008ReportOptions().AddressPosition, 1);
        EXPECT_EQ(TaxReportOptionsBlock.Destination(), 2);
        app.Key(kbEsc);
      })
      .Then([&] { app.Key(kbAltF4); });
  app.Run();
}

}  // namespace
