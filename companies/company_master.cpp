/*
 * Registers the company master's stream type once, through a function-local static.
 */
#include "companies/company_master.h"

void RegisterCompanyMaster() {
  static const bool registered = [] {
    RegisterType(MakeStreamRec<TCompanyMaster>(TCompanyMaster::kStreamType));
    return true;
  }();
  (void)registered;
}
