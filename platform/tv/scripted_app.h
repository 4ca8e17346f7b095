// For tests: an application on a headless terminal whose idle time runs a
// script of steps. Each step sees the screen as last sent and may feed more
// input; Quit() ends the run. A script that stops without quitting is
// reported and unwound with Esc and Alt+X instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/program.h"
#include "platform/tv/status_line.h"

class ScriptedApp : public TApplication {
 public:
  using Step = std::function<void()>;

  explicit ScriptedApp(term::HeadlessTerminal& t) : TApplication(t), term(t) {
    // The command set is shared by all views: start each test afresh.
    static const TCommandSet initial = TView::curCommandSet;
    TView::curCommandSet = initial;
    TView::commandSetChanged = false;
  }

  ScriptedApp& Then(Step s) {
    steps_.push_back(std::move(s));
    return *this;
  }
  void Quit() { PutEvent(TEvent::Command(cmQuit)); }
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

  void Idle() override {
    TApplication::Idle();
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
      Key(kbEsc);
      Key(kbAltX);
    }
    if (stuck_ > 2000) std::abort();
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

  term::HeadlessTerminal& term;

 private:
  std::deque<Step> steps_;
  int stuck_ = 0;
};
