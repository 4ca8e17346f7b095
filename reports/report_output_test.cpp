/*
 * Drives the output flow through a scripted application on a headless terminal, and some of its
 * steps directly. The fixture replaces the global hooks for texts, status line, window number and
 * free memory, and counts the calls of the options and build callbacks, so a test can tell how far
 * the flow came. Run queues the flow first and the test's steps behind it. A dialog or box keeps
 * the flow waiting while the next step runs, so that step has to close it with a key before a
 * later one quits.
 */
#include "reports/report_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "common/atomic_file.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/stream_registration.h"
#include "printing/driver_file.h"
#include "printing/print_job_header.h"
#include "printing/print_settings.h"
#include "printing/print_spooler.h"
#include "reports/report_test_support.h"
#include "reports/report_window.h"

namespace {

using report_test::Lines;
using report_test::TLinesReport;

const std::map<int, std::string> kTexts = {
    {15, " Bericht wird erstellt..."}, {16, "Bericht speichern"}, {20, "~D~ateiname"}};

// The flow in a headless program whose current directory is a fresh one.
class ReportOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept for TearDown, which has to leave the temporary directory again.
    old_ = std::filesystem::current_path();
    // The flow resolves a relative name from the current directory, so MUSTER.TXT lands in the
    // temporary one.
    std::filesystem::current_path(dir.Dir());
    RegisterViews();
    report_test::RegisterLinesReport();
    store_hooks::Text = [](int key) {
      auto it = kTexts.find(key);
      return it == kTexts.end() ? std::string() : it->second;
    };
    store_hooks::ShowStatusMessage = [this](const std::string& t) { status.push_back(t); };
    NextReportWindowNumber = [] { return 4; };
    // The lambda captures nothing, which is why freeMemory is a static member; SetUp therefore
    // sets it anew for each test.
    TProgram::freeMemory = [] { return freeMemory; };
    freeMemory = 100000;
    report_test::body = Lines(3);
    out.MinFreeMemory = 20000;
    out.StatusText = 15;
    out.FileDialogTitle = 16;
    out.FileDialogLabel = 20;
    out.ProposedFileName = "MUSTER.TXT";
    out.RunOptions = [this](uint16_t& d) {
      ++optionRuns;
      d = destination;
      return true;
    };
    out.BuildReport = [this](uint8_t d) -> std::unique_ptr<TReport> {
      ++builds;
      return TLinesReport::Init(d, 72);
    };
    app.Init();
  }
  void TearDown() override {
    store_hooks::Text = nullptr;
    // This hook holds a pointer to the fixture and must not outlive it.
    store_hooks::ShowStatusMessage = nullptr;
    NextReportWindowNumber = nullptr;
    // Done while dir still exists, since members are destroyed only after TearDown.
    std::filesystem::current_path(old_);
  }

  // Runs the flow from the event loop, then the steps; the last one quits.
  void Run(std::vector<std::function<void()>> steps) {
    app.Then([&] { RunReportOutput(out); });
    for (auto& s : steps) app.Then(std::move(s));
    app.Run();
  }
  // Looks at one row at a time, so a text wrapped over two rows is not found.
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
      if (app.Row(y).find(text) != std::string::npos) return true;
    return false;
  }
  TReportWindow* ReportWindow() const { return report_test::FirstReportWindow(); }

  static inline uint32_t freeMemory = 0;
  dos::TempDirForTest dir;
  // Declared before app, which is built on it and so is destroyed first.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TReportOutput out;
  uint16_t destination = rdScreen;
  int optionRuns = 0;
  int builds = 0;
  std::vector<std::string> status;

 private:
  std::filesystem::path old_;
};

TEST_F(ReportOutputTest, TheFreeMemoryMustBeMoreThanTheLimit) {
  // The limit is 20000: exactly that much free is refused, one byte more is enough.
  for (auto [free, enough] : {std::pair{20000u, false}, {20001u, true}, {0u, false}}) {
    SCOPED_TRACE(free);
    freeMemory = free;
    optionRuns = 0;
    destination = 9;  // confirmed, but no destination: nothing is output
    bool boxShown = false;
    Run({[&] {
           boxShown = Shows("Zu wenig Arbeitsspeicher!");
           // Enter is pressed only when the box is open; with enough memory the flow has already
           // returned.
           if (boxShown) app.Key(kbEnter);
         },
         [&] { app.Quit(); }});
    EXPECT_EQ(boxShown, !enough);
    EXPECT_EQ(optionRuns, enough ? 1 : 0);
    EXPECT_EQ(builds, 0);
  }
}

