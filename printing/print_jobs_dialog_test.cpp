/*
 * Tests the job lines on a bare port, then the whole window on an 80 by 25 headless terminal, with
 * fake printers behind the ports. SubmitJob and PumpAll drive the spooler, the window follows by
 * broadcasts, and the tests compare its lists or the screen text. Most commands go straight to the
 * window; one test sends keys through the program to check the dispatch as well. After a close,
 * CollectDestroyedViews has to run before a test checks that the window or its timer is gone.
 */
#include "printing/print_jobs_dialog.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "common/program_commands.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scripted_app.h"
#include "printing/spooler_test_support.h"

using spooler_test::FakePorts;
using spooler_test::Job;

namespace {

// A nil list gives an empty vector, so a port without jobs compares as empty although JobLines
// returns nil for it.
std::vector<std::string> Lines(const TCollectionBase* list) {
  std::vector<std::string> lines;
  for (int i = 0; list && i < list->Count(); ++i) lines.push_back(list->GetText(i));
  return lines;
}

TEST(JobLinesTest, OneLinePerJobInQueueOrderWithTheCopiesLeft) {
  FakePorts ports{bios::kLpt1};
  TPrintPort& lpt1 = ports.Port(bios::kLpt1);
  EXPECT_EQ(JobLines(lpt1), nullptr);
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 3, "ab", "Steuer")));
  ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 2, "cd", "Liste")));
  std::vector<std::string> seen;
  while (!SpoolerIdle()) {
    const auto lines = Lines(JobLines(lpt1).get());
    // Records the first line only when it changes, so the result does not depend on how many pump
    // rounds a copy takes.
    if (seen.empty() || seen.back() != lines.front()) seen.push_back(lines.front());
    // The waiting job shows its plain count of 2; one is added only for the copy in progress of
    // the job that prints.
    if (lines.size() == 2) {
      EXPECT_EQ(lines[1], "2. Liste 2x");
    }
    Spooler->PumpAll();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1. Steuer 3x", "1. Steuer 2x", "1. Steuer 1x",
                                            "1. Liste 2x", "1. Liste 1x"}));

  // Twelve jobs go past the collection's initial size of 10 and show that the order is the
  // queue's: sorted as text, J10 would come before J2.
  for (int i = 1; i <= 12; ++i)
    ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "x", "J" + std::to_string(i))));
  const auto twelve = Lines(JobLines(lpt1).get());
  ASSERT_EQ(twelve.size(), 12u);
  EXPECT_EQ(twelve[0], "1. J1 1x");
  EXPECT_EQ(twelve[9], "10. J10 1x");
  EXPECT_EQ(twelve[11], "12. J12 1x");
}

// With menus whose hot letters are those of the window's buttons and labels.
class MenuApp : public ScriptedApp {
 public:
  using ScriptedApp::ScriptedApp;
  // E, L and O are also the hot letters of the rush button, the LPT1 label and the Ok button, so
  // these keys could go either way.
  std::unique_ptr<TMenuBar> InitMenuBar(TRect r) override {
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu("~E~ingabe", 1, NewMenu(NewItem("~K~apital", "", 0, 7001, 2)),
                   NewSubMenu("~L~isten", 3, NewMenu(NewItem("~S~teuer", "", 0, 7002, 4)),
                   NewSubMenu("S~o~nstiges", 5, NewMenu(NewItem("~I~nfo", "", 0, 7003, 6)))))));
  }
};

// Members are built in the order they stand, and the terminal must exist before the app that is
// constructed on it.
struct PrintJobsWindowTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  MenuApp app{terminal};
  FakePorts ports{bios::kLpt1, bios::kLpt2, bios::kLpt3, bios::kCom1, bios::kCom2};

  void SetUp() override { app.Init(); }

  // Finds the window by the same broadcast as ShowPrintJobs; nil when none is open. Command, Focus
  // and Shown use the result unchecked, so they need an open window.
  TPrintJobsDialog* Window() {
    return static_cast<TPrintJobsDialog*>(
        Message(TProgram::deskTop, evBroadcast, cmFindPrintJobs, nullptr));
  }
  void Command(uint16_t command) {
    TEvent e = TEvent::Command(command);
    Window()->HandleEvent(e);
  }
  // Select makes the list current, which decides the port a command acts on; FocusItem then picks
  // the job, counted from 0.
  void Focus(int port, int line) {
    Window()->Lists[port]->Select();
    Window()->Lists[port]->FocusItem(line);
  }
  std::vector<std::string> Shown(int port) { return Lines(Window()->Lists[port]->List()); }
  std::string Screen() {
    app.Redraw();
    app.Flush();
    return app.ScreenText();
  }
};

