// tarvocalc --all --report over a program directory of 1,000 companies and
// a multiplier store of every municipality (11,000): the time per company of
// each form (the first computation's report and the report under the law
// from 2008), in this process, the report bytes going nowhere. With a
// directory as the second argument the program directory is made there and
// kept, for running the real program under strace or time.
//
//   tax_report_tax_report_listing_bench build/res/TARVOPG.RES [DIR]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/store_hooks.h"
#include "companies/company_master_rec.h"
#include "multipliers/elapsed_for_bench.h"
#include "multipliers/municipalities_for_bench.h"
#include "taxcalc/law2008_listing.h"
#include "taxcalc/report/tax_report_listing.h"
#include "taxinput/capital_record.h"
#include "taxinput/earnings_record.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/report/law2008_report_listing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCompanies = 1000;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

template <class R>
std::string BytesOf(const R& record) {
  return std::string(record.Bytes().begin(), record.Bytes().end());
}

// Company i: its master in a municipality of the store, tax data of both
// computations with a value in most items.
void WriteCompany(const fs::path& programDir, int i) {
  const std::string name = "F" + std::to_string(10000 + i);
  const fs::path dir = programDir / (name + ".MAN");
  fs::create_directory(dir);
  TCompanyMasterRec master;
  master.SetShortName(name);
  master.SetLine1("Firma " + std::to_string(i));
  master.SetMunicipality(bench_store::Name(i * 11 % bench_store::kMunicipalities));
  master.SetAllowanceClass(static_cast<std::uint16_t>(i % 3));
  WriteFile(dir / "FISTAMM.GST", std::string("\xBD\x0B", 2) + BytesOf(master));

  TEarningsRecord earnings;
  earnings.SetProfit(100000 + 37 * i);
  for (int n = 1; n <= 15; ++n) earnings.SetProfitAdjustments(n, 100 * n);
  for (int n = 1; n <= 11; ++n) earnings.SetAdditions(n, 70 * n);
  for (int n = 1; n <= 15; ++n) earnings.SetReductions(n, n == 2 ? 140 : 300 * n);
  TCapitalRecord capital;
  capital.SetCapitalValue(500000 + i);
  WriteFile(dir / "TARVOPG.DAT", BytesOf(earnings) + BytesOf(capital));

  TGewSt08Record inputs = NewGewSt08Record(2019 + i % 8);
  for (int k = 0; k < TGewSt08Record::kMultiplier; ++k) inputs.SetAmount(k, 1000 * (k + 1) + i);
  inputs.SetProfit(150000 + 41 * i);
  WriteGewSt08File((dir / kGewSt08FileName).string(), inputs, true);
}

using Listing = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// The best of three runs, in milliseconds per company.
void Measure(const char* label, Listing listing, const std::vector<std::string>& args) {
  double best = 1e300;
  std::size_t bytes = 0;
  int rc = 0;
  for (int run = 0; run < 3; ++run) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    rc = listing(args, out, err);
    const double ms = MsSince(start);
    if (ms < best) best = ms;
    bytes = out.str().size();
  }
  std::printf("%-28s %8.3f ms a company  %7.0f ms in all  (%zu bytes, exit %d)\n", label,
              best / kCompanies, best, bytes, rc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TARVOPG.RES [DIR]\n", argv[0]);
    return 2;
  }
  fs::path dir;
  if (argc > 2) {
    dir = argv[2];
    fs::remove_all(dir);
    fs::create_directories(dir);
  } else {
    std::string tmpl = (fs::temp_directory_path() / "tarvo-listing-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return 1;
    dir = tmpl;
  }
  store_hooks::ProgramDir = dir.string() + "/";
  RegisterMultiplierEntry();
  auto t = std::chrono::steady_clock::now();
  bench_store::WriteMunicipalities();
  for (int i = 0; i < kCompanies; ++i) WriteCompany(dir, i);
  fs::copy_file(argv[1], dir / "TARVOPG.RES");
  std::printf("program directory of %d companies: %.0f ms\n", kCompanies, MsSince(t));

  Measure("--all --report", RunTaxReportListing, {dir.string(), "--all", "--report"});
  ConnectLaw2008ReportListing();
  Measure("--all --report --law 2008", RunLaw2008Listing,
          {dir.string(), "--all", "--report", "--law", "2008"});
  if (argc <= 2) fs::remove_all(dir);
  return 0;
}