TEST_F(ReportOutputTest, ScreenAWindowWithTheNextNumberOverTheDesktop) {
  Run({[&] { app.Quit(); }});
  // Exactly one entry: the end of the flow must not send another text through this hook.
  EXPECT_EQ(status, std::vector<std::string>{" Bericht wird erstellt..."});
  TReportWindow* w = ReportWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->number, 4);
  EXPECT_EQ(w->GetBounds(), TProgram::deskTop->GetExtent());
  EXPECT_EQ(w->title, "Test");
}

TEST_F(ReportOutputTest, NoWindowForAnEmptyReportAndAMessageForAFailedBuild) {
  // Without lines no page is opened, so the build succeeds with LineCount 0. The flow gets a
  // report but no window, which must not be mistaken for a lack of memory.
  report_test::body = {};
  Run({[&] { app.Quit(); }});
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(ReportWindow());
  EXPECT_FALSE(Shows("Zu wenig Arbeitsspeicher!"));

  report_test::body = Lines(3);
  // In force until the end of the test. Without a buffer Build returns false at once, and the
  // missing report leads to the message.
  report_test::BufferLimit cannotBeMade(-1);
  bool boxShown = false;
  Run({[&] {
         boxShown = Shows("Zu wenig Arbeitsspeicher!");
         app.Key(kbEnter);
       },
       [&] { app.Quit(); }});
  EXPECT_TRUE(boxShown);
  EXPECT_FALSE(ReportWindow());
}

TEST_F(ReportOutputTest, CancelledOptionsOrNoDriverFileOutputNothing) {
  out.RunOptions = [](uint16_t&) { return false; };
  Run({[&] { app.Quit(); }});
  EXPECT_EQ(builds, 0);

  // The comma operator sets the destination and then returns true, as a confirmed dialog would.
  out.RunOptions = [](uint16_t& d) { return d = rdPrinter, true; };
  // With no driver file RunPrintDialog returns false, so the flow ends before the status text and
  // the build.
  ASSERT_FALSE(DriverFile);
  Run({[&] {
    EXPECT_FALSE(Shows("Zu wenig"));
    app.Quit();
  }});
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(status.empty());
}

TEST_F(ReportOutputTest, PrinterTheBufferGoesToTheSpoolerWithItsHeader) {
  RegisterPrintJobHeader();
  CreateSpooler();
  report_test::body = Lines(2);
  PrintReport(TLinesReport::Init(rdPrinter, 72, "Hebesatz-Liste"));
  TPrintPort* lpt1 = Spooler->Port(0);
  // The job being printed stays in the queue, so a single job gives size 1 together with a current
  // header.
  ASSERT_EQ(lpt1->Queue.size(), 1u);
  ASSERT_TRUE(lpt1->CurrentHeader);
  EXPECT_EQ(lpt1->CurrentHeader->Rec.Title(), "Hebesatz-Liste");
  DisposeSpooler();
}

TEST_F(ReportOutputTest, FileTheProposedNameReplacedByTheWholeReport) {
  destination = rdFile;
  dir.Write("MUSTER.TXT", "alter Inhalt");
  bool offered = false;
  Run({[&] {
         offered = Shows("Bericht speichern") && Shows("MUSTER.TXT");
         app.Key(kbEnter);
       },
       [&] { app.Quit(); }});
  EXPECT_TRUE(offered);
  // Three lines, then EndPage fills the page up to PageLength 73, which adds 70 empty lines. The
  // file form pads no line to the width, so an empty one is just CR LF.
  std::string expected = "L001\r\nL002\r\nL003\r\n";
  for (int i = 3; i < 73; ++i) expected += "\r\n";
  EXPECT_EQ(store_test::ReadAll(dir.Path("MUSTER.TXT")), expected);
  EXPECT_EQ(status, std::vector<std::string>{" Bericht wird erstellt..."});
  // Nothing else is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
}

TEST_F(ReportOutputTest, FileCancelledDialogWritesNothing) {
  destination = rdFile;
  // Esc makes ChooseFile return an empty name, and the flow turns back before building.
  Run({[&] { app.Key(kbEsc); }, [&] { app.Quit(); }});
  EXPECT_EQ(builds, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("MUSTER.TXT")));
}

