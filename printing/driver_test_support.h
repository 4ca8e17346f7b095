// For the tests of the driver dialogs: a program directory with a driver
// file of given definitions, and a headless application to run dialogs in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/store_hooks.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scripted_app.h"
#include "printing/driver_file.h"

namespace driver_test {

struct Definition {
  std::string name;
  std::string nlqOn;
  std::vector<std::string> fonts;  // names of slots 1, 2 ...
};

class DriverDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    DriverFile.reset();
    DriverNames = {};
    app.Init();
  }
  void TearDown() override {
    CloseDriverFile();
    store_hooks::ProgramDir.clear();
  }

  // A new driver file holding the definitions, open as at start.
  void MakeDriverFile(std::initializer_list<Definition> defs) {
    ASSERT_TRUE(CreateDriverFile());
    for (const Definition& d : defs) {
      TPrinterDriver driver;
      driver.Rec.SetSequence(dsNlqOn, d.nlqOn);
      int slot = 1;
      for (const std::string& f : d.fonts) driver.Rec.SetFontName(slot++, f);
      PutDriver(driver, DriverKey(d.name));
    }
    RefreshDriverNames();
    DriverFileChanged = false;
  }
  // Runs fn from the program's idle time, then the steps.
  void Run(std::function<void()> fn, const std::vector<std::function<void()>>& steps) {
    app.Then([&, fn] {
      fn();
      app.Quit();
    });
    for (const auto& s : steps) app.Then(s);
    app.Run();
  }
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
      if (app.Row(y).find(text) != std::string::npos) return true;
    return false;
  }
  void Type(const std::string& s) {
    for (char c : s) app.Key(static_cast<uint8_t>(c));
  }
  static bool Enabled(uint16_t c) { return TView::CommandEnabled(c); }
  // The names the list box of the dialog in front shows.
  static std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    auto* dialog = dynamic_cast<TGroup*>(TProgram::deskTop->current);
    if (!dialog) return names;
    auto* list = dynamic_cast<TListBox*>(
        dialog->FirstThat([](TView* v) { return dynamic_cast<TListBox*>(v) != nullptr; }));
    if (!list || !list->List()) return names;
    for (int i = 0; i < list->List()->Count(); ++i) names.push_back(list->List()->GetText(i));
    return names;
  }
  static std::vector<std::string> Names(std::initializer_list<std::string> n) { return n; }

  dos::TempDirForTest dir;
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
};

}  // namespace driver_test
