// mkinstall MANIFEST DISTDIR: writes DISTDIR/INSTALL.INI from a plain
// manifest (UTF-8). Lines:
//   Key = text      the product texts: FirstText, ProductName, ProductSuffix,
//                   TargetDir (the proposed directory without drive, "\TARVO")
//                   and RightsHolder
//   SUBDIR NAME REQUIRED
//                   one file, in manifest order; SUBDIR "-" for the top
//                   level, "\" between levels; REQUIRED 1 or 0
// Blank lines and lines starting with "#" are skipped. Each file's size is
// taken from DISTDIR; a file that is missing there is an error.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "install/install_script.h"
#include "platform/dos/host_names.h"

namespace {

// A text of the script is a length byte over the characters and their zero.
constexpr size_t kMaxText = 254;

int Fail(const std::string& what) {
  std::fprintf(stderr, "mkinstall: %s\n", what.c_str());
  return 1;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::string HostRelative(const std::string& subDir, const std::string& name) {
  std::string rel = subDir;
  for (char& c : rel)
    if (c == '\\') c = '/';
  return rel.empty() ? name : rel + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkinstall MANIFEST DISTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  const std::string dist = argv[2];
  TInstallData data;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string s = Trim(line);
    if (s.empty() || s[0] == '#') continue;
    const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
    if (const size_t eq = s.find('='); eq != std::string::npos) {
      const std::string key = Trim(s.substr(0, eq));
      const std::string value = dos::HostToCp437(Trim(s.substr(eq + 1)));
      if (value.size() > kMaxText) return Fail(where + ": longer than the script holds");
      if (key == "FirstText") data.FirstText = value;
      else if (key == "ProductName") data.ProductName = value;
      else if (key == "ProductSuffix") data.ProductSuffix = value;
      else if (key == "TargetDir") data.DefaultTargetDir = value;
      else if (key == "RightsHolder") data.RightsHolder = value;
      else return Fail(where + ": unknown key " + key);
      continue;
    }
    std::istringstream fields(s);
    std::string subDir, name, required, extra;
    if (!(fields >> subDir >> name >> required) || (fields >> extra) ||
        (required != "0" && required != "1"))
      return Fail(where + ": expected SUBDIR NAME REQUIRED");
    if (subDir == "-") subDir.clear();
    const std::string host = dos::JoinHost(dist, HostRelative(subDir, name));
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return Fail(where + ": no file " + host);
    if (name.size() > kMaxText || subDir.size() > kMaxText)
      return Fail(where + ": longer than the script holds");
    if (st.st_size > INT32_MAX) return Fail(where + ": too large for the script " + host);
    auto file = std::make_unique<TInstallFile>(dos::HostToCp437(name), dos::HostToCp437(subDir),
                                               static_cast<int32_t>(st.st_size), required == "1");
    if (!file->StaysInside()) return Fail(where + ": the file would leave the target: " + s);
    data.AddFile(std::move(file));
  }
  if (!data.Files) data.Files = std::make_unique<TCollection>(0, 10);
  const std::string out = dos::JoinHost(dist, "INSTALL.INI");
  if (!WriteInstallScript(data, out)) return Fail("cannot write " + out);
  return 0;
}
