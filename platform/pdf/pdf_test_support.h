// For the tests of PDF output: the text of a PDF file as pdftotext lays it
// out, page by page, and fontconfig without any font.
#pragma once

#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace pdf_test {

inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Each page a list of lines without trailing blanks, the blank lines at a
// page's end dropped. pdftotext starts a page's lines at its leftmost
// character.
inline std::vector<std::vector<std::string>> PdfPages(const std::string& path) {
  const std::string text = Run("pdftotext -layout '" + path + "' - 2>/dev/null");
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\f') {
      pages.push_back({});
    } else if (c == '\n') {
      line.resize(line.find_last_not_of(' ') + 1);
      pages.back().push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (pages.back().empty()) pages.pop_back();
  for (auto& page : pages)
    while (!page.empty() && page.back().empty()) page.pop_back();
  return pages;
}

// While it lives fontconfig knows no font (its configuration names an empty
// font directory in dir).
class WithoutFonts {
 public:
  explicit WithoutFonts(const std::string& dir) {
    const std::string conf = dir + "/fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig><dir>" << dir
                        << "/nofonts</dir><cachedir>" << dir << "/cache</cachedir></fontconfig>";
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    FcInitReinitialize();
  }
  ~WithoutFonts() { Restore(); }
  void Restore() {
    ::unsetenv("FONTCONFIG_FILE");
    FcInitReinitialize();
  }
};

}  // namespace pdf_test