TEST_F(PrintJobsWindowTest, DeleteRushAndDeleteAllOnTheFocusedList) {
  for (int i = 1; i <= 12; ++i)
    ASSERT_TRUE(SubmitJob(Job(bios::kLpt1, 1, "x", "J" + std::to_string(i))));
  ShowPrintJobs();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->current, Window()->Lists[bios::kLpt1]);
  ASSERT_EQ(Shown(bios::kLpt1).size(), 12u);

  Focus(bios::kLpt1, 11);
  Command(cmJobDelete);
  EXPECT_EQ(Shown(bios::kLpt1).size(), 11u);
  EXPECT_EQ(Shown(bios::kLpt1).back(), "11. J11 1x");
  EXPECT_EQ(Window()->Lists[bios::kLpt1]->focused, 0);

  // Line 1 is printing: neither deleted nor rushed; line 2 is next already.
  for (auto [command, line] : {std::pair{cmJobDelete, 0}, {cmJobRush, 0}, {cmJobRush, 1}}) {
    Focus(bios::kLpt1, line);
    Command(command);
    EXPECT_EQ(Shown(bios::kLpt1)[0], "1. J1 1x");
    EXPECT_EQ(Shown(bios::kLpt1)[1], "2. J2 1x");
  }
  // Index 4 is J5. It moves to the place behind the printing J1, J2 to J4 each slide down one, and
  // J6 stays where it was.
  Focus(bios::kLpt1, 4);
  Command(cmJobRush);
  const auto rushed = Shown(bios::kLpt1);
  EXPECT_EQ(rushed[1], "2. J5 1x");
  EXPECT_EQ(rushed[2], "3. J2 1x");
  EXPECT_EQ(rushed[4], "5. J4 1x");
  EXPECT_EQ(rushed[5], "6. J6 1x");

  EXPECT_EQ(bios::PrintScreenStatus(), 1);
  Command(cmJobDeleteAll);
  EXPECT_TRUE(Shown(bios::kLpt1).empty());
  EXPECT_EQ(bios::PrintScreenStatus(), 0);
  EXPECT_TRUE(SpoolerIdle());
  // On an empty list the commands do nothing.
  for (uint16_t c : {cmJobDelete, cmJobRush, cmJobDeleteAll}) Command(c);
  EXPECT_TRUE(Shown(bios::kLpt1).empty());
}

TEST_F(PrintJobsWindowTest, RushWorksInEveryList) {
  // The window is opened before any job exists, so each list is filled by the broadcasts alone.
  ShowPrintJobs();
  for (int port = 0; port < TPrintSpooler::kPortCount; ++port) {
    for (const char* title : {"A", "B", "C"}) ASSERT_TRUE(SubmitJob(Job(port, 1, "x", title)));
    Focus(port, 2);
    Command(cmJobRush);
    EXPECT_EQ(Shown(port), (std::vector<std::string>{"1. A 1x", "2. C 1x", "3. B 1x"})) << port;
  }
}

