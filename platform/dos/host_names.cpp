/*
 * Translates names between code page 437 and UTF-8 and finds host entries without regard to letter
 * case. LookupExisting and FindExisting share Resolve, which walks a name component by component
 * and asks MatchInDirectory for the host's spelling of each. Names are folded and compared as code
 * page bytes and converted to UTF-8 only to form host paths. Nothing is created on the disk and no
 * result is cached, so each lookup sees the directory as it is then.
 */
#include "platform/dos/host_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>

#include "platform/term/utf8.h"

namespace dos {

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as an entry that occupies its
  // name.
  return ::lstat(path.c_str(), &st) == 0;
}

// The host name in dir that matches the code page 437 name ignoring case.
std::optional<std::string> MatchInDirectory(const std::string& dir, std::string_view name) {
  const std::string exact = Cp437ToHost(name);
  // The exact spelling wins when entries differing only in case exist side by side, and it saves
  // reading the directory. Otherwise the first match in the directory's own order is taken.
  if (Exists(JoinHost(dir, exact))) return exact;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  const std::string wanted = UpperName(name);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view host = e->d_name;
    if (host == "." || host == "..") continue;
    // A host character without a code page form compares as "?", so a name obtained from
    // HostToCp437 finds its entry again.
    if (UpperName(HostToCp437(host)) == wanted) {
      // Copied, because the view points into readdir's buffer, which does not outlive closedir.
      found = std::string(host);
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Walks name component by component; returns the resolved path and whether
// every component existed.
std::pair<std::string, bool> Resolve(std::string_view dir, std::string_view name) {
  std::string path(dir);
  bool allFound = true;
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t end = name.find('/', pos);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(pos, end - pos);
    pos = end + 1;
    // Empty parts come from leading, doubled or trailing slashes; skipping them keeps a name that
    // starts with "/" relative to dir.
    if (part.empty() || part == ".") continue;
    // Left for the host to resolve, without a lookup and without changing allFound.
    if (part == "..") {
      path = JoinHost(path, "..");
      continue;
    }
    std::optional<std::string> host;
    // After the first missing component nothing below it can exist, so the rest is given in
    // capitals without searching.
    if (allFound) host = MatchInDirectory(path, part);
    if (!host) {
      allFound = false;
      host = Cp437ToHost(UpperName(part));
    }
    path = JoinHost(path, *host);
  }
  return {path, allFound};
}

}  // namespace

std::string Cp437ToHost(std::string_view cp437) { return term::Cp437ToUtf8(cp437); }

std::string HostToCp437(std::string_view utf8) { return term::Utf8ToCp437(utf8); }

char UpCaseName(char c) {
  // Where char is signed, 0x81 would be negative and match none of the cases below.
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
  switch (b) {
    case 0x81: return static_cast<char>(0x9A);  // ü
    case 0x82: return static_cast<char>(0x90);  // é
    case 0x84: return static_cast<char>(0x8E);  // ä
    case 0x86: return static_cast<char>(0x8F);  // å
    case 0x87: return static_cast<char>(0x80);  // ç
    case 0x91: return static_cast<char>(0x92);  // æ
    case 0x94: return static_cast<char>(0x99);  // ö
    case 0xA4: return static_cast<char>(0xA5);  // ñ
    default: return c;
  }
}

std::string UpperName(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) c = UpCaseName(c);
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpCaseName(a[i]) != UpCaseName(b[i])) return false;
  return true;
}

std::string JoinHost(std::string_view dir, std::string_view hostName) {
  std::string out(dir);
  // An empty dir stands for the current directory; adding a slash would turn the name into a path
  // from the root.
  if (out.empty()) return std::string(hostName);
  if (out.back() != '/') out += '/';
  size_t skip = 0;
  while (skip < hostName.size() && hostName[skip] == '/') ++skip;
  out.append(hostName.substr(skip));
  return out;
}

std::optional<std::string> LookupExisting(std::string_view dir, std::string_view name) {
  auto [path, allFound] = Resolve(dir, name);
  // An empty name has no components to check, so dir itself comes back, whether it exists or not.
  if (!allFound) return std::nullopt;
  return path;
}

std::string FindExisting(std::string_view dir, std::string_view name) {
  return Resolve(dir, name).first;
}

}  // namespace dos
