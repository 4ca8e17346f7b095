// Arbitrary bytes as the driver file: opening, listing and reading every
// definition must end in a nil driver or a sound one, never out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/resource_store.h"
#include "printing/driver_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterPrinterDriver();
  DriverFile = resource_store::OpenOn(std::make_unique<TMemoryStream>(
      std::string_view(reinterpret_cast<const char*>(data), size)));
  DriverNames.List = BuildDriverNames();
  if (DriverFile) {
    for (int i = 0; i < DriverFile->Count(); ++i) {
      auto driver = GetDriver(DriverFile->KeyAt(i));
      if (!driver) continue;
      for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot)
        (void)PrintPrologue(driver.get(), driver->Rec.FontName(slot));
      (void)PrintEpilogue(driver.get());
    }
  }
  DriverNames = {};
  DriverFile.reset();
  return 0;
}