// Through the whole program: the window's hot keys, not the menus'.
TEST_F(PrintJobsWindowTest, ItsHotKeysComeBeforeTheMenus) {
  ShowPrintJobs();
  app.TApplication::Idle();  // the buttons learn that the window enabled cmClose
  for (const char* title : {"A", "B", "C"}) ASSERT_TRUE(SubmitJob(Job(bios::kCom1, 1, "x", title)));
  // Returns true when the key was used up, which shows as an event cleared to evNothing.
  const auto key = [&](uint16_t code) {
    TEvent e = TEvent::Key(code);
    app.HandleEvent(e);
    return e.what == evNothing;
  };
  EXPECT_TRUE(key(kbAltC));  // the label focuses the COM1 list
  EXPECT_EQ(Window()->current, Window()->Lists[bios::kCom1]);
  Window()->Lists[bios::kCom1]->FocusItem(2);
  EXPECT_TRUE(key(kbAltE));
  // The hot key only makes the button send its command as a new event, which has to be fetched and
  // dispatched before the queue changes.
  TEvent e;
  app.GetEvent(e);  // the button's command
  app.HandleEvent(e);
  EXPECT_EQ(Shown(bios::kCom1), (std::vector<std::string>{"1. A 1x", "2. C 1x", "3. B 1x"}));
  EXPECT_TRUE(key(kbAltL));
  EXPECT_EQ(Window()->current, Window()->Lists[bios::kLpt1]);
  EXPECT_TRUE(key(kbAltO));
  app.GetEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmClose);
  app.HandleEvent(e);  // the button's close is the window's own
  CollectDestroyedViews();
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(PrintJobsWindowTest, FollowsTheSpooler) {
  ShowPrintJobs();
  EXPECT_TRUE(Shown(bios::kCom2).empty());
  ASSERT_TRUE(SubmitJob(Job(bios::kCom2, 1, "xy", "Hebesatz")));
  EXPECT_EQ(Shown(bios::kCom2), std::vector<std::string>{"1. Hebesatz 1x"});
  Spooler->PumpAll();
  EXPECT_NE(Screen().find("Status: Ok"), std::string::npos);
  // LPT2 has no job, so only the look at idle printers in the next pump round can notice that it
  // is missing.
  ports.sinks[bios::kLpt2]->state = bios::SinkState::Missing;
  Spooler->PumpAll();
  EXPECT_TRUE(SpoolerIdle());
  EXPECT_TRUE(Shown(bios::kCom2).empty());
  // The idle ports are looked at while the window is open.
  const std::string screen = Screen();
  EXPECT_NE(screen.find("Status: ON-LINE"), std::string::npos);
  EXPECT_NE(screen.find("Status: Keine Verbindung"), std::string::npos);
  // The searched text stops before the umlaut, so the match does not depend on how that letter is
  // encoded.
  EXPECT_NE(screen.find("Laufende Druckauftr"), std::string::npos);
}

// An idle printer sends nothing: the open window has the program woken a
// few times a second, so that the idle work looks at the printers; once it
// is closed, nothing wakes the idle program.
TEST_F(PrintJobsWindowTest, ItsTimerWakesTheProgramOnlyWhileItIsOpen) {
  // -1 means that no timer is pending. With the window open the wait lies between 0 and 250 ms,
  // and it returns to -1 once the window's destructor has killed the timer.
  EXPECT_EQ(app.MsToNextTimer(), -1);
  ShowPrintJobs();
  EXPECT_GE(app.MsToNextTimer(), 0);
  EXPECT_LE(app.MsToNextTimer(), TPrintJobsDialog::kStatusRefreshMs);
  Command(cmClose);
  CollectDestroyedViews();
  EXPECT_EQ(app.MsToNextTimer(), -1);
}

TEST_F(PrintJobsWindowTest, OneWindowBroughtToTheFrontAndClosedBeforeQuitting) {
  ShowPrintJobs();
  TPrintJobsDialog* first = Window();
  app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Other", 1));
  EXPECT_NE(TProgram::deskTop->current, first);
  ShowPrintJobs();
  EXPECT_EQ(Window(), first);
  EXPECT_EQ(TProgram::deskTop->current, first);

  // Closed by the quit sequence also when another window is in front.
  app.InsertWindow(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "Other", 2));
  // The other window is current here, so the command reaches this one in the post-process phase,
  // where it answers nothing but cmClosePrintJobs.
  Message(TProgram::deskTop, evCommand, cmClosePrintJobs, nullptr);
  CollectDestroyedViews();
  EXPECT_EQ(Window(), nullptr);

  // After a close the broadcast finds nobody, so ShowPrintJobs makes a new window; this one is
  // closed by the ordinary cmClose.
  ShowPrintJobs();
  ASSERT_NE(Window(), nullptr);
  Command(cmClose);
  CollectDestroyedViews();
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace
