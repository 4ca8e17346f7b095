/*
 * Brings together a company's stored input, its allowance class and the multiplier of its
 * municipality, and computes the tax from them.
 */
#include "taxlaw/company_law2008.h"

#include <memory>

#include "common/number_helpers.h"
#include "multipliers/multiplier_store.h"

// No entry gives nullopt; an entry without a usable number gives 0, so the caller can tell the two
// apart.
std::optional<std::int64_t> StoreMultiplierOf(std::string_view municipality) {
  const std::unique_ptr<TMultiplierEntry> entry = GetMultiplierEntry(std::string(municipality));
  if (!entry) return std::nullopt;
  const std::string text = entry->MultiplierText();
  // An empty text is "no multiplier given"; StrToLongOrNone's -1 for it
  // would turn the tax negative.
  const std::int64_t v = text.empty() ? 0 : StrToLongOrNone(text);
  return v < 0 ? 0 : v;
}

TCompanyLaw2008 ComputeCompanyLaw2008(std::string_view shortName, const TCompanyMasterRec& master,
                                      int defaultYear) {
  TCompanyLaw2008 c;
  c.Input = ReadCompanyGewSt08(shortName, defaultYear);
  // For a damaged input Result stays as constructed, so Input.Status must be looked at first.
  if (c.Input.Status != TGewSt08Status::Damaged)
    c.Result = ComputeLaw2008(c.Input.Record, master.AllowanceClass(),
                              StoreMultiplierOf(master.Municipality()));
  return c;
}
