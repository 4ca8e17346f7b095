/*
 * Sends print jobs through a port table to a PDF port, then compares the status bytes, the
 * directory's entries and the text read back from the pages. A job runs from BeginJob over its
 * bytes to EndJob or AbortJob, and its temporary file is made at the first byte or status query
 * after BeginJob, not by BeginJob itself. The same report page serves as input and, stripped of
 * its indent, as the expected text. Missing directories, withdrawn permissions, a file size limit
 * and a missing font make the port refuse, and the tests then check that the job waits, fails or
 * vanishes as its state demands.
 */
#include "platform/bios/pdf_sink.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bios/port_table.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/pdf/pdf_test_support.h"
#include "platform/term/utf8.h"

namespace bios {
namespace {

using dos::TempDirForTest;
using pdf_test::PdfPages;

// PrinterStatus gives kOnLine while a byte can be sent, PrinterWrite gives kPrinting once it was
// taken. The tests see kNotConnected for a missing directory or font, kSwitchedOff for a directory
// without write permission and kOutOfPaper for a full disk.
constexpr uint8_t kOnLine = 0x90, kPrinting = 0x10, kSwitchedOff = 0xC8, kNotConnected = 0x30,
                  kOutOfPaper = 0x38;

// A file that cannot be opened reads as empty.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
    // The status is asked first, so nothing is written to a port that is not on line. With tries
    // at 1 the first refusal ends the sending; the bytes before it stay in the job.
    int t = 0;
    while (!(ports.PrinterStatus(1) == kOnLine && ports.PrinterWrite(1, c) == kPrinting))
      if (++t >= tries) return false;
  }
  return true;
}

// A report page of 73 numbered lines (code page 437) with the characters
// reports have: umlauts, ß, §, ½ and box-drawing rules.
std::string ReportPage(int page) {
  // No form feed ends the page: the 73rd line does, so three of these in a row, 219 lines, must
  // give three pages. The eight blanks in front are the indent ExpectedLines takes off again.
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
  // The cast keeps bytes from 80h up from becoming negative where char is signed.
  for (const char c : cp437) term::AppendUtf8(s, pdf::CharacterOf(static_cast<uint8_t>(c)));
  return s;
}

// The report lines as pdftotext gives them back: the blanks in front of a
// page's leftmost character are not there.
std::vector<std::string> ExpectedLines(const std::string& page, size_t indent) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < page.size()) {
    // Every line must end in CR LF, the last one too, since the search steps from one to the next.
    // With indent 8 a line of just eight blanks gives an empty string.
    const size_t end = page.find("\r\n", pos);
    std::string line = Utf8(page.substr(pos, end - pos));
    lines.push_back(line.size() > indent ? line.substr(indent) : "");
    pos = end + 2;
  }
  return lines;
}

PortTable PdfPort(const std::string& dir) {
  PortTable ports;
  // The printer calls count from 0, so kLpt2 is printer 1 in the tests.
  ports.Bind(kLpt2, std::make_unique<PdfSink>(dir));
  return ports;
}

TEST(PdfSink, JobBecomesOnePdfNamedAfterItsTitlePageForPage) {
  TempDirForTest tmp;
  PortTable ports = PdfPort(tmp.Path(""));
  EXPECT_EQ(ports.PrinterStatus(1), kOnLine);
  ports.BeginJob(kLpt2, "Gewerbesteuer MUSTER");
  // The printer reset in front (ESC @) and the carriage return must leave no trace: the first page
  // still starts with its first report line.
  const std::string job = "\x1B@\r" + ReportPage(1) + ReportPage(2) + ReportPage(3);
  ASSERT_TRUE(Send(ports, job));
  EXPECT_TRUE(Entries(tmp.Path("")).size() == 1 && Entries(tmp.Path(""))[0].front() == '.')
      << "only a hidden temporary while the job runs";
  ports.EndJob(kLpt2);
  ASSERT_EQ(Entries(tmp.Path("")), std::vector<std::string>{"Gewerbesteuer MUSTER.pdf"});
  const auto pages = PdfPages(tmp.Path("Gewerbesteuer MUSTER.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    std::vector<std::string> want = ExpectedLines(ReportPage(p + 1), 8);
    ASSERT_EQ(pages[p], want) << "page " << p + 1;
  }
}

TEST(PdfSink, FileNamesAreSafeAndNeverTakeAnExistingName) {
  // Nine forbidden characters give nine underscores, CR and LF a blank each. 15h is a control code
  // too but stays, as the section sign. " .. " is trimmed to nothing and gets the default name.
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"Gewerbesteuer MUSTER", "Gewerbesteuer MUSTER"},
      {"M\x81nchen \x84\x94\xE1 \x15", "München äöß §"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"..versteckt. ", "versteckt"},
      {"Zeile\r\nzwei", "Zeile  zwei"},
      {"", "Druckauftrag"},
      {" .. ", "Druckauftrag"},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfFileNameOf(c.title), c.name) << c.title;

  TempDirForTest tmp;
  // With "Liste.pdf" taken, the first job goes on to number 2 and the second, finding that taken
  // as well, to number 3.
  tmp.Write("Liste.pdf", "alt");
  PortTable ports = PdfPort(tmp.Path(""));
  for (int job = 0; job < 2; ++job) {
    ports.BeginJob(kLpt2, "Liste");
    ASSERT_TRUE(Send(ports, ReportPage(1)));
    ports.EndJob(kLpt2);
  }
  // A blank sorts before a dot, hence the numbered names first.
  EXPECT_EQ(Entries(tmp.Path("")),
            (std::vector<std::string>{"Liste (2).pdf", "Liste (3).pdf", "Liste.pdf"}));
  EXPECT_EQ(ReadAll(tmp.Path("Liste.pdf")), "alt");
  EXPECT_EQ(PdfPages(tmp.Path("Liste (3).pdf")).size(), 1u);
}

