#include "shell/base_application.h"

#include <filesystem>

#include "common/program_commands.h"
#include "common/store_test_support.h"
#include "platform/dos/kill_test_support.h"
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
    // Every test starts with the adapter's standard font.
    for (const TCornerGlyph& c : kRoundedCorners) term::SetGlyph(c.code, 0);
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
  EXPECT_EQ(term::GlyphOf(218), U'\u250C');  // standard until the first switch
  app.ToggleScreenMode();
  EXPECT_EQ(app.size.y, 50);
  EXPECT_EQ(TProgram::statusLine->origin.y, 49);
  EXPECT_TRUE(RoundedCorners());
  for (const TCornerGlyph& c : kRoundedCorners) EXPECT_EQ(term::GlyphOf(c.code), c.glyph);
  app.ToggleScreenMode();
  EXPECT_EQ(app.size.y, 25);
  EXPECT_EQ(term::GlyphOf(217), U'\u256F');
  app.Done();
}

// Unicode has no rounded double-line corners: a double frame keeps its
// square corners in every mode, while the single frames of inactive windows
// turn round after the first switch.
TEST_F(BaseApplicationTest, DoubleLineCornersNeverTakeASingleLineGlyph) {
  term::HeadlessTerminal tall(80, 50, true);
  TestApp app(tall, Dir());
  app.Init();
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(2, 2, 30, 10), "Hinten", 1));
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(40, 2, 70, 10), "Vorne", 2));
  const std::u32string doubles = U"\u2554\u2557\u255A\u255D";
  const std::u32string singleRounded = U"\u256D\u256E\u2570\u256F";
  for (int step = 0; step < 3; ++step) {
    if (step > 0) app.ToggleScreenMode();
    app.Flush();
    int doubleCorners = 0;
    int singleCorners = 0;
    const term::ScreenBuffer& shown = tall.Shown();
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) {
        const uint8_t ch = shown.At(x, y).ch;
        const char32_t glyph = term::GlyphOf(ch);
        if (ch == 201 || ch == 187 || ch == 200 || ch == 188) {
          ++doubleCorners;
          EXPECT_NE(doubles.find(glyph), std::u32string::npos) << step << " at " << x << "," << y;
        } else if (ch == 218 || ch == 191 || ch == 192 || ch == 217) {
          ++singleCorners;
          EXPECT_EQ(singleRounded.find(glyph) != std::u32string::npos, step > 0) << step;
        }
      }
    }
    // The front window's lower right corner is its single-line resize grip.
    EXPECT_EQ(doubleCorners, 3) << step;
    EXPECT_EQ(singleCorners, 5) << step;
  }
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

// Killed anywhere while the desktop is stored, the program leaves the
// desktop file of the last run or the new one, never an empty or cut one.
TEST_F(BaseApplicationTest, StoringTheDesktopSurvivesAKillAtEveryPoint) {
  TestApp app(terminal_, Dir());
  app.Init();
  app.SaveDesktop();
  const std::string last = store_test::ReadAll(Path("TARVOPG.DSK"));
  TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Neu", 1));
  app.SaveDesktop();
  const std::string now = store_test::ReadAll(Path("TARVOPG.DSK"));
  ASSERT_NE(last, now);
  dos::TKillRun run;
  run.Prepare = [&] { store_test::WriteAll(Path("TARVOPG.DSK"), last); };
  run.Change = [&] { app.SaveDesktop(); };
  run.AfterKill = [&](long n) {
    const std::string left = store_test::ReadAll(Path("TARVOPG.DSK"));
    EXPECT_TRUE(left == last || left == now) << "after a kill at point " << n;
  };
  EXPECT_GE(dos::ForEachKillPoint(run), 3);
  EXPECT_EQ(store_test::ReadAll(Path("TARVOPG.DSK")), now);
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
