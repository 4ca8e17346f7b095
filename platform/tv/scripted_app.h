// For tests: an application on a headless terminal whose idle time runs a
// script of steps. Each step sees the screen as last sent and may feed more
// input; Quit() ends the run. A script that stops without quitting is
// reported and unwound with Esc and the program's quit key (Alt+X for
// ScriptedApp) instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

// The script runner over any application class, so that a program built on
// TApplication is tested through its own HandleEvent and Idle. The unwinding
// ends with unwindQuitKey, the key that quits that program.
template <class App>
class Scripted : public App {
 public:
  using Step = std::function<void()>;

  template <class... Args>
  explicit Scripted(term::HeadlessTerminal& t, Args&&... args)
      : App(t, std::forward<Args>(args)...), term(t) {}

  Scripted& Then(Step s) {
    steps_.push_back(std::move(s));
    return *this;
  }
  void Quit() { this->PutEvent(TEvent::Command(cmQuit)); }
  void Key(uint16_t keyCode, uint8_t shift = 0) { term.FeedKey(keyCode, shift); }
  void Click(int x, int y) {
    term.FeedMouse(term::InputKind::MouseDown, x, y, 1);
    term.FeedMouse(term::InputKind::MouseUp, x, y, 0);
  }
  void Drag(int x0, int y0, int x1, int y1) {
    term.FeedMouse(term::InputKind::MouseDown, x0, y0, 1);
    term.FeedMouse(term::InputKind::MouseMove, x1, y1, 1);
    term.FeedMouse(term::InputKind::MouseUp, x1, y1, 0);
  }
  std::string Row(int y) const { return term.RowText(y); }
  uint8_t Attr(int x, int y) const { return term.AttrAt(x, y); }
  // All rows, each ending with a line feed.
  std::string ScreenText() const {
    std::string s;
    for (int y = 0; y < term.Rows(); ++y) s += term.RowText(y) + "\n";
    return s;
  }

  void Idle() override {
    App::Idle();
    this->Flush();
    if (term.InputPending()) return;
    if (!steps_.empty()) {
      Step s = std::move(steps_.front());
      steps_.pop_front();
      s();
      return;
    }
    if (++stuck_ == 50) ADD_FAILURE() << "script ended before the program quit";
    if (stuck_ > 50) {
      Key(kbEsc);
      Key(unwindQuitKey);
    }
    if (stuck_ > 2000) std::abort();
  }

  term::HeadlessTerminal& term;
  uint16_t unwindQuitKey = kbAltX;

 private:
  std::deque<Step> steps_;
  int stuck_ = 0;
};

class ScriptedApp : public Scripted<TApplication> {
 public:
  explicit ScriptedApp(term::HeadlessTerminal& t) : Scripted(t) {
    // The command set is shared by all views: start each test afresh.
    static const TCommandSet initial = TView::curCommandSet;
    TView::curCommandSet = initial;
    TView::commandSetChanged = false;
  }

  // Commands that reached the application unhandled, in order.
  std::vector<uint16_t> commands;
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    }
  }
};
