/*
 * Handles calls with --law 2008: parses them, then either hands over to the report or computes one
 * company and prints its amounts. ParseLaw2008Call settles which combinations are valid, so
 * RunLaw2008Listing can rely on either --all with --report or a short name being present. For the
 * listing, the master record and the multiplier store must be ready before ComputeCompanyLaw2008.
 * Warnings go to err and leave the exit code at 0, while damaged input ends the run before any
 * amount is printed.
 */
#include "taxcalc/law2008_listing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/console_text.h"
#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "taxcalc/listing_program_dir.h"
#include "taxlaw/company_law2008.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFailed = 2;

}  // namespace

const char* GewSt08ProblemText(TGewSt08Problem p) {
  // The texts complete a sentence of the form "path is ...". None and values without a case of
  // their own end at "damaged".
  switch (p) {
    case TGewSt08Problem::WrongSize: return "not 256 bytes long";
    case TGewSt08Problem::WrongMagic: return "not a GEWST08.DAT file";
    case TGewSt08Problem::WrongVersion: return "of another version";
    case TGewSt08Problem::NotReadable: return "not readable";
    case TGewSt08Problem::None: break;
  }
  return "damaged";
}

// The three conditions are independent, so one company can draw several warnings.
void WarnAboutLaw2008(const TCompanyLaw2008& c, const TCompanyMasterRec& master, std::ostream& err) {
  if (!c.Input.Refused.empty()) {
    err << "tarvocalc: " << ConsoleSafe(c.Input.Path) << ": out of range, counted as 0: "
        << RefusedFieldNames(c.Input.Refused) << "\n";
  }
  if (c.Result.BeyondTable) {
    err << "tarvocalc: EZ " << c.Result.Year << " lies beyond the law table (Rechtsstand "
        << kLawKnownUntil << "); computed with the law of EZ " << c.Result.LawYear << "\n";
  }
  if (c.Result.MissingMultiplier) {
    err << "tarvocalc: no multiplier for \"" << ConsoleSafe(dos::Cp437ToHost(master.Municipality()))
        << "\" in HEBESATZ.DAT; computed with multiplier 0\n";
  }
}

const char* const kLaw2008Usage =
    "  tarvocalc PROGRAMDIR SHORTNAME --law 2008 [--report [--address N]]\n"
    "  tarvocalc PROGRAMDIR --all --report --law 2008 [--address N]\n"
    "With --law 2008 the trade tax under the law from EZ 2008 on, from the company's\n"
    "GEWST08.DAT, as Name=Value lines (euros with a point and two decimals) or, with\n"
    "--report, as its report; an EZ beyond the law table is computed with its last\n"
    "row and said on standard error.\n";

// Looks for the word alone, whatever follows it, so a wrong year still gets the message of
// ParseLaw2008Call.
bool WantsLaw2008(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--law") != args.end();
}

// Returns nothing for an invalid call. Some refusals write their own message first, others leave
// it to the usage text the caller prints.
std::optional<TLaw2008Call> ParseLaw2008Call(const std::vector<std::string>& args,
                                             std::ostream& err) {
  if (args.size() < 3) return std::nullopt;
  TLaw2008Call call;
  call.ProgramDir = args[0];
  bool law = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--law") {
      // The length is tested first, so a trailing --law does not read past the end.
      if (i + 1 >= args.size() || args[i + 1] != "2008") {
        err << "tarvocalc: --law takes 2008\n";
        return std::nullopt;
      }
      law = true;
      ++i;
    } else if (a == "--report") {
      call.Report = true;
    } else if (a == "--all") {
      call.All = true;
    } else if (const auto taken = TakeTaxOptionWord(args, i, true, call.Words, err);
               taken != TOptionWordResult::NotAnOptionWord) {
      if (taken == TOptionWordResult::Refused) return std::nullopt;
    } else if (i == 1 && a.rfind("--", 0) != 0) {
      // A short name is accepted only directly after the program directory; a bare word further
      // back makes the call invalid.
      call.ShortName = a;
    } else {
      return std::nullopt;
    }
  }
  // The shared option parser accepts these words, so they are refused here with a message that
  // says why.
  if (call.Words.Method || call.Words.Iteration) {
    err << "tarvocalc: the law from 2008 has no --method or --iteration\n";
    return std::nullopt;
  }
  // The second condition demands exactly one of --all and a short name: with both the sides are
  // true and equal, with neither they are false and equal. --all and --address each need --report
  // as well.
  if (!law || call.All == !call.ShortName.empty() || (call.All && !call.Report) ||
      (call.Words.Address && !call.Report))
    return std::nullopt;
  return call;
}

int RunLaw2008Listing(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err) {
  if (WantsHelp(args)) {
    out << "usage:\n" << kLaw2008Usage;
    return 0;
  }
  std::optional<TLaw2008Call> call = ParseLaw2008Call(args, err);
  // Law2008Report may be unset, so it is tested before the call further down; a report request
  // without it ends with the usage.
  if (!call || (call->Report && !Law2008Report)) {
    err << "usage:\n" << kLaw2008Usage;
    return kFailed;
  }
  if (!EnterListingProgramDir(call->ProgramDir, args[0], err)) return kFailed;
  // The report branches off before the short name, master and store are touched, so it has to see
  // to these itself.
  if (call->Report) return Law2008Report(*call, out, err);

  const std::optional<std::string> name = ListingShortName(call->ShortName, err);
  if (!name) return kFailed;
  const std::string& shortName = *name;
  const std::optional<TCompanyMasterRec> master = ReadMasterRecord(shortName);
  if (!master) {
    err << "tarvocalc: no readable company " << ConsoleSafe(call->ShortName) << " in "
        << ConsoleSafe(call->ProgramDir) << "\n";
    return kFailed;
  }
  TListingMultiplierStore store(err);
  if (!store.Ok()) return kFailed;
  const TCompanyLaw2008 c = ComputeCompanyLaw2008(shortName, *master);
  store.Close();
  // Tested before the warnings and the listing, so figures from a damaged file are not printed.
  if (c.Input.Status == TGewSt08Status::Damaged) {
    err << "tarvocalc: " << ConsoleSafe(c.Input.Path) << " is " << GewSt08ProblemText(c.Input.Problem)
        << "\n";
    return kFailed;
  }
  WarnAboutLaw2008(c, *master, err);

  const TLaw2008Result& r = c.Result;
  out << "Year=" << r.Year << "\nLawYear=" << r.LawYear << "\nAllowanceClass=" << r.AllowanceClass
      << "\nMultiplierUsed=" << r.MultiplierUsed << '\n';
  // Amounts are held in cents and become euro text only here.
  for (const auto& [name, cents] : Law2008Amounts(r)) out << name << '=' << EuroText(cents) << '\n';
  return 0;
}
