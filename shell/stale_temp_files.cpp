/*
 * Sweeps the program directory, then each company directory met in that first pass, and deletes
 * files whose names match a packed copy or the temporary form of a replaced file. One helper
 * serves both levels with different name lists; the null company list of the second pass keeps it
 * from descending further. A file that cannot be deleted is skipped and not counted.
 */
#include "shell/stale_temp_files.h"

#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "companies/company_store.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/find_file.h"
#include "platform/dos/host_names.h"
#include "taxinput/tax_data_file.h"
#include "taxlaw/gewst08_file.h"

namespace {

// Removes the stale files of one directory; company directories found in
// it go to `companies`.
int Clean(const std::string& dir, std::initializer_list<std::string_view> copies,
          std::initializer_list<std::string_view> replaced, std::vector<std::string>* companies) {
  // Deletion waits until the search has ended, so the directory does not change under FindNext.
  std::vector<std::string> stale;
  dos::SearchRec rec;
  for (int rc = dos::FindFirst(dir, "*.*", dos::faDirectory, rec); rc == dos::kOk;
       rc = dos::FindNext(rec)) {
    // Matching ignores case through the upper-case name; the path keeps the found spelling, which
    // unlink needs on a case-sensitive file system.
    const std::string upper = dos::UpperName(rec.name);
    const std::string path = dos::JoinHost(dir, dos::Cp437ToHost(rec.name));
    if (rec.attr & dos::faDirectory) {
      if (companies && upper.size() > 4 && upper.compare(upper.size() - 4, 4, kCompanyExt) == 0)
        companies->push_back(path + "/");
      // Directories never reach the name tests, even with a matching name.
      continue;
    }
    const bool isCopy = std::find(copies.begin(), copies.end(), upper) != copies.end();
    const bool isTemp = std::any_of(replaced.begin(), replaced.end(),
                                    [&](std::string_view f) { return atomic_file::IsTempNameOf(upper, f); });
    if (isCopy || isTemp) stale.push_back(path);
  }
  int removed = 0;
  for (const std::string& path : stale) removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
  return removed;
}

}  // namespace

int RemoveStaleTempFiles(const std::string& programDir) {
  std::string dir = programDir.empty() ? "./" : programDir;
  if (dir.back() != '/') dir += '/';
  std::vector<std::string> companies;
  int removed = Clean(dir, {"HEBESATZ.$$$", "TARVODR.$$$"}, {"TARVOPG.CFG", "TARVOPG.DSK"},
                      &companies);
  for (const std::string& company : companies)
    removed += Clean(company, {}, {kMasterFileName, kTaxDataFileName, kGewSt08FileName}, nullptr);
  return removed;
}
