// Arbitrary bytes as a company's GEWST08.DAT, read by the program's reader,
// computed for every allowance class, and written back: a file judged
// damaged is never replaced, a sound one comes back with exactly the values
// the reader let through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/store_hooks.h"
#include "platform/dos/fuzz_program_dir.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/law2008_computation.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckComputation(const TGewSt08Record& rec, int allowanceClass,
                      std::optional<std::int64_t> store) {
  const TLaw2008Result r = ComputeLaw2008(rec, allowanceClass, store);
  Check(r.BaseAmount >= 0 && r.BaseAmount % 350 == 0);
  Check(r.EarningsRounded % 10000 == 0 && r.EarningsRounded <= (r.Earnings > 0 ? r.Earnings : 0));
  Check(r.LossUsed >= 0 && r.LossCarriedForward >= 0 && r.TradeTax >= 0);
  Check(r.Credit35 <= r.TradeTax);
  for (const auto& [name, cents] : Law2008Amounts(r)) Check(!EuroText(cents).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 2 * TGewSt08Record::kSize) return 0;
  dir.Clear();
  store_hooks::ProgramDir = dir.Dir();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dir.Write("MUSTER.MAN/GEWST08.DAT", bytes);

  const TGewSt08ReadResult in = ReadCompanyGewSt08("MUSTER", 2026);
  const std::optional<std::int64_t> store =
      size % 3 == 0 ? std::nullopt : std::optional<std::int64_t>(size % 2 ? 490 : 9999);
  if (in.Status == TGewSt08Status::Damaged) {
    Check(in.Record == NewGewSt08Record(2026));
  } else {
    for (int k = 0; k < TGewSt08Record::kFieldCount; ++k) {
      const TGewSt08FieldInfo f = GewSt08FieldInfo(k);
      Check(in.Record.Amount(k) >= f.Min && in.Record.Amount(k) <= f.Max);
    }
    for (int allowanceClass = 0; allowanceClass < 4; ++allowanceClass)
      CheckComputation(in.Record, allowanceClass, store);
  }
  // The raw bytes, refused values and all, must not upset the computation.
  TGewSt08Record raw;
  raw.Assign(std::span(data, size));
  CheckComputation(raw, 1, store);

  const TGewSt08WriteResult w = WriteCompanyGewSt08("MUSTER", in.Record, false);
  const TGewSt08ReadResult back = ReadCompanyGewSt08("MUSTER", 2026);
  if (in.Status == TGewSt08Status::Damaged) {
    Check(w.Status == TGewSt08WriteStatus::KeptDamaged);
    Check(back.Status == TGewSt08Status::Damaged && back.Problem == in.Problem);
  } else {
    Check(w.Status == TGewSt08WriteStatus::Written);
    Check(back.Status == TGewSt08Status::Ok && back.Refused.empty() && back.Record == in.Record);
  }
  return 0;
}
