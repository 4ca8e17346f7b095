#include "printing/driver_file.h"

#include "common/cp_literal.h"
#include "common/resource_store.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "platform/dos/host_names.h"
#include "platform/tv/message_box.h"

namespace {

// The file is open for good now: the names follow it.
void Adopt(std::unique_ptr<TResourceFile> file) {
  DriverFile = std::move(file);
  DriverNames.List = BuildDriverNames();
  DriverNames.Selection = 0;
  DriverFileChanged = false;
}

std::string DriverTempPath() { return dos::FindExisting(store_hooks::ProgramDir, "TARVODR.$$$"); }

}  // namespace

std::string DriverFilePath() { return dos::FindExisting(store_hooks::ProgramDir, "TARVODR.DRV"); }

void OpenDriverFile() {
  RegisterPrinterDriver();
  DriverFile.reset();
  DriverNames = {};
  DriverFileChanged = false;
  auto file = resource_store::OpenOn(resource_store::OpenStream(DriverFilePath(), stOpen));
  if (!file) {
    MessageBox("\r\3Drucker-Datei nicht gefunden!"_cp, mfInformation | mfOKButton);
    return;
  }
  Adopt(std::move(file));
}

bool CreateDriverFile() {
  RegisterPrinterDriver();
  if (DriverFile) return true;
  // A file that is there but could not be read at start is never written
  // over: it may be the user's only copy of the definitions.
  if (dos::LookupExisting(store_hooks::ProgramDir, "TARVODR.DRV")) return false;
  auto file = resource_store::OpenOn(resource_store::OpenStream(DriverFilePath(), stCreate));
  if (!file) return false;
  // An empty file is an empty resource file: the next start finds it.
  Adopt(std::move(file));
  return true;
}

void CloseDriverFile() {
  resource_store::Close(DriverFile, DriverFileChanged, DriverFilePath(), DriverTempPath());
  DriverNames = {};
}

std::unique_ptr<TStringCollection> BuildDriverNames() {
  if (!DriverFile) return nullptr;
  const int count = DriverFile->Count();
  auto names = std::make_unique<TStringCollection>(count, 5);
  for (int i = 0; i < count; ++i) names->Insert(DriverFile->KeyAt(i));
  return names;
}

void RefreshDriverNames() { DriverNames.List = BuildDriverNames(); }

std::string DriverKey(std::string_view name) {
  std::string key = UpperCaseDE(name);
  if (key.size() > TDriverRec::kNameMax) key.resize(TDriverRec::kNameMax);
  return key;
}

std::unique_ptr<TPrinterDriver> GetDriver(const std::string& key) {
  if (!DriverFile) return nullptr;
  auto driver = resource_store::Quietly([&] { return DriverFile->GetAs<TPrinterDriver>(key); });
  if (DriverFile->Stream() && DriverFile->Stream()->Status != stOk) {
    // A damaged entry reads past its end; the next access starts afresh.
    DriverFile->Stream()->Reset();
    return nullptr;
  }
  if (driver) driver->Rec.SetName(key);
  return driver;
}

namespace {
// A change that could not be written leaves the file read again: the
// pickers' names follow it.
bool FlushDriverFile() {
  if (resource_store::Flush(DriverFile, DriverFilePath(), DriverTempPath())) return true;
  RefreshDriverNames();
  return false;
}
}  // namespace

bool PutDriver(const TPrinterDriver& driver, const std::string& key) {
  if (!DriverFile) return false;
  DriverFile->Put(&driver, key);
  DriverFileChanged = true;
  return FlushDriverFile();
}

bool DeleteDriver(const std::string& key) {
  if (!DriverFile) return false;
  DriverFile->Delete(key);
  DriverFileChanged = true;
  return FlushDriverFile();
}
