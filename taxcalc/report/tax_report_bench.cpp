// Builds of the tax report per second, for the screen and for a file, of a
// company with a value in every item (three pages). No multiplier file is
// open, so the computation is a single pass and the figures are the
// report's own cost. The labels come from the text table given as the first
// argument, else they are empty.
//
//   tax_report_tax_report_bench [build/res/TARVOPG.RES]
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"
#include "settings/settings_file.h"
#include "taxcalc/report/tax_report.h"
#include "taxinput/tax_data_file.h"

namespace {

void FillCompany() {
  CurrentCompany = "ALLES";
  CurrentMaster.SetShortName("ALLES");
  CurrentMaster.SetLine1("Alles-Werke OHG");
  CurrentMaster.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  CurrentEarnings.SetProfit(250000);
  CurrentEarnings.SetLossCarryForward(20000);
  for (int n = 1; n <= 15; ++n) CurrentEarnings.SetProfitAdjustments(n, 1000 * n);
  for (int n = 1; n <= 11; ++n) CurrentEarnings.SetAdditions(n, 700 * n);
  for (int n = 1; n <= 15; ++n) CurrentEarnings.SetReductions(n, n == 2 ? 140 : 3000 * n);
  CurrentCapital.SetCapitalValue(1500000);
  for (int n = 1; n <= 4; ++n) CurrentCapital.SetCapitalAdditions(n, 60000 * n);
  for (int n = 1; n <= 7; ++n) CurrentCapital.SetCapitalReductions(n, 9000 * n);
  TaxReportOptionsBlock.SetMethod(0);
}

void Measure(const char* label, std::uint8_t destination) {
  constexpr int kRuns = 2000;
  long lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    const std::unique_ptr<TTaxReport> report = TTaxReport::Init(destination);
    lines += report ? report->LineCount : 0;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%-8s %8.0f reports/s  %6.1f us each  (%ld lines a report)\n", label,
              kRuns / took.count(), took.count() * 1e6 / kRuns, lines / kRuns);
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<TResourceFile> file;
  std::unique_ptr<TStringList> texts;
  if (argc > 1) {
    RegisterStringLists();
    file = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(argv[1], stOpenRead, 1024));
    texts = file->GetAs<TStringList>("STRINGS");
    if (texts)
      store_hooks::Text = [&texts](int key) { return texts->Get(static_cast<uint16_t>(key)); };
  }
  FillCompany();
  Measure("screen", rdScreen);
  Measure("file", rdFile);
  store_hooks::Text = nullptr;
  return 0;
}
