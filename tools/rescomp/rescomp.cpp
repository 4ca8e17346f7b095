// Build tool: compiles a UTF-8 text table source into a resource file that
// holds one string list.
//
//   rescomp SOURCE OUTPUT NAME
//
// Source lines are KEY<TAB>TEXT, KEY a number 0..65535; lines starting with
// '#' and blank lines are skipped. In TEXT, \3 is code 3 (centre the line),
// \r and \n are code 13 (line break) and \\ is a backslash.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"

namespace {

std::string ToCp437(const std::string& text, std::string& error) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    size_t used = 1;
    if (term::DecodeUtf8(std::string_view(text).substr(i), cp, used) != term::Utf8Status::Ok) {
      error = "malformed UTF-8";
      return {};
    }
    i += used;
    if (cp == '\\') {
      if (i >= text.size()) {
        error = "backslash at the end of the text";
        return {};
      }
      char e = text[i++];
      if (e == '3') out.push_back('\x03');
      else if (e == 'r' || e == 'n') out.push_back('\r');
      else if (e == '\\') out.push_back('\\');
      else {
        error = std::string("unknown escape \\") + e;
        return {};
      }
      continue;
    }
    int b = term::UnicodeToCp437(cp);
    if (b < 0) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "character U+%04lX has no code page 437 form",
                    static_cast<unsigned long>(cp));
      error = buf;
      return {};
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

bool ParseSource(const std::string& path, std::map<uint16_t, std::string>& entries) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  std::string line;
  int lineNo = 0;
  bool ok = true;
  auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), lineNo, message.c_str());
    ok = false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      fail("expected KEY<TAB>TEXT");
      continue;
    }
    std::string keyText = line.substr(0, tab);
    bool digits = !keyText.empty() && keyText.size() <= 5 &&
                  keyText.find_first_not_of("0123456789") == std::string::npos;
    long key = digits ? std::stol(keyText) : -1;
    if (key < 0 || key > 65535) {
      fail("key \"" + keyText + "\" is not a number from 0 to 65535");
      continue;
    }
    std::string error;
    std::string text = ToCp437(line.substr(tab + 1), error);
    if (!error.empty()) {
      fail(error);
      continue;
    }
    if (text.size() > 255) {
      fail("text longer than 255 characters");
      continue;
    }
    if (!entries.emplace(static_cast<uint16_t>(key), text).second)
      fail("key " + keyText + " given twice");
  }
  return ok;
}

bool WriteResource(const std::string& path, const std::string& name,
                   const std::map<uint16_t, std::string>& entries) {
  TStrListMaker maker;
  for (const auto& [key, text] : entries) {
    if (!maker.Put(key, text)) {
      std::fprintf(stderr, "%s: the texts pass 65535 bytes\n", path.c_str());
      return false;
    }
  }
  int status = stOk;
  {
    TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 4096));
    rf.Put(&maker, name);
    rf.Flush();
    status = rf.Stream()->Status;
  }
  if (status != stOk) {
    std::fprintf(stderr, "%s: cannot be written (stream status %d)\n", path.c_str(), status);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: rescomp SOURCE OUTPUT NAME [SOURCE...]\n");
    return 2;
  }
  RegisterStringLists();
  // Each subsystem keeps its texts in a source of its own; a key given in
  // two sources is refused like one given twice in one.
  std::map<uint16_t, std::string> entries;
  bool parsed = ParseSource(argv[1], entries);
  for (int i = 4; i < argc; ++i) parsed = ParseSource(argv[i], entries) && parsed;
  if (!parsed) return 1;
  // Written beside the target and renamed, so that a failed run never
  // leaves a half file that the build would take as up to date.
  std::string temp = std::string(argv[2]) + ".tmp";
  if (!WriteResource(temp, argv[3], entries) || std::rename(temp.c_str(), argv[2]) != 0) {
    unlink(temp.c_str());
    return 1;
  }
  return 0;
}
