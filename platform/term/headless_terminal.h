// A terminal without a terminal: tests feed input events and read the screen
// that the framework last sent.
#pragma once

#include <deque>
#include <string>

#include "platform/term/terminal.h"

namespace term {

// Stands in for a real screen and keyboard by keeping both in memory. Input goes through a
// first-in, first-out queue that the Feed methods fill and Poll empties; output stays in fields
// that Update, SetCursor, Bell and Suspend write and the getters read back.
class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal(int columns = 80, int rows = 25, bool colour = true)
      : columns_(columns), rows_(rows), colour_(colour), shown_(columns, rows) {}

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  bool HasColour() const override { return colour_; }
  // Replaces the kept picture whole; until the first call after a resize, Shown() still has the
  // old one. Each call counts, even with an unchanged screen.
  void Update(const ScreenBuffer& screen) override {
    shown_ = screen;
    ++updates_;
  }
  void SetCursor(int x, int y, bool visible, bool block) override {
    cursorX_ = x;
    cursorY_ = y;
    cursorVisible_ = visible;
    cursorBlock_ = block;
  }
  // Never waits, whatever the timeout: an empty queue returns false at once and leaves event as it
  // was.
  bool Poll(InputEvent& event, int /*timeoutMs*/) override {
    if (input_.empty()) return false;
    event = input_.front();
    input_.pop_front();
    // The size changes here, not in FeedResize: with 80 columns and a resize to 100 queued behind
    // a key, Columns() stays 80 while that key is handled.
    if (event.kind == InputKind::Resize) {
      columns_ = event.x;
      rows_ = event.y;
    }
    return true;
  }
  bool InputPending() override { return !input_.empty(); }
  void Bell() override { ++bells_; }
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }

  // Test side.
  void Feed(const InputEvent& e) { input_.push_back(e); }
  // Takes the code as KeyDecoder would deliver it, scan code in the high byte: 0x1C0D is Enter.
  void FeedKey(uint16_t keyCode, uint8_t shift = 0) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.keyCode = keyCode;
    e.shiftState = shift;
    Feed(e);
  }
  // Cells count from 0; doubleClick keeps its default, so a double click goes through Feed.
  void FeedMouse(InputKind kind, int x, int y, uint8_t buttons) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    Feed(e);
  }
  // The new size arrives with the event, as SIGWINCH would bring it.
  void FeedResize(int columns, int rows) {
    InputEvent e;
    e.kind = InputKind::Resize;
    e.x = columns;
    e.y = rows;
    Feed(e);
  }

  const ScreenBuffer& Shown() const { return shown_; }
  std::string RowText(int y) const { return shown_.RowText(y); }
  uint8_t AttrAt(int x, int y) const { return shown_.At(x, y).attr; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  bool CursorVisible() const { return cursorVisible_; }
  int Updates() const { return updates_; }
  int Bells() const { return bells_; }
  bool Suspended() const { return suspended_; }

 private:
  int columns_, rows_;
  bool colour_;
  ScreenBuffer shown_;
  std::deque<InputEvent> input_;
  int cursorX_ = 0, cursorY_ = 0;
  bool cursorVisible_ = false, cursorBlock_ = false;
  int updates_ = 0, bells_ = 0;
  bool suspended_ = false;
};

}  // namespace term
