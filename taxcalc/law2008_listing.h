// tarvocalc's --law 2008: the computation under the law from 2008 of a
// company, from its NAME.MAN/GEWST08.DAT, its master data and the
// multiplier file of the program directory.
//
//   tarvocalc PROGRAMDIR SHORTNAME --law 2008
//   tarvocalc PROGRAMDIR SHORTNAME --law 2008 --report [--address N]
//   tarvocalc PROGRAMDIR --all --report --law 2008 [--address N]
//
// The figure form lists Year, LawYear, AllowanceClass, MultiplierUsed and
// the amounts of Law2008Amounts as Name=Value lines, euros as EuroText
// writes them. An EZ beyond the law table, fields counted as 0 and a
// missing multiplier are said on err with exit 0; the lines on out stay the
// same. Exit 2 for a wrong call, a company whose master or GEWST08.DAT
// cannot be read (damaged files are named), or an unreadable multiplier
// file. TARVOPG.DAT is not read.
//
// The report forms are parsed here (TLaw2008Call) and run by whoever
// supplies Law2008Report; without one they are refused as a wrong call.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "companies/company_master_rec.h"
#include "taxcalc/tax_option_words.h"
#include "taxlaw/company_law2008.h"

// True when the arguments hold --law (whatever else they hold).
bool WantsLaw2008(const std::vector<std::string>& args);

struct TLaw2008Call {
  std::string ProgramDir;  // as given; RunLaw2008Listing adds the '/'
  std::string ShortName;   // host name as given; empty with All
  bool All = false;
  bool Report = false;
  TTaxOptionWords Words;   // only Address can be set
};

// The call, or nullopt after a message on err (the caller adds the usage
// where it says nothing itself): --law must be followed by 2008; --all only
// with --report; --method and --iteration are refused, --address only with
// --report.
std::optional<TLaw2008Call> ParseLaw2008Call(const std::vector<std::string>& args,
                                             std::ostream& err);

// The report forms: called with the parsed call after the program directory
// was checked and store_hooks::ProgramDir set (ProgramDir ends with '/');
// returns the exit code. It opens what it needs itself, as the first
// computation's report listing does: TListingTexts, TListingMultiplierStore
// and ListingCompanyNames of taxcalc/listing_program_dir.h, and per company
// ReadMasterRecord and ComputeCompanyLaw2008 (WarnAboutLaw2008 for its
// notes, GewSt08ProblemText for a damaged file). Plugged in by the program:
//   Law2008Report = RunLaw2008ReportListing;  // before RunLaw2008Listing
using TLaw2008ReportRunner =
    std::function<int(const TLaw2008Call& call, std::ostream& out, std::ostream& err)>;
inline TLaw2008ReportRunner Law2008Report;

int RunLaw2008Listing(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err);

// The usage lines of the --law forms (indented, after a "usage:" line),
// for every --help of tarvocalc.
extern const char* const kLaw2008Usage;

// For messages on err: why a GEWST08.DAT is not used ("not 256 bytes long").
const char* GewSt08ProblemText(TGewSt08Problem problem);
// The notes that leave a computed company's figures standing: fields counted
// as 0, an EZ beyond the law table, a missing multiplier; one line each.
void WarnAboutLaw2008(const TCompanyLaw2008& c, const TCompanyMasterRec& master,
                      std::ostream& err);
