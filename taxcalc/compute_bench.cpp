// Computations per second of the exact method: a company whose figures
// settle after four passes, and one whose figures alternate and so run the
// full twenty passes.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "taxcalc/tax_computation.h"

namespace {

// Times complete computations, including construction with its record arguments, and prints the
// rate with the resulting tax. The method word 0 selects the exact method, and the iteration word
// 0 allows the full twenty passes.
void Measure(const char* label, std::int32_t profit, std::int32_t capitalValue,
             std::int32_t donations) {
  TCompanyMasterRec master;
  master.SetMunicipality("MUSTERSTADT");
  master.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  TEarningsRecord earnings;
  earnings.SetProfit(profit);
  earnings.SetReductions(9, donations);
  earnings.SetReductions(13, 900000);
  TCapitalRecord capital;
  capital.SetCapitalValue(capitalValue);
  capital.SetCapitalAdditions(1, 80000);
  // Answers every municipality with 400, so no multiplier file is needed and no disk access enters
  // the timing.
  const TMultiplierLookup lookup = [](const std::string&) {
    auto entry = std::make_unique<TMultiplierEntry>();
    entry->SetMultiplierText("400");
    return entry;
  };

  constexpr int kRuns = 200000;
  std::int64_t checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) {
    TTaxComputation c(master, earnings, capital, 0, 0, lookup);
    c.Compute();
    // Using each result keeps the optimiser from dropping the work. All runs have equal input, so
    // the sum divided by kRuns is the tax of one run.
    checksum += c.TotalTax;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%-28s %10.0f computations/s  (total tax %lld)\n", label, kRuns / took.count(),
              static_cast<long long>(checksum / kRuns));
}

}  // namespace

int main() {
  Measure("exact method, settles", 100000, 200000, 2000);
  Measure("exact method, 20 passes", 58500, 0, 0);
  return 0;
}
