/*
 * Runs MultiplierListCommand inside a scripted application on a headless terminal, with the store
 * and the settings in a temporary directory. The command is the first step of a run. The later
 * steps look at the screen and press keys while its dialogs are open, and the last one quits. What
 * a step sees goes into local flags that are checked after the run, next to the report window, the
 * status texts and the global options block.
 */
#include "multipliers/list/multiplier_list_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/stream_registration.h"
#include "reports/report_output.h"
#include "reports/report_test_support.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "settings/settings_file.h"

namespace {

// Texts by number, with ~ around the hot key letter. A number not listed here gives an empty text
// through the hook in SetUp.
const std::map<int, std::string> kTexts = {
    {2, " Hebesatz-Liste wird erstellt..."}, {3, "Hebesatz-Liste speichern"},
    {4, "~D~ateiname"}, {640, "Hebesatz-Liste"}, {641, "~B~ildschirm"}, {642, "~D~rucker"},
    {643, "~T~extdatei"}, {644, "Aus~g~abe auf"}, {649, "~N~ame"}, {650, "~H~ebesatz"},
    {651, "~S~ortiert nach"}, {660, "Hebesatz-Liste"}, {60000, "  ~O~K  "},
    {60001, "~A~bbruch"}};

// SetUp changes process-wide state: the working directory, the text and status hooks and the
// settings blocks. TearDown puts these back, so one test's options do not reach the next.
class MultiplierListCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Dir());
    store_hooks::ProgramDir = dir.Dir();
    store_hooks::Text = [](int key) {
      auto it = kTexts.find(key);
      return it == kTexts.end() ? std::string() : it->second;
    };
    // The hook holds this, so TearDown must clear it before the fixture is destroyed.
    store_hooks::ShowStatusMessage = [this](const std::string& t) { status.push_back(t); };
    // Captures nothing, as freeMemory is static, so it stays valid after the fixture is gone.
    TProgram::freeMemory = [] { return freeMemory; };
    freeMemory = 100000;
    RegisterViews();
    RegisterReports();
    RegisterMultiplierList();
    ResetSettingsBlocks();
    ASSERT_TRUE(OpenMultiplierStore());
    app.Init();
  }
  void TearDown() override {
    CloseMultiplierStore();
    ResetSettingsBlocks();
    store_hooks::Text = nullptr;
    store_hooks::ShowStatusMessage = nullptr;
    std::filesystem::current_path(old_);
  }
  // The reference count stays 0, as a new entry is all zero.
  static void Add(const std::string& key, const std::string& multiplier) {
    TMultiplierEntry m;
    m.SetMultiplierText(multiplier);
    PutMultiplierEntry(m, key);
  }
  // Queues the command before the steps, so the first step already finds its message or dialog on
  // the screen. The last step has to quit the application.
  void Run(std::vector<std::function<void()>> steps) {
    app.Then([] { MultiplierListCommand(); });
    for (auto& s : steps) app.Then(std::move(s));
    app.Run();
  }
  bool Shows(const std::string& text) const {
    return app.ScreenText().find(text) != std::string::npos;
  }
  TReportWindow* ListWindow() const { return report_test::FirstReportWindow(); }

  static inline uint32_t freeMemory = 0;
  dos::TempDirForTest dir;
  // Must stand before app, which is constructed with a reference to it.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  std::vector<std::string> status;

 private:
  std::filesystem::path old_;
};

// The screen is read while the message stands, before Enter closes it; after the run it would be
// too late.
TEST_F(MultiplierListCommandTest, AnEmptyStoreIsToldAndNoDialogShown) {
  bool told = false, dialog = false;
  Run({[&] {
         told = Shows("Es sind keine Hebes\x84tze angelegt!");
         dialog = Shows("Sortiert nach");
         app.Key(kbEnter);
       },
       [&] { app.Quit(); }});
  EXPECT_TRUE(told);
  EXPECT_FALSE(dialog);
}

// Checks both sides of the limit: 30000 bytes are refused, 30001 bring up the dialog. Escape
// closes whichever of the two is open.
TEST_F(MultiplierListCommandTest, ThirtyThousandBytesAreNotEnough) {
  Add("AACHEN", "380");
  for (auto [free, enough] : {std::pair{30000u, false}, {30001u, true}}) {
    SCOPED_TRACE(free);
    freeMemory = free;
    bool told = false, dialog = false;
    Run({[&] {
           told = Shows("Zu wenig Arbeitsspeicher!");
           dialog = Shows("Sortiert nach");
           app.Key(kbEsc);
         },
         [&] { app.Quit(); }});
    EXPECT_EQ(told, !enough);
    EXPECT_EQ(dialog, enough);
  }
}

TEST_F(MultiplierListCommandTest, OnTheScreenInAWindowWithTheStatusText) {
  Add("AACHEN", "380");
  Run({[&] { app.Key(kbEnter); }, [&] { app.Quit(); }});
  EXPECT_EQ(status, std::vector<std::string>{" Hebesatz-Liste wird erstellt..."});
  TReportWindow* w = ListWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->title, "Hebesatz-Liste");
  // One entry needs five lines with the header, but the page is filled up to 73.
  EXPECT_EQ(w->View()->Report->LineCount, 73);
}

TEST_F(MultiplierListCommandTest, ConfirmedOptionsStayAndEndTheSettingsFile) {
  Add("AACHEN", "380");
  bool proposed = false;
  Run({[&] {
         // File destination, order by multiplier.
         app.Key(kbDown);
         app.Key(kbDown);
         // The destination now stands on 2, the text file, two steps below the screen; Tab goes on
         // to the order.
         app.Key(kbTab);
         app.Key(kbDown);
         app.Key(kbEnter);
       },
       [&] {
         proposed = Shows("Hebesatz-Liste speichern") && Shows("HEBESATZ.TXT");
         app.Key(kbEsc);  // the file is abandoned; the options stay
       },
       [&] { app.Quit(); }});
  EXPECT_TRUE(proposed);
  EXPECT_FALSE(ListWindow());
  EXPECT_EQ(MultiplierListOptionsBlock.ListDestination(), 2);
  EXPECT_EQ(MultiplierListOptionsBlock.ListOrder(), 1);
  ASSERT_EQ(WriteSettings(""), 0);
  const std::string cfg = store_test::ReadAll(SettingsFilePath());
  // The list options are the last 4 bytes, from offset 472: destination 2 and order 1 as words,
  // low byte first.
  ASSERT_EQ(cfg.size(), 476u);
  EXPECT_EQ(ToHex(cfg.substr(472)), "02 00 01 00");
}

// Starts from order 1, so that kbUp in the dialog is a real change. The keys select destination 1
// and order 0, but after Escape the block must still hold 0 and 1.
TEST_F(MultiplierListCommandTest, CancelledOptionsChangeNothing) {
  Add("AACHEN", "380");
  MultiplierListOptionsBlock.SetListOrder(1);
  Run({[&] {
         app.Key(kbDown);
         app.Key(kbTab);
         app.Key(kbUp);
         app.Key(kbEsc);
       },
       [&] { app.Quit(); }});
  EXPECT_EQ(MultiplierListOptionsBlock.ListDestination(), 0);
  EXPECT_EQ(MultiplierListOptionsBlock.ListOrder(), 1);
  EXPECT_FALSE(ListWindow());
  EXPECT_TRUE(status.empty());
}

}  // namespace
