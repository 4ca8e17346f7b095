#include "taxcalc/report/tax_report_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/store_test_support.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/view.h"
#include "reports/report_window.h"
#include "settings/settings_file.h"
#include "shell/shell_test_support.h"
#include "taxcalc/report/tax_options_dialog.h"
#include "taxcalc/report/tax_report_test_support.h"

namespace {

using shell_test::TestApp;

// The flow in the running program: F4 on a company as an earlier run left
// it, with the multiplier file and the settings of that run.
class TaxReportCommandTest : public shell_test::ProgramDirTest {
 protected:
  void SetUp() override {
    // The built resources are found from the build directory; this test
    // lies deeper in it than the frame's own.
    ::setenv("TARVO_BINARY_DIR", TARVO_BINARY_DIR, 0);
    ProgramDirTest::SetUp();
    store_hooks::ProgramDir = Dir();
    ASSERT_TRUE(OpenMultiplierStore());
    TMultiplierEntry e;
    e.SetMultiplierText("400");
    PutMultiplierEntry(e, "MUSTERSTADT");
    CloseMultiplierStore();
  }

  void WriteCompany(const tax_report_test::Company& c, bool open) {
    const std::string dir = c.master.ShortName() + ".MAN/";
    dir_.MakeDir(dir);
    store_test::WriteAll(Path(dir + kMasterFileName),
                         store_test::Hex("BD 0B") + tax_report_test::Bytes(c.master));
    store_test::WriteAll(Path(dir + kTaxDataFileName),
                         tax_report_test::Bytes(c.earnings) + tax_report_test::Bytes(c.capital));
    ResetSettingsBlocks();
    ASSERT_EQ(WriteSettings(open ? c.master.ShortName() : ""), 0);
  }

  using Step = std::function<void(TestApp&)>;
  // Starts the program, closes its About box, presses F4, runs the steps
  // and quits.
  void RunAfterF4(std::vector<Step> steps) {
    TestApp app(terminal_, Dir());
    app.Init();
    app.Then([&] { app.Key(kbEsc); });
    app.Then([&] { app.Key(kbF4); });
    for (Step& s : steps) app.Then([&app, &s] { s(app); });
    app.Then([&] { app.Quit(); });
    app.Run();
    app.Done();
  }

  static TTaxOptionsDialog* OptionsDialog() {
    return dynamic_cast<TTaxOptionsDialog*>(TView::theTopView);
  }
  static bool Shows(TestApp& app, const std::string& text) {
    return app.Screen().find(text) != std::string::npos;
  }
  static bool ReportWindowOpen() {
    return TProgram::deskTop->FirstThat(
               [](TView* v) { return dynamic_cast<TReportWindow*>(v) != nullptr; }) != nullptr;
  }
};

// The options chosen in the dialog reach the report and, with the
// settings, TARVOPG.CFG at offset 464; the file proposed is the company's
// short name with ".TXT", and it holds what tarvocalc --report writes.
TEST_F(TaxReportCommandTest, TheFileDestinationWritesTheReportUnderTheShortName) {
  WriteCompany(tax_report_test::WorkedExample(), true);
  RunAfterF4({[](TestApp& app) {
                ASSERT_NE(OptionsDialog(), nullptr);
                app.Key(kbDown);  // the nine-tenths method
                app.Key(kbTab);
                app.Key(kbDown);
                app.Key(kbDown);  // a text file
                app.Key(kbEnter);
              },
              [](TestApp& app) {
                EXPECT_TRUE(Shows(app, "Steuerberechnung speichern"));
                EXPECT_TRUE(Shows(app, "BEISPIEL.TXT"));
                app.Key(kbEnter);
              }});

  EXPECT_EQ(store_test::ReadAll(Path("BEISPIEL.TXT")),
            store_test::ReadAll(std::string(TARVO_SOURCE_DIR) +
                                "/taxcalc/report/testdata/worked_example_method1_header.txt"));
  const std::string settings = store_test::ReadAll(Path("TARVOPG.CFG"));
  ASSERT_EQ(settings.size(), kSettingsFileSize);
  EXPECT_EQ(settings.substr(kTaxReportOptionsOffset, 8), store_test::Hex("01 00 02 00 00 00 00 00"));
}

TEST_F(TaxReportCommandTest, CancelledOptionsChangeNothing) {
  WriteCompany(tax_report_test::WorkedExample(), true);
  RunAfterF4({[](TestApp& app) {
                ASSERT_NE(OptionsDialog(), nullptr);
                app.Key(kbDown);
                app.Key(kbEsc);
              },
              [](TestApp&) {
                EXPECT_EQ(OptionsDialog(), nullptr);
                EXPECT_EQ(TaxReportOptionsBlock.Method(), 0);
                EXPECT_FALSE(ReportWindowOpen());
              }});
}

TEST_F(TaxReportCommandTest, WithoutACompanyTheSelectionComesFirst) {
  WriteCompany(tax_report_test::WorkedExample(), false);
  RunAfterF4({[](TestApp& app) {
                EXPECT_TRUE(Shows(app, "Mandanten-Auswahl"));
                app.Key(kbEsc);
              },
              [](TestApp&) { EXPECT_EQ(OptionsDialog(), nullptr); }});
}

// A municipality without a multiplier gives taxes of 0; the user is told
// before the report is built, and the report still comes.
TEST_F(TaxReportCommandTest, AMissingMultiplierIsToldBeforeTheReport) {
  auto company = tax_report_test::WorkedExample();
  company.master.SetMunicipality("NIRGENDWO");
  WriteCompany(company, true);
  RunAfterF4({[](TestApp& app) { app.Key(kbEnter); },  // the screen
              [](TestApp& app) {
                EXPECT_FALSE(ReportWindowOpen());
                EXPECT_TRUE(Shows(app, "NIRGENDWO"));
                EXPECT_TRUE(Shows(app, "ist kein Hebesatz angelegt."));
                app.Key(kbEnter);
              },
              [](TestApp&) { EXPECT_TRUE(ReportWindowOpen()); }});
}

TEST_F(TaxReportCommandTest, TheWarningNamesTheCaseItIs) {
  store_hooks::ProgramDir = Dir();
  ASSERT_TRUE(OpenMultiplierStore());
  CurrentMaster.SetMunicipality("MUSTERSTADT");
  EXPECT_EQ(MissingMultiplierWarning(), "");
  CurrentMaster.SetMunicipality("");
  EXPECT_NE(MissingMultiplierWarning().find("keine Gemeinde"), std::string::npos);
  CloseMultiplierStore();
  // With the store closed no municipality has a multiplier.
  CurrentMaster.SetMunicipality("MUSTERSTADT");
  EXPECT_NE(MissingMultiplierWarning().find("MUSTERSTADT"), std::string::npos);
  CurrentMaster.SetShortName("BEISPIEL");
  EXPECT_EQ(ProposedTaxReportFileName(), "BEISPIEL.TXT");
}

}  // namespace
