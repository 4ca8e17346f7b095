/*
 * Loads, checks and writes the installation script, which is a streamed object stored under one
 * key of a resource file. Reading registers the stream types, fetches the object into the global
 * InstallData and keeps it only if the stream is without error and Usable accepts the contents.
 * Writing takes the same route backwards. The stream constructors and Store methods must handle
 * their fields in the same order, as the data is read back by position.
 */
#include "install/install_script.h"

#include <string_view>

#include "platform/dos/host_names.h"
#include "platform/tv/resource_file.h"

std::unique_ptr<TInstallData> InstallData;

namespace {

constexpr const char* kScriptName = "INSTALL.INI";
constexpr const char* kScriptKey = "INSTALLDATA";

bool HasControlCode(std::string_view s) {
  // Unsigned, so that letters above 127, such as umlauts, are not taken for negative codes and
  // refused.
  for (unsigned char c : s)
    if (c < 32 || c == 127) return true;
  return false;
}

bool NameStaysInside(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string_view::npos && !HasControlCode(name);
}

// An empty text means the directory itself. Otherwise every part between backslashes is tested, so
// "A\..\B" fails at its second part; a trailing backslash only adds an empty part, which passes.
bool SubDirStaysInside(std::string_view dir) {
  if (dir.empty()) return true;
  if (dir.front() == '\\' || dir.find_first_of("/:") != std::string_view::npos) return false;
  if (HasControlCode(dir)) return false;
  size_t pos = 0;
  while (pos <= dir.size()) {
    size_t end = dir.find('\\', pos);
    if (end == std::string_view::npos) end = dir.size();
    const std::string_view part = dir.substr(pos, end - pos);
    if (part == "." || part == "..") return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

TInstallFile::TInstallFile(std::string aFileName, std::string aSubDir, int32_t aFileSize,
                           bool aRequired)
    : FileName(std::move(aFileName)),
      SubDir(std::move(aSubDir)),
      FileSize(aFileSize),
      Required(aRequired ? 1 : 0) {}

TInstallFile::TInstallFile(TStream& s) {
  FileName = s.StrRead();
  SubDir = s.StrRead();
  FileSize = s.ReadI32();
  Required = s.ReadU8();
}

void TInstallFile::Store(TStream& s) const {
  s.StrWrite(std::string_view(FileName));
  s.StrWrite(std::string_view(SubDir));
  s.WriteI32(FileSize);
  s.WriteU8(Required);
}

bool TInstallFile::StaysInside() const {
  return NameStaysInside(FileName) && SubDirStaysInside(SubDir);
}

TInstallData::TInstallData(TStream& s) {
  FirstText = s.StrRead();
  ProductName = s.StrRead();
  ProductSuffix = s.StrRead();
  DefaultTargetDir = s.StrRead();
  RightsHolder = s.StrRead();
  FileCount = s.ReadI16();
  std::unique_ptr<TObject> files = s.Get();
  if (auto* c = dynamic_cast<TCollection*>(files.get())) {
    // Ownership passes from the generic pointer to Files; without the release both would delete
    // the collection.
    files.release();
    Files.reset(c);
  } else if (files) {
    // Some other registered object where the file list belongs.
    s.Error(stGetError, 0);
  }
}

void TInstallData::Store(TStream& s) const {
  s.StrWrite(std::string_view(FirstText));
  s.StrWrite(std::string_view(ProductName));
  s.StrWrite(std::string_view(ProductSuffix));
  s.StrWrite(std::string_view(DefaultTargetDir));
  s.StrWrite(std::string_view(RightsHolder));
  s.WriteI16(FileCount);
  s.Put(Files.get());
}

// The count may be lower than the number of entries, and entries beyond it are not looked at.
// Without a list only a count of 0 passes.
bool TInstallData::Usable() const {
  const int entries = Files ? Files->Count() : 0;
  if (FileCount < 0 || FileCount > entries) return false;
  for (int i = 0; i < FileCount; ++i) {
    const auto* f = dynamic_cast<const TInstallFile*>(Files->At(i));
    if (!f || !f->StaysInside() || f->FileSize < 0) return false;
  }
  return true;
}

const TInstallFile& TInstallData::File(int i) const {
  // The unchecked cast relies on Usable having tested the type of each entry below FileCount.
  return *static_cast<const TInstallFile*>(Files->At(i));
}

void TInstallData::AddFile(std::unique_ptr<TInstallFile> file) {
  if (!Files) Files = std::make_unique<TCollection>(10, 10);
  // Counted only when the collection reports the insertion as done, so FileCount does not run
  // ahead of the entries.
  if (Files->Insert(std::move(file))) ++FileCount;
}

void RegisterInstallTypes() {
  RegisterCollections();
  RegisterType(MakeStreamRec<TInstallFile>(kInstallFileTypeId));
  RegisterType(MakeStreamRec<TInstallData>(kInstallDataTypeId));
}

bool ReadInstallScript(const std::string& sourceDir) {
  StreamError = nullptr;
  const std::string path = dos::FindExisting(sourceDir, kScriptName);
  return ReadInstallScriptFrom(std::make_unique<TBufStream>(path, stOpenRead, 1024));
}

bool ReadInstallScriptFrom(std::unique_ptr<TStream> stream) {
  // Dropped first, so that a failure on any path below leaves no earlier script behind.
  InstallData.reset();
  RegisterInstallTypes();
  // The stream moves into the resource file below; this pointer still reaches its status as long
  // as that file object lives.
  TStream* s = stream.get();
  if (s->Status != stOk) return false;
  TResourceFile file(std::move(stream));
  InstallData = file.GetAs<TInstallData>(kScriptKey);
  // The status is tested again after loading, because errors while reading the object show up only
  // now.
  if (s->Status == stOk && InstallData && InstallData->Usable()) return true;
  InstallData.reset();
  return false;
}

void DisposeInstallScript() { InstallData.reset(); }

bool WriteInstallScript(const TInstallData& data, const std::string& hostPath) {
  RegisterInstallTypes();
  auto stream = std::make_unique<TBufStream>(hostPath, stCreate, 1024);
  if (stream->Status != stOk) return false;
  TResourceFile file(std::move(stream));
  file.Put(&data, kScriptKey);
  // The resource file is flushed before its stream, and the status is read last, so that a failure
  // while writing buffered data still turns the result to false.
  file.Flush();
  TStream* s = file.Stream();
  s->Flush();
  return s->Status == stOk;
}
