#include "shell/base_application.h"

#include <filesystem>

#include "common/program_commands.h"
#include "platform/bios/video_bios.h"
#include "platform/term/glyph_overrides.h"
#include "platform/tv/window.h"
#include "reports/report.h"
#include "reports/report_window.h"
#include "shell/hint_status_line.h"
#include "shell/screen_corners.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::ProgramDirTest;
using shell_test::TestApp;

static_assert(kReportWindowTypeId == kReportWindowStreamType);

// A report window numbered n, on an empty report.
std::unique_ptr<TReportWindow> ReportWindow(int16_t n) {
  return std::make_unique<TReportWindow>(TRect(0, 0, 20, 8), n, std::make_unique<TReport>(rdScreen));
}
// A stand-in for the editor window: only its stream type id matters to the
// numbering.
class FakeEditWindow : public TWindow {
 public:
  FakeEditWindow(int16_t n) : TWindow(TRect(0, 0, 20, 8), "Edit", n) {}
  explicit FakeEditWindow(TStream&) {}
  void Store(TStream&) const {}
};

class BaseApplicationTest : public ProgramDirTest {
 protected:
  void SetUp() override {
    ProgramDirTest::SetUp();
    RegisterReports();
    static const bool registered =
        RegisterType(MakeStreamRec<FakeEditWindow>(kEditWindowTypeId));
    ASSERT_TRUE(registered);
  }
};

TEST_F(BaseApplicationTest, NextWindowNumberSkipsReportAndVisibleEditorWindows) {
  TestApp app(terminal_, Dir());
  app.Init();
  TDeskTop* d = TProgram::deskTop;
  EXPECT_EQ(app.NextWindowNumber(), 1);
  d->Insert(ReportWindow(1));
  d->Insert(ReportWindow(3));
  // A plain window does not take part.
  d->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "Andere", 2));
  EXPECT_EQ(app.NextWindowNumber(), 2);
  FakeEditWindow* editor = d->Insert(std::make_unique<FakeEditWindow>(2));
  editor->Hide();
  EXPECT_EQ(app.NextWindowNumber(), 2);
  editor->Show();
  EXPECT_EQ(app.NextWindowNumber(), 4);
  app.Done();
}

TEST_F(BaseApplicationTest, ScreenModeOnlyOnEgaAndVga) {
  const struct {
    uint8_t displayCode;
    bool enabled;
  } cases[] = {{8, true}, {4, true}, {2, false}, {1, false}};
  for (const auto& c : cases) {
    bios::VideoAdapterState adapter;
    adapter.activeDisplayCode = c.displayCode;
    bios::SetVideoAdapter(adapter);
    TestApp app(terminal_, Dir());
    app.Init();
    EXPECT_EQ(TView::CommandEnabled(cmScreenMode), c.enabled) << int(c.displayCode);
    app.Done();
  }
  bios::SetVideoAdapter(bios::VideoAdapterState());
}

TEST_F(BaseApplicationTest, ScreenModeSwitchesLinesAndRoundsTheCorners) {
  term::HeadlessTerminal tall(80, 50, true);
  TestApp app(tall, Dir());
  app.Init();
  EXPECT_EQ(app.size.y, 25);
  EXPECT_EQ(term::GlyphOf(201), U'\u2554');  // standard until the first switch
  app.ToggleScreenMode();
  EXPECT_EQ(app.size.y, 50);
  EXPECT_EQ(TProgram::statusLine->origin.y, 49);
  EXPECT_TRUE(RoundedCorners());
  for (const TCornerGlyph& c : kRoundedCorners) EXPECT_EQ(term::GlyphOf(c.code), c.glyph);
  app.ToggleScreenMode();
  EXPECT_EQ(app.size.y, 25);
  EXPECT_EQ(term::GlyphOf(188), U'\u256F');
  app.Done();
}

// The program while the spooler has a job in hand: the quit is refused and
// the running print jobs are shown instead.
class PrintingApp : public TestApp {
 public:
  using TestApp::TestApp;
  bool printing = true;
  int printJobsShown = 0;

 protected:
  bool SpoolerIdle() override { return !printing; }
  void ShowPrintJobs() override { ++printJobsShown; }
};

// Stands in for the running print jobs window, which closes itself when the
// program is about to quit; notes whether the desktop was stored already.
class ClosesBeforeQuitWindow : public TWindow {
 public:
  ClosesBeforeQuitWindow(std::string desktopFile, int& closes, bool& storedBefore)
      : TWindow(TRect(10, 3, 50, 12), "Druckauftr\x84ge", wnNoNumber),
        desktopFile_(std::move(desktopFile)), closes_(closes), storedBefore_(storedBefore) {}
  void HandleEvent(TEvent& event) override {
    TWindow::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmClosePrintJobs) {
      ++closes_;
      storedBefore_ = std::filesystem::exists(desktopFile_);
      ClearEvent(event);
      Close();
    }
  }

 private:
  std::string desktopFile_;
  int& closes_;
  bool& storedBefore_;
};

TEST_F(BaseApplicationTest, QuitWaitsForThePrintJobThenClosesTheJobsWindowFirst) {
  PrintingApp app(terminal_, Dir());
  app.Init();
  int closes = 0;
  bool storedBefore = true;
  TProgram::deskTop->Insert(
      std::make_unique<ClosesBeforeQuitWindow>(Path("TARVOPG.DSK"), closes, storedBefore));
  app.Then([&] { app.Key(kbEsc); })  // the About box of the first start
      .Then([&] { app.Key(kbAltF4); })
      .Then([&] {
        // Refused without a word: no message, nothing stored, still running.
        EXPECT_EQ(app.printJobsShown, 1);
        EXPECT_EQ(closes, 0);
        EXPECT_FALSE(std::filesystem::exists(Path("TARVOPG.DSK")));
        EXPECT_EQ(app.Screen().find("Fehler"), std::string::npos);
        app.printing = false;
        app.Key(kbAltF4);
      });
  app.Run();
  EXPECT_EQ(app.printJobsShown, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(storedBefore);
  EXPECT_TRUE(std::filesystem::exists(Path("TARVOPG.DSK")));
  app.Done();
}

TEST_F(BaseApplicationTest, StatusMessageOverwritesTheLineAtOnce) {
  TestApp app(terminal_, Dir());
  app.Init();
  app.Flush();
  ShowStatusMessage(" Desktop wird gespeichert...");
  EXPECT_EQ(app.Row(24), " Desktop wird gespeichert..." + std::string(80 - 28, ' '));
  EXPECT_EQ(terminal_.AttrAt(50, 24), terminal_.AttrAt(1, 24));
  app.Done();
}

}  // namespace
