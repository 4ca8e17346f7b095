// For the tax report's tests: a program directory with the built text
// table, a multiplier file and companies laid out as the program leaves
// them, and the sample companies the golden files are made from.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "companies/company_master_rec.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/string_list_file_for_test.h"
#include "settings/settings_file.h"
#include "taxinput/tax_data_file.h"

namespace tax_report_test {

struct Company {
  TCompanyMasterRec master;
  TEarningsRecord earnings;
  TCapitalRecord capital;
};

// The worked example of the computation: a partnership in a town of
// multiplier 400 with a profit of 100,000 and nothing else.
inline Company WorkedExample() {
  Company c;
  c.master.SetShortName("BEISPIEL");
  c.master.SetLine1("Beispiel & Partner KG");
  c.master.SetLine2("Handel mit Waren aller Art");
  c.master.SetLine3("Marktplatz 3");
  c.master.SetLine4("12345 Musterstadt");
  c.master.SetMunicipality("MUSTERSTADT");
  c.master.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  c.earnings.SetProfit(100000);
  return c;
}

// A company with a value in every group and item: debts above the
// allowance, donations cut by the percentage limit, a negative capital
// reduction (summed, not printed) and negative profit adjustments.
inline Company EveryGroup() {
  Company c;
  c.master.SetShortName("ALLES");
  c.master.SetLine1("Alles-Werke Huber & Söhne OHG"_cp);
  c.master.SetLine2("Maschinenbau");
  c.master.SetLine3("Gewerbering 7");
  c.master.SetLine4("80339 München"_cp);
  c.master.SetMunicipality("MÜNCHEN"_cp);
  c.master.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  TEarningsRecord& e = c.earnings;
  e.SetProfit(250000);
  e.SetLossCarryForward(20000);
  const std::int32_t adjustments[15] = {10000, 500,  3000, 200, 30000, 8000,  4000, 1500,
                                        2500,  800,  300,  12000, -6000, -10000, 700};
  const std::int32_t additions[11] = {40000, 3000, 2000, 5000, 6000, 1000,
                                      4000,  1500, 700,  900,  600};
  const std::int32_t reductions[15] = {300000, 140,   5000,  4000,  3000,    2000, 1500, 1000,
                                       20000,  15000, 10000, 6000,  5000000, 2500, 1200};
  for (int n = 1; n <= 15; ++n) e.SetProfitAdjustments(n, adjustments[n - 1]);
  for (int n = 1; n <= 11; ++n) e.SetAdditions(n, additions[n - 1]);
  for (int n = 1; n <= 15; ++n) e.SetReductions(n, reductions[n - 1]);
  TCapitalRecord& k = c.capital;
  k.SetCapitalValue(1500000);
  const std::int32_t capitalAdditions[4] = {200000, 30000, 20000, 10000};
  const std::int32_t capitalReductions[7] = {100000, 20000, 30000, -2000, 15000, 25000, 8000};
  for (int n = 1; n <= 4; ++n) k.SetCapitalAdditions(n, capitalAdditions[n - 1]);
  for (int n = 1; n <= 7; ++n) k.SetCapitalReductions(n, capitalReductions[n - 1]);
  return c;
}

inline std::string Bytes(const auto& record) {
  return std::string(record.Bytes().begin(), record.Bytes().end());
}

// The lines of a file-form report, without their CR LF.
inline std::vector<std::string> Lines(const std::string& fileForm) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = fileForm.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(fileForm.substr(start, end - start));
  return lines;
}

// A program directory with TARVOPG.RES of the build and the multiplier
// file; the texts of the built table serve the report in the test itself.
class ProgramDirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(TARVO_BINARY_DIR) + "/res/TARVOPG.RES",
                               dir_.Path("TARVOPG.RES"));
    texts_ = std::make_unique<TStringListFileForTest>(dir_.Path("TARVOPG.RES"), "STRINGS");
    ASSERT_NE(texts_->list, nullptr);
    store_hooks::Text = [this](int key) {
      return texts_->list->Get(static_cast<std::uint16_t>(key));
    };
    store_hooks::ProgramDir = dir_.Dir();
    ResetSettingsBlocks();
    CurrentCompany.clear();
    CurrentMaster = TCompanyMasterRec();
    CurrentEarnings.SetDefaults();
    CurrentCapital.SetDefaults();
    ASSERT_TRUE(OpenMultiplierStore());
    AddMultiplier("MUSTERSTADT", "400");
    AddMultiplier("MÜNCHEN"_cp, "490");
  }
  void TearDown() override {
    CloseMultiplierStore();
    store_hooks::Text = nullptr;
  }

  static void AddMultiplier(const std::string& key, const std::string& multiplier) {
    TMultiplierEntry e;
    e.SetMultiplierText(multiplier);
    PutMultiplierEntry(e, key);
  }

  void WriteCompany(const Company& c) {
    const std::string dir = c.master.ShortName() + ".MAN/";
    dir_.MakeDir(dir);
    store_test::WriteAll(dir_.Path(dir + kMasterFileName), store_test::Hex("BD 0B") + Bytes(c.master));
    store_test::WriteAll(dir_.Path(dir + kTaxDataFileName), Bytes(c.earnings) + Bytes(c.capital));
  }

  // Makes c the open company in memory, as the program holds it.
  static void Open(const Company& c) {
    CurrentCompany = c.master.ShortName();
    CurrentMaster = c.master;
    CurrentEarnings = c.earnings;
    CurrentCapital = c.capital;
  }

  dos::TempDirForTest dir_;
  std::unique_ptr<TStringListFileForTest> texts_;
};

}  // namespace tax_report_test
