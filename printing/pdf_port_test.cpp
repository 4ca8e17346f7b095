// Print jobs through the spooler to a pdf: port: the sample definitions'
// control sequences leave nothing on the page, copies are repeated pages,
// and a job that cannot be written or is cleared leaves no file and shows
// why in the port's status.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/cp_literal.h"
#include "platform/bios/pdf_sink.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/pdf/pdf_test_support.h"
#include "platform/pdf/text_pdf.h"
#include "platform/term/utf8.h"
#include "printing/demo_drivers.h"
#include "printing/spooler_test_support.h"

namespace {

using pdf_test::PdfPages;

// LPT2 bound to a pdf: port into dir, and a fresh spooler.
class PdfPort {
 public:
  // The raw pointer is taken before the move, because the port table owns the sink from then on;
  // it stays valid until the destructor installs another table. The ports are in place before the
  // spooler is created.
  explicit PdfPort(const std::string& dir) {
    auto table = std::make_unique<bios::PortTable>();
    auto sink = std::make_unique<bios::PdfSink>(dir);
    sink_ = sink.get();
    table->Bind(bios::kLpt2, std::move(sink));
    bios::InstallPorts(std::move(table));
    RegisterPrintJobHeader();
    CreateSpooler();
  }
  ~PdfPort() {
    // The spooler goes first, while the table with its sink is still installed; the empty table
    // then replaces both.
    DisposeSpooler();
    bios::InstallPorts(std::make_unique<bios::PortTable>());
  }
  TPrintPort& Port() { return *Spooler->Port(bios::kLpt2); }
  // Stops early once PortsBusy is false, so a test that needs a job still under way after a few
  // passes has to check PortsBusy itself.
  void Pump(int passes) {
    for (int i = 0; i < passes && PortsBusy; ++i) Spooler->PumpAll();
  }
  // The limit ends the loop even if a job never finishes; the checks that follow then fail instead
  // of the test hanging.
  void PumpUntilIdle() { Pump(10000000); }
  bios::PdfSink& Sink() { return *sink_; }

 private:
  bios::PdfSink* sink_;
};

// Lists whatever lies in the directory, unfinished files included, and sorts it because the
// iterator gives no fixed order.
std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One byte can become several: '\xC4', the horizontal line U+2500, gives the three bytes E2 94 80.
// The mapping is pdf::CharacterOf itself, so a comparison built with this does not check that
// table.
std::string Utf8(const std::string& cp437) {
  std::string s;
  for (const char c : cp437) term::AppendUtf8(s, pdf::CharacterOf(static_cast<uint8_t>(c)));
  return s;
}

TEST(PdfPort, SampleDefinitionsLeaveNoControlByteOnThePage) {
  std::map<std::string, TPrinterDriver> drivers;
  for (const TDriverRec& r : DemoDrivers()) drivers.emplace(r.Name(), TPrinterDriver(r));
  dos::TempDirForTest tmp;
  PdfPort pdf(tmp.Path(""));
  int jobs = 0;
  for (const char* name : {"9-Nadel ESC/P", "24-Nadel ESC/P2", "Laser PCL"}) {
    const TPrinterDriver& d = drivers.at(name);
    // Draft and NLQ are tried with each driver, then the names its slots hold; an empty slot names
    // no font.
    std::vector<std::string> fonts = {std::string(kDraftFontName), kNlqFontName};
    for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot)
      if (!d.Rec.FontName(slot).empty()) fonts.push_back(d.Rec.FontName(slot));
    // Every switch of the definition in the middle of the lines.
    const auto on = [&](TDriverSequence s) { return ControlBytes(d.Rec.Sequence(s)); };
    // The switches stand between and around words, so a byte of a sequence that reached the page
    // would show in the compared text. \x94, \x15 and \xAB are ö, § and ½ in code page 437.
    const std::string body =
        "        Gewerbesteuer " + on(dsBoldOn) + "fett" + on(dsBoldOff) + " " +
        on(dsUnderlineOn) + "unterstrichen" + on(dsUnderlineOff) + " " + on(dsWideOn) + "breit" +
        on(dsWideOff) + "\r\n" + "        " + on(dsItalicOn) + "kursiv" + on(dsItalicOff) + " " +
        on(dsCondensedOn) + "schmal" + on(dsCondensedOff) + " " + on(dsNlqOn) + "Sch\x94n" +
        on(dsNlqOff) + " " + on(dsPica) + "Pica" + on(dsElite) + " Elite \x15 8 \xAB\r\n" +
        "        " + std::string(20, '\xC4') + "\xC2" + std::string(5, '\xCD') + "\r\n";
    for (const std::string& font : fonts) {
      // The counter runs on across the drivers, so each combination of driver and font gets a file
      // of its own.
      const std::string title = "Job " + std::to_string(++jobs);
      SubmitJob(spooler_test::Job(bios::kLpt2, 1,
                                  PrintPrologue(&d, font) + body + PrintEpilogue(&d), title));
      pdf.PumpUntilIdle();
      const auto pages = PdfPages(tmp.Path(title + ".pdf"));
      // One page also means that prologue and epilogue add no page of their own.
      ASSERT_EQ(pages.size(), 1u) << name << " " << font;
      EXPECT_EQ(pages[0], (std::vector<std::string>{
                              "Gewerbesteuer fett unterstrichen breit",
                              "kursiv schmal Sch\xC3\xB6n Pica Elite \xC2\xA7 8 \xC2\xBD",
                              Utf8(std::string(20, '\xC4') + "\xC2" + std::string(5, '\xCD')),
                          }))
          << name << " " << font;
    }
  }
}

