// The one interface between the framework and a terminal. The real backend
// drives a terminal through ncursesw; the headless backend serves tests.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/term/screen_buffer.h"

namespace term {

// Shift-state bits as the BIOS keyboard flags have them.
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShiftAny = 0x03;
inline constexpr uint8_t kCtrl = 0x04;
inline constexpr uint8_t kAlt = 0x08;

// Mouse button bits: 1 left, 2 right, 4 middle.
enum class InputKind : uint8_t { None, Key, MouseDown, MouseUp, MouseMove, WheelUp, WheelDown, Resize };

struct InputEvent {
  InputKind kind = InputKind::None;
  uint16_t keyCode = 0;    // framework key code: scan code high, character low (F3 = 0x3D00)
  uint8_t shiftState = 0;  // kShift*, kCtrl, kAlt
  uint8_t buttons = 0;     // mouse buttons held after this event
  bool doubleClick = false;
  int x = 0, y = 0;        // mouse position in cells
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual int Columns() const = 0;
  virtual int Rows() const = 0;
  virtual bool HasColour() const = 0;

  // Sends the cells that differ from what the terminal shows now, and then
  // the cursor as last set, in one write: a typed character costs the
  // character alone when the cursor ends up where writing it left it.
  virtual void Update(const ScreenBuffer& screen) = 0;
  // Cursor at (x, y); hidden when !visible; block shape for insert mode.
  // Takes effect with the next Update.
  virtual void SetCursor(int x, int y, bool visible, bool block) = 0;

  // Waits up to timeoutMs (-1: until something arrives) for one input event.
  // Returns false when the time ran out.
  virtual bool Poll(InputEvent& event, int timeoutMs) = 0;
  // Whether input waits to be read, without reading it: a cheap look for
  // work that runs in bursts and ends a burst early for a key.
  virtual bool InputPending() { return false; }
  // Waits up to timeoutMs for input without reading it; false when this
  // terminal cannot wait so (the caller then sleeps on its own).
  virtual bool WaitForInput(int /*timeoutMs*/) { return false; }

  virtual void Bell() = 0;

  // Restores the terminal to what it was before the program started (for
  // messages on the console at the end); Resume takes it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

// The ncursesw backend on the controlling terminal; nullptr when standard
// input or output is not a terminal.
//
// While it is open, the terminal is given back in a usable state whatever
// ends the program: the destructor, exit(), and the fatal signals INT, QUIT,
// ABRT, SEGV, BUS, FPE, ILL and PIPE (restored, then the signal's previous
// action runs). Ctrl+C and Ctrl+\ arrive as keys. Ctrl+Z restores the
// terminal and stops; after the continue the terminal is taken back and Poll
// delivers a Resize event with the current size, so that everything is drawn
// anew.
std::unique_ptr<Terminal> OpenTerminal();

// SIGTERM and SIGHUP do not end the program at once, so that it can save its
// data first: they make Poll return (false, as on a timeout), and this returns
// the signal's number, once; 0 when none arrived. When standard input reaches
// its end (the terminal went away without a signal), SIGHUP is reported too.
// A second TERM or HUP that arrives before the first was taken ends the
// program with the default action, after restoring the terminal, so that a
// program that does not ask can still be stopped.
int TakePendingTerminationSignal();

}  // namespace term
