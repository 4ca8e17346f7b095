// The computation under the law from 2008 for a company of the program
// directory: its GEWST08.DAT, the allowance class of its master record and
// the multiplier of its municipality from the multiplier store, which the
// caller has opened (OpenMultiplierStore, ...ForReading or ...InMemory);
// while it is closed every municipality counts as without entry.
//
//   ReadMaster(name);                                  // CurrentMaster
//   const TCompanyLaw2008 c = ComputeCompanyLaw2008(name, CurrentMaster);
//   if (c.Input.Status == TGewSt08Status::Damaged) { report c.Input.Path; }
//   else use c.Result (c.Input.Refused: warn)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "companies/company_master_rec.h"
#include "taxlaw/gewst08_file.h"
#include "taxlaw/law2008_computation.h"

// The multiplier in percent of the store's entry for a municipality (as the
// master record holds it); nullopt when the open store has none. An entry
// with an empty multiplier text counts as 0, as in the first computation.
std::optional<std::int64_t> StoreMultiplierOf(std::string_view municipality);

struct TCompanyLaw2008 {
  TGewSt08ReadResult Input;  // as read; with Damaged, Result is not computed
  TLaw2008Result Result;
};

// Reads S's GEWST08.DAT and, unless Damaged, computes with `master`.
TCompanyLaw2008 ComputeCompanyLaw2008(std::string_view shortName, const TCompanyMasterRec& master,
                                      int defaultYear = 0);