TEST(PdfPort, CopiesAreRepeatedPagesOfOneFileNamedAfterTheJob) {
  dos::TempDirForTest tmp;
  PdfPort pdf(tmp.Path(""));
  std::string page;
  for (int line = 1; line <= 73; ++line) page += "        Zeile " + std::to_string(line) + "\r\n";
  // No form feed separates the two blocks of 73 lines: the page break has to come from the line
  // count.
  SubmitJob(spooler_test::Job(bios::kLpt2, 2, "\r" + page + page, "Gewerbesteuer MUSTER"));
  pdf.PumpUntilIdle();
  ASSERT_EQ(Files(tmp.Path("")), std::vector<std::string>{"Gewerbesteuer MUSTER.pdf"});
  const auto pages = PdfPages(tmp.Path("Gewerbesteuer MUSTER.pdf"));
  // Two pages in two copies make four. A line lost or moved at a page break would change a page's
  // 73 lines or its last one.
  ASSERT_EQ(pages.size(), 4u);
  for (const auto& p : pages) {
    ASSERT_EQ(p.size(), 73u);
    EXPECT_EQ(p[72], "Zeile 73");
  }
}

TEST(PdfPort, DeletedOrClearedJobLeavesNoFile) {
  dos::TempDirForTest tmp;
  PdfPort pdf(tmp.Path(""));
  std::string data;
  // Many blocks long: a pass hands the sink a whole block, and both jobs
  // must still be under way after the first passes.
  for (int line = 1; line <= 4000; ++line) data += "Zeile " + std::to_string(line) + "\r\n";
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Gedruckt"));
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Gelöscht"_cp));
  pdf.Pump(2);
  // Jobs are counted from 0, so this takes out the waiting second job while the first is being
  // printed.
  DeleteJob(pdf.Port(), 1);
  pdf.PumpUntilIdle();
  EXPECT_EQ(Files(tmp.Path("")), std::vector<std::string>{"Gedruckt.pdf"});
  // Removed so that the next listing shows just what the following jobs leave behind.
  std::filesystem::remove(tmp.Path("Gedruckt.pdf"));

  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Halb"));
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Wartet"));
  pdf.Pump(2);
  ASSERT_TRUE(PortsBusy);
  ClearPort(pdf.Port());
  // Checked right after clearing, without another pass: the half-written document must already be
  // gone.
  EXPECT_TRUE(Files(tmp.Path("")).empty());
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Danach"));
  pdf.PumpUntilIdle();
  EXPECT_EQ(Files(tmp.Path("")), std::vector<std::string>{"Danach.pdf"});
}

// A document that cannot get its name at the end fails its job, which stays
// in front with the jobs behind it, instead of counting as printed.
TEST(PdfPort, FileThatCannotBeNamedFailsTheJob) {
  dos::TempDirForTest tmp;
  const std::string dir = tmp.MakeDir("PDF");
  PdfPort pdf(dir);
  std::string data;
  for (int line = 1; line <= 4000; ++line) data += "Zeile " + std::to_string(line) + "\r\n";
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, data, "Ohne Namen"));
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, "Zeile\r\n", "Danach"));
  pdf.Pump(2);
  ASSERT_TRUE(PortsBusy);
  // The job was begun while the directory was writable. Without write permission no entry can be
  // created or renamed in it, so the document cannot get its final name.
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  {
    pdf_test::WithoutOverridingPermissions asUser;
    pdf.Pump(2000);
  }
  // Restored before the checks, because the later job "Neu" has to write here again.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  EXPECT_TRUE(pdf.Port().JobFailed);
  EXPECT_EQ(pdf.Port().StatusText, "Fehlgeschlagen");
  EXPECT_EQ(pdf.Port().Queue.size(), 2u);
  for (const std::string& name : Files(dir)) EXPECT_EQ(name.find("Ohne Namen.pdf"), std::string::npos);

  ClearPort(pdf.Port());
  EXPECT_FALSE(pdf.Port().JobFailed);
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, "Zeile\r\n", "Neu"));
  pdf.PumpUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(dir + "/Neu.pdf"));
}

TEST(PdfPort, JobWaitsWithItsStatusShownWhileTheDirectoryIsMissingOrTheFontIs) {
  dos::TempDirForTest tmp;
  // This only forms the path; the directory is created further down, while the job is already
  // waiting.
  const std::string dir = tmp.Path("PDF");
  PdfPort pdf(dir);
  SubmitJob(spooler_test::Job(bios::kLpt2, 1, "Zeile\r\n", "Wartet"));
  pdf.Pump(50);
  EXPECT_EQ(pdf.Port().StatusText, "Keine Verbindung");
  EXPECT_EQ(pdf.Port().Queue.size(), 1u);

  std::filesystem::create_directory(dir);
  {
    pdf_test::WithoutFonts noFonts(tmp.Path(""));
    pdf.Pump(50);
    EXPECT_EQ(pdf.Port().StatusText, "Schrift fehlt");
    EXPECT_EQ(pdf.Port().Queue.size(), 1u);
    EXPECT_TRUE(Files(dir).empty());
  }
  // The same job goes on once directory and fonts are there, without being submitted again.
  pdf.PumpUntilIdle();
  EXPECT_EQ(Files(dir), std::vector<std::string>{"Wartet.pdf"});
  EXPECT_EQ(pdf.Sink().LastFile(), dir + "/Wartet.pdf");
}

}  // namespace
