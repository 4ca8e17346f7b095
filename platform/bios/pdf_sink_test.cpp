#include "platform/bios/pdf_sink.h"

#include <fontconfig/fontconfig.h>
#include <linux/capability.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bios/port_table.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/utf8.h"

namespace bios {
namespace {

using dos::TempDirForTest;

constexpr uint8_t kOnLine = 0x90, kPrinting = 0x10, kSwitchedOff = 0xC8, kNotConnected = 0x30,
                  kOutOfPaper = 0x38;

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The pages of the PDF as pdftotext lays them out, each a list of lines
// without trailing blanks.
std::vector<std::vector<std::string>> PdfPages(const std::string& path) {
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
  return pages;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes through the port as the spooler sends them: each one offered until
// it is taken (at most tries times); false when one was not.
bool Send(PortTable& ports, const std::string& bytes, int tries = 1) {
  for (const char c : bytes) {
    int t = 0;
    while (!(ports.PrinterStatus(1) == kOnLine && ports.PrinterWrite(1, c) == kPrinting))
      if (++t >= tries) return false;
  }
  return true;
}

// A report page of 73 numbered lines (code page 437) with the characters
// reports have: umlauts, ß, §, ½ and box-drawing rules.
std::string ReportPage(int page) {
  std::string s;
  for (int line = 1; line <= 73; ++line) {
    std::string text = "Seite " + std::to_string(page) + " Zeile " + std::to_string(line);
    if (line == 1) text = "Gewerbesteuer \x84\x94\x81\x8E\x99\x9A \xE1 \x15 12 \xAB";
    if (line == 2) text = std::string(30, '\xC4') + " \xCD\xCD \xB3\xDA\xBF\xC0\xD9";
    if (line == 40) text = "";
    s += "        " + text + "\r\n";
  }
  return s;
}

std::string Utf8(const std::string& cp437) {
  std::string s;
  for (const char c : cp437) {
    const auto b = static_cast<uint8_t>(c);
    term::AppendUtf8(s, b == 0x15 || b >= 0x80 ? term::kCp437ToUnicode[b] : char32_t(b));
  }
  return s;
}

// The report lines as pdftotext gives them back: the blanks in front of a
// page's leftmost character are not there.
std::vector<std::string> ExpectedLines(const std::string& page, size_t indent) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < page.size()) {
    const size_t end = page.find("\r\n", pos);
    std::string line = Utf8(page.substr(pos, end - pos));
    lines.push_back(line.size() > indent ? line.substr(indent) : "");
    pos = end + 2;
  }
  return lines;
}

PortTable PdfPort(const std::string& dir) {
  PortTable ports;
  ports.Bind(kLpt2, std::make_unique<PdfSink>(dir));
  return ports;
}

TEST(PdfSink, JobBecomesOnePdfNamedAfterItsTitlePageForPage) {
  TempDirForTest tmp;
  PortTable ports = PdfPort(tmp.Path(""));
  EXPECT_EQ(ports.PrinterStatus(1), kOnLine);
  ports.BeginJob(kLpt2, "Gewerbesteuer MUSTER");
  const std::string job = "\x1B@\r" + ReportPage(1) + ReportPage(2) + ReportPage(3);
  ASSERT_TRUE(Send(ports, job));
  EXPECT_TRUE(Entries(tmp.Path("")).size() == 1 && Entries(tmp.Path(""))[0].front() == '.')
      << "only a hidden temporary while the job runs";
  ports.EndJob(kLpt2);
  ASSERT_EQ(Entries(tmp.Path("")), std::vector<std::string>{"Gewerbesteuer MUSTER.pdf"});
  const auto pages = PdfPages(tmp.Path("Gewerbesteuer MUSTER.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    std::vector<std::string> got = pages[p];
    while (!got.empty() && got.back().empty()) got.pop_back();
    std::vector<std::string> want = ExpectedLines(ReportPage(p + 1), 8);
    ASSERT_EQ(got, want) << "page " << p + 1;
  }
}

}  // namespace
}  // namespace bios
