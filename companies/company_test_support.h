// For the tests of the company commands and the master dialog: the program
// directory of the frame's tests, with companies and municipalities laid out
// as an earlier run of the program left them.
#pragma once

#include <string>

#include "common/store_test_support.h"
#include "companies/company_master_rec.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/view.h"
#include "shell/shell_test_support.h"

namespace company_test {

// The modal view on top, as T; nullptr when it is something else.
template <class T>
T* Top() {
  return dynamic_cast<T*>(TView::theTopView);
}

class CompanyTest : public shell_test::ProgramDirTest {
 protected:
  // The company's directory and master file, named by its short name.
  void WriteCompany(const TCompanyMasterRec& rec) {
    const std::string dir = rec.ShortName() + ".MAN";
    dir_.MakeDir(dir);
    const std::string bytes(rec.Bytes().begin(), rec.Bytes().end());
    store_test::WriteAll(Path(dir + "/FISTAMM.GST"), store_test::Hex("BD 0B") + bytes);
  }

  static void AddMunicipality(const std::string& key, int refs) {
    TMultiplierEntry e;
    e.SetMultiplierText("400");
    e.SetRefCount(refs);
    PutMultiplierEntry(e, key);
  }
  // The municipality's reference count; -1 when it is not on file.
  static int RefCount(const std::string& key) {
    auto e = GetMultiplierEntry(key);
    return e ? e->RefCount() : -1;
  }
};

}  // namespace company_test
