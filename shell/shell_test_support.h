// For the frame's tests: the program on a headless terminal in a fresh
// program directory (also the current directory, where the resource files
// and the desktop file live), run by a script of steps from its idle time.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/store_hooks.h"
#include "companies/company_store.h"
#include "platform/dos/program_info.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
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

class TestApp : public TTradeTaxApp {
 public:
  using Step = std::function<void()>;

  TestApp(term::HeadlessTerminal& t, std::string programDir)
      : TTradeTaxApp(t), term(t), programDir_(std::move(programDir)) {}

  TestApp& Then(Step s) {
    steps_.push_back(std::move(s));
    return *this;
  }
  void Key(uint16_t keyCode) { term.FeedKey(keyCode); }
  std::string Row(int y) const { return term.RowText(y); }
  std::string Screen() const {
    std::string s;
    for (int y = 0; y < term.Rows(); ++y) s += term.RowText(y) + "\n";
    return s;
  }

  void Idle() override {
    TTradeTaxApp::Idle();
    Flush();
    if (term.InputPending()) return;
    if (!steps_.empty()) {
      Step s = std::move(steps_.front());
      steps_.pop_front();
      s();
      return;
    }
    if (++stuck_ == 50) ADD_FAILURE() << "script ended before the program quit";
    if (stuck_ > 50) {
      Key(0x011B);
      Key(0x6B00);
    }
    if (stuck_ > 2000) std::abort();
  }

  // Commands as they reached the program, before it handled them.
  std::vector<uint16_t> commands;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    TTradeTaxApp::HandleEvent(event);
  }

  term::HeadlessTerminal& term;

 protected:
  std::string FindProgramDir() override { return programDir_; }

 private:
  std::string programDir_;
  std::deque<Step> steps_;
  int stuck_ = 0;
};

// A fresh program directory holding the built resource files, made the
// current directory for the time of the test.
class ProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::copy_file(BuiltResource("HINT.RES"), dir_.Path("HINT.RES"));
    std::filesystem::copy_file(BuiltResource("TARVOPG.RES"), dir_.Path("TARVOPG.RES"));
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
