// A 200-page report job through the spooler to a pdf: port beside the same
// job to a file: port: pages per second, and the longest single idle step
// of the spooler (what a key press may have to wait for) on each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/bios/pdf_sink.h"
#include "platform/bios/port_table.h"
#include "platform/dos/temp_dir_for_test.h"
#include "printing/print_spooler.h"
#include "printing/spooler_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPages = 200;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Report pages of 73 lines behind the margin, with the characters and
// rules of the tax report.
std::string Report() {
  std::string s = "\r";
  for (int page = 1; page <= kPages; ++page) {
    for (int line = 1; line <= 73; ++line) {
      std::string text;
      if (line % 9 == 0)
        text = std::string(60, '\xC4');
      else if (line % 5 != 0)
        text = "K\x81rzungen (\x15 9 Nr. " + std::to_string(line) + ") Stra\xE1" "e  Seite " +
               std::to_string(page) + "          " + std::to_string(page * 1000 + line) + ".000";
      s += "        " + text + "\r\n";
    }
  }
  return s;
}

struct Result {
  double ms = 0;
  double worstStepMs = 0;
};

Result PrintTo(std::unique_ptr<bios::PortSink> sink, const std::string& data) {
  spooler_test::BindOnly(bios::kLpt1, std::move(sink));
  CreateSpooler();
  auto job = spooler_test::Job(bios::kLpt1, 1, data, "Bench", 0);
  Result r;
  const auto start = Clock::now();
  SubmitJob(std::move(job));
  while (!SpoolerIdle()) {
    const auto step = Clock::now();
    SpoolerIdleWork();
    r.worstStepMs = std::max(r.worstStepMs, Ms(Clock::now() - step));
  }
  r.ms = Ms(Clock::now() - start);
  DisposeSpooler();
  bios::InstallPorts(std::make_unique<bios::PortTable>());
  return r;
}

}  // namespace

int main() {
  RegisterPrintJobHeader();
  const std::string data = Report();
  dos::TempDirForTest tmp;
  Result pdf, file;
  // The best of three, each into a fresh file.
  for (int run = 0; run < 3; ++run) {
    const std::string dir = tmp.MakeDir("pdf" + std::to_string(run));
    const Result p = PrintTo(std::make_unique<bios::PdfSink>(dir), data);
    if (!std::filesystem::exists(dir + "/Bench.pdf")) std::printf("NO PDF WRITTEN\n");
    const Result f =
        PrintTo(std::make_unique<bios::FileSink>(tmp.Path("out" + std::to_string(run) + ".prn")), data);
    if (run == 0 || p.ms < pdf.ms) pdf = p;
    if (run == 0 || f.ms < file.ms) file = f;
  }
  const auto size = std::filesystem::file_size(tmp.Path("pdf0/Bench.pdf"));
  std::printf("%d-page job (%zu bytes): pdf: %.0f pages/s (%.0f ms, longest idle step %.1f ms, "
              "%ju KiB PDF); file: %.0f pages/s (%.0f ms, longest idle step %.1f ms)\n",
              kPages, data.size(), kPages / pdf.ms * 1000, pdf.ms, pdf.worstStepMs,
              static_cast<uintmax_t>(size / 1024), kPages / file.ms * 1000, file.ms,
              file.worstStepMs);
  return 0;
}
