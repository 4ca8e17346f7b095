// For the frame's tests: the program on a headless terminal in a fresh
// program directory (also the current directory, where the resource files
// and the desktop file live), run by a script of steps from its idle time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "platform/dos/program_info.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/scripted_app.h"
#include "shell/trade_tax_app.h"

namespace shell_test {

// The resource files the build made: in res/ of the build directory, the
// parent of this test program's directory.
inline std::string BuiltResource(const std::string& name) {
  if (const char* dir = std::getenv("TARVO_BINARY_DIR")) return std::string(dir) + "/res/" + name;
  return (std::filesystem::path(dos::ProgramDir()).parent_path().parent_path() / "res" / name)
      .string();
}

inline uint32_t testFreeMemory = 123456;
inline uint32_t TestFreeMemory() { return testFreeMemory; }

// The trade-tax program run by a script; a script that stops early is unwound
// with Esc and Alt+F4.
class TestApp : public Scripted<TTradeTaxApp> {
 public:
  TestApp(term::HeadlessTerminal& t, std::string programDir)
      : Scripted(t), programDir_(std::move(programDir)) {
    unwindQuitKey = kbAltF4;
  }

  // The text of the screen rather than the framework's screen buffer.
  std::string Screen() const { return ScreenText(); }

  // Commands as they reached the program, before it handled them.
  std::vector<uint16_t> commands;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    TTradeTaxApp::HandleEvent(event);
  }

 protected:
  std::string FindProgramDir() override { return programDir_; }

 private:
  std::string programDir_;
};

// A fresh program directory holding the built resource files, made the
// current directory for the time of the test.
class ProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::copy_file(BuiltResource("HINT.RES"), dir_.Path("HINT.RES"));
    std::filesystem::copy_file(BuiltResource("TARVOPG.RES"), dir_.Path("TARVOPG.RES"));
    // An empty driver file: without one the start-up stops at its message.
    std::ofstream(dir_.Path("TARVODR.DRV"));
    std::filesystem::current_path(dir_.Dir());
    CurrentCompany.clear();
    CurrentMaster = TCompanyMasterRec();
    static const TCommandSet initial = TView::curCommandSet;
    TView::curCommandSet = initial;
    TView::commandSetChanged = false;
    TProgram::freeMemory = TestFreeMemory;
    testFreeMemory = 123456;
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  std::string Dir() const { return dir_.Dir(); }
  std::string Path(const std::string& name) const { return dir_.Path(name); }

  dos::TempDirForTest dir_;
  term::HeadlessTerminal terminal_{80, 25, true};

 private:
  std::filesystem::path old_;
};

}  // namespace shell_test
