// For the tests of PDF output: the text of a PDF file as pdftotext lays it
// out, page by page, and fontconfig without any font.
#pragma once

#include <fontconfig/fontconfig.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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

// The width of a column of the pages (0.6 em of the 10 pt font), which
// pdftotext is told: left to guess it, it spreads wide gaps.
inline constexpr const char* kColumnWidth = "6";

// Each page a list of lines without trailing blanks, the blank lines at a
// page's end dropped, and the blanks in front of the page's leftmost
// character too (the sheet's margin).
inline std::vector<std::vector<std::string>> PdfPages(const std::string& path) {
  const std::string text =
      Run(std::string("pdftotext -layout -fixed ") + kColumnWidth + " '" + path + "' - 2>/dev/null");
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
  for (auto& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
    size_t margin = std::string::npos;
    for (const std::string& line : page)
      if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
    for (std::string& line : page) line.erase(0, std::min(margin, line.size()));
  }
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

// Root writes into read-only directories: for a while the test gives up
// that right (the rights it is allowed to take back stay).
class WithoutOverridingPermissions {
 public:
  WithoutOverridingPermissions() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutOverridingPermissions() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace pdf_test
