// Arbitrary bytes as a company's TARVOPG.DAT, read by the program's reader
// and computed by every method, with and without iteration; bytes beyond
// the file's 298 stand for the company's master record. The records written
// back hold the bytes that were read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "platform/dos/fuzz_program_dir.h"
#include "taxcalc/tax_computation.h"
#include "taxcalc/tax_computation_fields.h"
#include "taxinput/tax_data_file.h"

namespace {

std::unique_ptr<TMultiplierEntry> Lookup(const std::string& key) {
  if (key.empty()) return nullptr;
  auto e = std::make_unique<TMultiplierEntry>();
  e->SetMultiplierText(key.size() % 2 ? "490" : "9999");
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > kTaxDataFileSize + TCompanyMasterRec::kSize) return 0;
  const size_t fileSize = std::min(size, kTaxDataFileSize);
  dir.Clear();
  store_hooks::ProgramDir = dir.Dir();
  dir.Write("MUSTER.MAN/TARVOPG.DAT", std::string_view(reinterpret_cast<const char*>(data), fileSize));

  CurrentCompany = "MUSTER";
  LoadCompanyTaxData();
  TCompanyMasterRec master;
  master.SetShortName("MUSTER");
  master.SetMunicipality("BERLIN");
  master.Assign(std::span(data + fileSize, size - fileSize));
  for (std::uint16_t method = 0; method < 4; ++method)
    for (std::uint16_t iteration = 0; iteration < 2; ++iteration) {
      TTaxComputation c(master, CurrentEarnings, CurrentCapital, method, iteration, Lookup);
      c.Compute();
      TaxComputationFields(c);
    }

  if (!SaveCompanyTaxData()) std::abort();
  std::ifstream in(dir.Dir() + "MUSTER.MAN/TARVOPG.DAT", std::ios::binary);
  const std::string saved(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (saved.size() != kTaxDataFileSize || saved.compare(0, fileSize, reinterpret_cast<const char*>(data), fileSize) != 0)
    std::abort();
  CurrentCompany.clear();
  return 0;
}
