// mkdrivers SOURCE OUTPUT: writes a printer driver file (TARVODR.DRV) from
// a text source (UTF-8) of definitions:
//   [Name]            starts a definition (at most 40 characters)
//   Width=80          CharSet=0 (IBM-Grafik) or 1 (7-Bit-ASCII)
//   Init= Exit= BoldOn= BoldOff= UnderlineOn= UnderlineOff= WideOn= WideOff=
//   ItalicOn= ItalicOff= CondensedOn= CondensedOff= NlqOn= NlqOff= Pica= Elite=
//                     control sequences as the user types them ("27,64")
//   Font1=SEQUENCE|NAME ... Font10=
// Each definition is stored under its name in capitals.
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text_helpers.h"
#include "platform/dos/host_names.h"
#include "platform/tv/resource_file.h"

namespace {

constexpr uint16_t kPrinterDriverTypeId = 1503;

const char* const kSequenceKeys[] = {
    "Init",    "Exit",      "BoldOn",      "BoldOff",      "UnderlineOn", "UnderlineOff",
    "WideOn",  "WideOff",   "ItalicOn",    "ItalicOff",    "CondensedOn", "CondensedOff",
    "NlqOn",   "NlqOff",    "Pica",        "Elite"};

// One definition in the driver's stream form; the name is the key.
class TSampleDriver : public TObject {
 public:
  void Store(TStream& s) const {
    s.WriteStr(Value("Width").substr(0, 3));
    s.WriteU8(Value("CharSet") == "1" ? 1 : 0);
    for (const char* key : kSequenceKeys) s.WriteStr(Value(key).substr(0, 50));
    for (int n = 1; n <= 10; ++n) {
      const std::string font = Value("Font" + std::to_string(n));
      const size_t bar = font.find('|');
      s.WriteStr(font.substr(0, bar).substr(0, 50));
      s.WriteStr(bar == std::string::npos ? std::string() : font.substr(bar + 1, 20));
    }
  }
  std::string Value(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }

  std::string name;
  std::map<std::string, std::string> fields;
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "mkdrivers: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdrivers SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  std::vector<std::unique_ptr<TSampleDriver>> drivers;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[' && line.back() == ']') {
      drivers.push_back(std::make_unique<TSampleDriver>());
      drivers.back()->name = dos::HostToCp437(line.substr(1, line.size() - 2)).substr(0, 40);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || drivers.empty()) return Fail("cannot read the line: " + line);
    drivers.back()->fields[line.substr(0, eq)] = dos::HostToCp437(line.substr(eq + 1));
  }
  TStreamRec rec;
  rec.ObjType = kPrinterDriverTypeId;
  rec.Type = typeid(TSampleDriver);
  rec.Store = [](const TObject& obj, TStream& s) { static_cast<const TSampleDriver&>(obj).Store(s); };
  RegisterType(rec);
  auto stream = std::make_unique<TBufStream>(argv[2], stCreate, 1024);
  if (stream->Status != stOk) return Fail(std::string("cannot write ") + argv[2]);
  TResourceFile file(std::move(stream));
  for (const auto& d : drivers) file.Put(d.get(), UpperCaseDE(d->name));
  file.Flush();
  file.Stream()->Flush();
  return file.Stream()->Status == stOk ? 0 : Fail(std::string("cannot write ") + argv[2]);
}
