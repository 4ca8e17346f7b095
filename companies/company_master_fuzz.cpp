// Arbitrary bytes as a company's FISTAMM.GST, read the ways the program
// reads it: the company list, a switch to the company, and the master data
// written back. Whatever was read keeps the directory's short name and
// writes back to the very record it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "platform/dos/fuzz_program_dir.h"
#include "platform/dos/host_names.h"
#include "platform/tv/collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dos::FuzzProgramDir dir;
  if (size > 1024) return 0;  // the reader takes 174 bytes; more only slows the run
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dir.Clear();
  store_hooks::ProgramDir = dir.Dir();
  CurrentCompany.clear();
  dir.Write("MUSTER.MAN/FISTAMM.GST", bytes);
  // The same file under another company's name: a copied directory.
  dir.Write("zwei.man/FISTAMM.GST", bytes);

  for (const char* name : {"MUSTER", "ZWEI"}) {
    const auto rec = ReadMasterRecord(name);
    if (rec && !dos::SameName(rec->ShortName(), name)) std::abort();
  }

  TCompanyListRec list;
  EnumerateCompanies(list);
  if (list.Items->Count() > 2) std::abort();
  for (int i = 0; i < list.Items->Count(); ++i)
    if (list.Items->At(i)->size() > 40) std::abort();

  if (SwitchCompany("zwei") && !CurrentCompany.empty()) {
    if (!dos::SameName(CurrentMaster.ShortName(), "ZWEI")) std::abort();
    const TCompanyMasterRec read = CurrentMaster;
    if (!WriteMaster(TCompanyMaster(read))) std::abort();
    const auto again = ReadMasterRecord("ZWEI");
    if (!again || !(*again == read)) std::abort();
  }
  SwitchCompany("");
  return 0;
}