TEST_F(ReportOutputTest, AFileThatCannotBeWrittenIsToldAndAnOldOneStaysIntact) {
  // A rename needs write permission on the directory only and would replace even a 0444 file, so
  // the refusal has to come before it.
  const std::string readOnly = dir.Write("ALT.TXT", "bleibt");
  ::chmod(readOnly.c_str(), 0444);
  // \x81 is the u umlaut in code page 437, the form in which the screen holds it. The escapes end
  // at the r and the t because these are not hex digits.
  struct {
    std::string name;
    const char* told;
  } cases[] = {
      {dir.Dir() + "FEHLT/LISTE.TXT", "Das Verzeichnis f\x81r die Datei "},
      {dir.Dir() + "ALT.TXT", "schreibgesch\x81tzt"},
  };
  report_test::body = Lines(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto report = TLinesReport::Init(rdFile, 72);
    std::string shown;
    // The error box is modal, so saving runs inside the event loop and the next step reads the
    // screen while the box is still open. The steps refer to locals of this loop pass, which live
    // until app.Run returns.
    app.Then([&] { SaveReportFile(*report, c.name); })
        .Then([&] {
          shown = app.ScreenText();
          app.Key(kbEnter);
        })
        .Then([&] { app.Quit(); });
    app.Run();
    EXPECT_NE(shown.find(c.told), std::string::npos) << shown;
    EXPECT_NE(shown.find("Fehler"), std::string::npos);
  }
  EXPECT_EQ(store_test::ReadAll(readOnly), "bleibt");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("FEHLT")));
}

TEST_F(ReportOutputTest, AFullDiskLeavesTheOldFileIntact) {
  const std::string path = dir.Write("VOLL.TXT", "vorher");
  // Each line takes at least its CR LF, so 200 lines are 400 bytes or more and must hit the limit
  // of 100.
  report_test::body = Lines(200);
  auto report = TLinesReport::Init(rdFile, 72);
  // The lambda's verdict comes back as a status: 0 means it returned true, so the write did report
  // 101.
  const int code = store_test::RunWithFileSizeLimit(100, store_test::OnLimit::WriteFails, [&] {
    return WriteReportFile(*report, path) == 101;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(store_test::ReadAll(path), "vorher");
  // Only VOLL.TXT is left: a write that fails but is not killed clears away its own temporary
  // file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
}

}  // namespace

// A writer killed half-way leaves its temporary file beside the report; the
// next write of the same report removes it, and only what that write could
// have made: not another file's temporary, not a name one letter off, not a
// link, a directory or a file with a second name.
TEST_F(ReportOutputTest, TheNextWriteRemovesTheTemporaryFileOfAKilledOne) {
  namespace fs = std::filesystem;
  const std::string path = dir.Write("MUSTER.TXT", "vorher");
  report_test::body = Lines(200);
  auto report = TLinesReport::Init(rdFile, 72);
  // A status above 128 means the writer was ended by a signal and had no chance to clean up,
  // unlike the failing write of the test before.
  EXPECT_GT(store_test::RunWithFileSizeLimit(100, store_test::OnLimit::Killed,
                                             [&] { return WriteReportFile(*report, path) == 0; }),
            128);
  // The suffix of the temporary name is not known beforehand, so the file is found as the one that
  // is not the report.
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(dir.Dir()))
    if (e.path().filename() != "MUSTER.TXT") left.push_back(e.path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_TRUE(atomic_file::IsTempNameOf(left[0].filename().string(), "MUSTER.TXT"));

  // Target of both links below; its content shows at the end that nothing was written through
  // them.
  const std::string elsewhere = dir.Write("NOTIZ", "meins");
  // The first name belongs to another report. The next three have a suffix of five characters, one
  // with a sign in it and one of seven, and the fifth differs in case. link00, dir000 and hard00
  // are well-formed suffixes of six, so only the kind of file can save these.
  const std::vector<std::string> kept = {"ANDERE.TXT.ab12Cd", "MUSTER.TXT.ab12C",
                                         "MUSTER.TXT.ab12C!", "MUSTER.TXT.ab12Cde",
                                         "muster.txt.ab12Cd", "MUSTER.TXT.link00",
                                         "MUSTER.TXT.dir000", "MUSTER.TXT.hard00"};
  for (const std::string& name : kept) {
    if (name == "MUSTER.TXT.link00")
      fs::create_symlink(elsewhere, dir.Path(name));
    else if (name == "MUSTER.TXT.dir000")
      dir.MakeDir(name);
    else if (name == "MUSTER.TXT.hard00")
      fs::create_hard_link(elsewhere, dir.Path(name));
    else
      dir.Write(name);
  }
  // The killed writer ran in a process of its own, so the report built above is still whole and
  // can be written again.
  ASSERT_EQ(WriteReportFile(*report, path), 0);
  EXPECT_FALSE(fs::exists(left[0]));
  // symlink_status looks at the link itself; plain exists would follow it and answer for NOTIZ.
  for (const std::string& name : kept)
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.Path(name)))) << name;
  EXPECT_EQ(store_test::ReadAll(elsewhere), "meins");
  // MUSTER.TXT, NOTIZ and the eight kept names make ten, so the new write left no temporary file
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Dir()), {}), 2 + kept.size());
}
