// The program frame with the spooler: no quitting while a job prints.
#include <gtest/gtest.h>

#include "common/program_commands.h"
#include "platform/tv/desk_top.h"
#include "printing/print_jobs_dialog.h"
#include "printing/spooler_test_support.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::TestApp;

// Puts a port table with a fake LPT1 in place before the program starts. The table owns the sink,
// so lpt1 is a borrowed pointer that is valid until TearDown installs an empty table.
struct PrintQuitTest : shell_test::ProgramDirTest {
  void SetUp() override {
    ProgramDirTest::SetUp();
    auto table = std::make_unique<bios::PortTable>();
    auto sink = std::make_unique<spooler_test::FakeSink>(bios::kLpt1, nullptr);
    lpt1 = sink.get();
    table->Bind(bios::kLpt1, std::move(sink));
    bios::InstallPorts(std::move(table));
  }
  void TearDown() override {
    bios::InstallPorts(std::make_unique<bios::PortTable>());
    ProgramDirTest::TearDown();
  }
  bool WindowOpen() {
    return Message(TProgram::deskTop, evBroadcast, cmFindPrintJobs, nullptr) != nullptr;
  }
  spooler_test::FakeSink* lpt1 = nullptr;
};

TEST_F(PrintQuitTest, QuittingWhilePrintingShowsTheJobsUntilTheyAreDeleted) {
  TestApp app(terminal_, Dir());
  app.Init();
  bool quitRefused = false;
  app.Then([&] {
       app.Key(kbEsc);  // the About box of the first start
       // A printer that takes nothing keeps the job in the queue, so the spooler is still busy
       // when Alt+F4 arrives.
       lpt1->state = bios::SinkState::Off;  // the printer is switched off
       ASSERT_TRUE(SubmitJob(spooler_test::Job(bios::kLpt1, 1, "report")));
     })
      .Then([&] { app.Key(kbAltF4); })
      .Then([&] {
        // The open window is the sign that quitting was refused; the flag also proves after Run
        // that this step was reached.
        quitRefused = WindowOpen();
        EXPECT_NE(app.Screen().find("Status: Ausgeschaltet"), std::string::npos) << app.Screen();
        app.PutEvent(TEvent::Command(cmJobDeleteAll));
      })
      .Then([&] {
        EXPECT_TRUE(SpoolerIdle());
        app.Key(kbAltF4);
      })
      .Then([&] { ADD_FAILURE() << "the program did not quit"; });
  app.Run();
  EXPECT_TRUE(quitRefused);
  EXPECT_EQ(lpt1->got, "");
  app.Done();
}

TEST_F(PrintQuitTest, AJobPrintsWhileTheUserWorksAndTheLoopWaitsAgainAfterwards) {
  TestApp app(terminal_, Dir());
  app.Init();
  const std::string data(200000, 'x');
  app.Then([&] {
       app.Key(kbEsc);
       lpt1->state = bios::SinkState::Busy;  // a printer that holds the first byte back
       ASSERT_TRUE(SubmitJob(spooler_test::Job(bios::kLpt1, 1, data)));
     })
      .Then([&] {
        // While a job is pending the loop must not sleep for input, or printing would stall until
        // the next key.
        EXPECT_TRUE(TProgram::idleWithoutWaiting);
        lpt1->state = bios::SinkState::Ready;
      });
  // Empty steps give the loop turns in which to print the 200000 bytes without any user input.
  for (int i = 0; i < 200; ++i) app.Then([] {});
  app.Then([&] {
    EXPECT_TRUE(SpoolerIdle());
    EXPECT_FALSE(TProgram::idleWithoutWaiting);
    app.Key(kbAltF4);
  });
  app.Run();
  EXPECT_EQ(lpt1->got.size(), data.size());
  app.Done();
}

}  // namespace