TEST(PdfSink, ClearedJobLeavesNoFileAndTheNextJobPrints) {
  TempDirForTest tmp;
  PortTable ports = PdfPort(tmp.Path(""));
  ports.BeginJob(kLpt2, "Abgebrochen");
  // Past a page and a few blocks, so that pages went into the temporary.
  ASSERT_TRUE(Send(ports, ReportPage(1) + ReportPage(2) + ReportPage(3).substr(0, 900)));
  // Clearing also empties the block, so nothing collected for this job can reach the pages of the
  // next.
  ports.AbortJob(kLpt2);
  EXPECT_TRUE(Entries(tmp.Path("")).empty());
  ports.BeginJob(kLpt2, "Danach");
  ASSERT_TRUE(Send(ports, ReportPage(1)));
  ports.EndJob(kLpt2);
  EXPECT_EQ(Entries(tmp.Path("")), std::vector<std::string>{"Danach.pdf"});
}

// The words pdftotext finds on the pages, each with the right edge of its box.
std::vector<std::pair<std::string, double>> WordsWithRightEdges(const std::string& pdf) {
  // The quotes keep a path with blanks in one piece for the shell; the path itself must hold no
  // single quote. If the command gives nothing the list is empty, which the caller's count check
  // catches.
  const std::string html = pdf_test::Run("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<std::pair<std::string, double>> words;
  for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const size_t xMax = html.find("xMax=\"", at);
    const size_t text = html.find('>', at) + 1;
    // The number starts six characters on, behind the attribute's name and quote, and stod stops
    // at the closing quote.
    words.emplace_back(html.substr(text, html.find("</word>", text) - text),
                       std::stod(html.substr(xMax + 6)));
  }
  return words;
}

// A wide left margin puts the lines past the 80 columns the sheet centres:
// they move left and, wider than the sheet, are narrowed, never cut.
TEST(PdfSink, WideLinesStayOnTheSheet) {
  // The width of A4 in points: 210 mm / 25.4 * 72.
  constexpr double kSheetWidth = 595.276;
  for (const int margin : {20, 60, 183}) {
    SCOPED_TRACE("margin " + std::to_string(margin));
    TempDirForTest tmp;
    PortTable ports = PdfPort(tmp.Path(""));
    ports.BeginJob(kLpt2, "Breit");
    const std::string line = "Gewerbekapital" + std::string(49, ' ') + "1.250.000";
    ASSERT_EQ(line.size(), 72u);
    ASSERT_TRUE(Send(ports, std::string(margin, ' ') + line + "\r\n" + std::string(margin, ' ') +
                                "Seite 1\r\n"));
    ports.EndJob(kLpt2);
    const auto words = WordsWithRightEdges(tmp.Path("Breit.pdf"));
    // Two words from each line: "Gewerbekapital" and "1.250.000", "Seite" and "1".
    ASSERT_EQ(words.size(), 4u);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const auto& w) { return w.first == "1.250.000"; }));
    for (const auto& [word, right] : words) EXPECT_LT(right, kSheetWidth) << word;
    // Just margin 20 passes, with 92 columns; 60 and 183 reach 132 and 255, where the words and
    // their edges are checked but not the spacing.
    if (margin + 72 < 95) {
      EXPECT_EQ(PdfPages(tmp.Path("Breit.pdf"))[0][0], line);
    }
  }
}

TEST(PdfSink, MissingOrReadOnlyDirectoryHoldsTheJobUntilItCanBeWritten) {
  TempDirForTest tmp;
  const std::string dir = tmp.Path("PDF");
  PortTable ports = PdfPort(dir);
  EXPECT_EQ(ports.PrinterStatus(1), kNotConnected);
  ports.BeginJob(kLpt2, "Wartet");
  // Without a job the port only looks at the directory; with one begun the same query tries to
  // start the document. Both must report the missing directory.
  EXPECT_EQ(ports.PrinterStatus(1), kNotConnected);
  EXPECT_NE(ports.PrinterWrite(1, '\r'), kPrinting);

  ASSERT_EQ(::mkdir(dir.c_str(), 0555), 0);
  {
    // Root may write whatever the mode says, so the refusal shows only without that right.
    pdf_test::WithoutOverridingPermissions asUser;
    EXPECT_EQ(ports.PrinterStatus(1), kSwitchedOff);
    EXPECT_NE(ports.PrinterWrite(1, '\r'), kPrinting);
    EXPECT_TRUE(Entries(dir).empty());
  }
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  // The refused attempts kept the title and the begun job, as both are reset only after a
  // successful start; otherwise the file would be called "Druckauftrag.pdf".
  ASSERT_TRUE(Send(ports, ReportPage(1)));
  ports.EndJob(kLpt2);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"Wartet.pdf"});
}

// The file system full for this process: files cannot grow past a limit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Ignored, the signal no longer ends the process and the write past the limit fails with an
    // error the sink can see.
    old_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit goes down, so that it can be raised again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  // May run twice, by hand and from the destructor: it sets the same saved values again.
  void Lift() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

TEST(PdfSink, FullDiskHoldsTheJobWithoutLosingAByteAndLeavesNoPartialFile) {
  TempDirForTest tmp;
  PortTable ports = PdfPort(tmp.Path(""));
  std::string job;
  for (int p = 1; p <= 12; ++p) job += ReportPage(p);
  ports.BeginJob(kLpt2, "Voll");
  // Counts the bytes taken. The refused one is not among them, so sending resumes with exactly
  // that byte.
  size_t sent = 0;
  {
    FileSizeLimit full(8 * 1024);
    while (sent < job.size() && ports.PrinterStatus(1) == kOnLine &&
           ports.PrinterWrite(1, job[sent]) == kPrinting)
      ++sent;
    ASSERT_LT(sent, job.size()) << "the limit was never reached";
    EXPECT_EQ(ports.PrinterStatus(1), kOutOfPaper);
    EXPECT_NE(ports.PrinterWrite(1, job[sent]), kPrinting);
    for (const std::string& name : Entries(tmp.Path(""))) EXPECT_EQ(name.front(), '.') << name;
  }
  // One try a byte is enough: the first status query writes out what the file had refused before
  // anything new is taken.
  ASSERT_TRUE(Send(ports, job.substr(sent)));
  ports.EndJob(kLpt2);
  EXPECT_EQ(Entries(tmp.Path("")), std::vector<std::string>{"Voll.pdf"});
  const auto pages = PdfPages(tmp.Path("Voll.pdf"));
  ASSERT_EQ(pages.size(), 12u);
  // The third line of the last page, behind the refusal: a lost or doubled line on the way would
  // have moved it.
  EXPECT_EQ(pages[11][2], "Seite 12 Zeile 3");

  // Full again, and the job cleared while the port waits: nothing is left.
  ports.BeginJob(kLpt2, "Voll");
  FileSizeLimit full(4 * 1024);
  EXPECT_FALSE(Send(ports, job));
  // Cleared while the limit still holds, since removing the temporary needs no room. Only the
  // first part's file remains, with no "Voll (2).pdf".
  ports.AbortJob(kLpt2);
  full.Lift();
  EXPECT_EQ(Entries(tmp.Path("")), std::vector<std::string>{"Voll.pdf"});
}

// The job is done only when its file has its name: a document a full disk
// holds back at the end keeps the job (and goes when it is cleared), and a
// file that cannot be named fails the job instead of counting as printed.
TEST(PdfSink, JobEndsWhenTheFileHasItsNameOrFailsThere) {
  TempDirForTest tmp;
  const std::string dir = tmp.MakeDir("PDF");
  PortTable ports = PdfPort(dir);
  // Both rounds share the directory: the first leaves its PDF, the second must add nothing to it.
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "waited for");
    ports.BeginJob(kLpt2, "Am Ende voll");
    ASSERT_TRUE(Send(ports, ReportPage(1)));
    {
      // The page is under 4096 bytes and still sits in the block, so it is set, and refused, only
      // in EndJob.
      FileSizeLimit full(512);
      ports.EndJob(kLpt2);
      EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Full);
    }
    if (cleared) {
      ports.AbortJob(kLpt2);
      EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Ready);
      EXPECT_EQ(Entries(dir), std::vector<std::string>{"Am Ende voll.pdf"});
    } else {
      // This query itself writes the rest and names the file, now that the limit is gone.
      EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Ready);
      EXPECT_EQ(Entries(dir), std::vector<std::string>{"Am Ende voll.pdf"});
      EXPECT_EQ(PdfPages(dir + "/Am Ende voll.pdf").size(), 1u);
    }
  }

  ports.BeginJob(kLpt2, "Ohne Namen");
  ASSERT_TRUE(Send(ports, ReportPage(1)));
  // The temporary is open already, so the document can still be written; it is the rename that the
  // directory refuses. That error is not a taken name, so no further number is tried.
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  {
    pdf_test::WithoutOverridingPermissions asUser;
    ports.EndJob(kLpt2);
    EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Failed);
    // Asking does not clear the failure; AbortJob below does.
    EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Failed);
  }
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  for (const std::string& name : Entries(dir)) EXPECT_NE(name, "Ohne Namen.pdf");
  ports.AbortJob(kLpt2);
  EXPECT_EQ(ports.Sink(kLpt2)->JobState(), SinkState::Ready);
}

TEST(PdfSink, MissingFontIsToldAndTheJobWaits) {
  TempDirForTest tmp;
  const std::string dir = tmp.MakeDir("PDF");
  PortTable ports = PdfPort(dir);
  pdf_test::WithoutFonts noFonts(tmp.Path(""));
  // The font is looked for only when a document starts, so the job must have begun before the
  // status can show it missing.
  ports.BeginJob(kLpt2, "Ohne Schrift");
  EXPECT_EQ(ports.PrinterStatus(1), kNotConnected);
  EXPECT_NE(ports.PrinterWrite(1, 'x'), kPrinting);
  ASSERT_NE(ports.Sink(kLpt2)->Trouble(), nullptr);
  EXPECT_STREQ(ports.Sink(kLpt2)->Trouble(), "Schrift fehlt");
  // The font is checked before the temporary is made.
  EXPECT_TRUE(Entries(dir).empty());

  noFonts.Restore();
  // This query starts the document and thereby clears the trouble text, so it has to come before
  // the next check.
  EXPECT_EQ(ports.PrinterStatus(1), kOnLine);
  EXPECT_EQ(ports.Sink(kLpt2)->Trouble(), nullptr);
  ASSERT_TRUE(Send(ports, ReportPage(1)));
  ports.EndJob(kLpt2);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"Ohne Schrift.pdf"});
}

TEST(PdfSink, PortsIniBindsParallelAndSerialPortsToDirectories) {
  TempDirForTest tmp;
  const std::string serialDir = tmp.MakeDir("seriell");
  tmp.MakeDir("PDF");
  // LPT1 names no directory and gets no sink. The other lines vary the blanks and line ends, with
  // one relative and one absolute directory.
  tmp.Write("PORTS.INI", "LPT1=pdf:\nLPT3 = pdf:PDF\r\nCOM2=pdf: " + serialDir + "\n");
  auto ports = PortTable::Load(tmp.Dir());
  EXPECT_EQ(ports->Sink(kLpt1), nullptr);
  const auto* lpt3 = dynamic_cast<const PdfSink*>(ports->Sink(kLpt3));
  ASSERT_NE(lpt3, nullptr);
  EXPECT_EQ(lpt3->Directory(), tmp.Path("PDF"));
  ASSERT_NE(dynamic_cast<const PdfSink*>(ports->Sink(kCom2)), nullptr);

  ports->BeginJob(kCom2, "Seriell");
  for (const char c : ReportPage(1)) {
    // Clear-to-send is how a serial port shows that it is ready; the mask leaves out the other
    // status bits.
    ASSERT_EQ(ports->SerialStatus(1) & kModemClearToSend, kModemClearToSend);
    ASSERT_EQ(ports->SerialSend(1, c), kLineTransmitEmpty);
  }
  ports->EndJob(kCom2);
  EXPECT_EQ(Entries(serialDir), std::vector<std::string>{"Seriell.pdf"});
}

}  // namespace
}  // namespace bios
