// The root of the view tree: owns the screen, the event queue and the idle
// loop, and holds the desktop, the menu bar and the status line.
//
// Two-step construction, so that the Init* functions of a derived class
// are the ones called:
//   TMyApp app(terminal);
//   app.Init();
//   app.Run();
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/term/screen_buffer.h"
#include "platform/term/terminal.h"
#include "platform/tv/group.h"

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
 public:
  explicit TProgram(term::Terminal& terminal);
  ~TProgram() override;

  // Screen, desktop, status line, menu bar, in this order.
  virtual void Init();
  virtual void InitScreen();
  virtual std::unique_ptr<TDeskTop> InitDeskTop(TRect r);
  virtual std::unique_ptr<TStatusLine> InitStatusLine(TRect r);
  virtual std::unique_ptr<TMenuBar> InitMenuBar(TRect r);

  virtual void Run();
  virtual void Idle();
  // The next event: queued ones first, then input, then a due timer of
  // SetTimer. The idle work runs whenever no input is waiting; then the
  // wait blocks until input, a signal or a due timer (those of SetTimer, a
  // held mouse button, the decision whether Esc stands alone), or does not
  // wait at all while idle work is requested (see below). Returns
  // evNothing when a wait ended without input.
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  bool EventAvail() override;
  void HandleEvent(TEvent& event) override;
  void EventError(TEvent& event) override;
  const TPalette& GetPalette() const override;
  term::ScreenBuffer* RootScreen() override { return &screen_; }

  // Runs the dialog modally on the desktop with data as its record (copied
  // in before, and out after unless cancelled); the dialog is deleted.
  uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, void* data);
  // Inserts the window into the desktop if ValidView accepts it.
  TWindow* InsertWindow(std::unique_ptr<TWindow> window);
  // The view, or nullptr (having deleted it) when memory is low or the view
  // is not valid.
  template <class T>
  std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
    if (!p) return nullptr;
    if (LowMemory()) {
      p.reset();
      OutOfMemory();
      return nullptr;
    }
    if (!p->Valid(cmValid)) return nullptr;
    return p;
  }
  virtual void OutOfMemory() {}
  static bool LowMemory();

  // A timer: after timeoutMs, and then every periodMs (0: once), GetEvent
  // gives the broadcast cmTimerExpired with the id as its infoPtr, and the
  // idle work runs again after it. Without timers the idle wait has no
  // time limit: a view that wants to follow something that sends no input
  // (a printer's state) sets one while it is shown and kills it after.
  using TimerId = uint32_t;  // 0 is no timer
  TimerId SetTimer(int timeoutMs, int periodMs = 0);
  void KillTimer(TimerId id);
  // Milliseconds until the next timer is due, 0 when one is; -1 for none.
  int MsToNextTimer() const;
  static bool IsTimerEvent(const TEvent& event, TimerId id) {
    return id != 0 && event.what == evBroadcast && event.message.command == cmTimerExpired &&
           event.message.infoPtr == reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  }

  void SetScreenMode(uint16_t mode);
  // Whether idle work runs without waiting for input (while printing);
  // input is still read between the rounds.
  static void RequestIdleWithoutWaiting(bool on) { idleWithoutWaiting = on; }
  // Whether an event or input waits: idle work that runs in bursts ends its
  // burst for it, so that a key is answered at once.
  static bool InputPending();
  // Sleeps up to ms, less when input arrives before.
  static void NapUnlessInput(int ms);

  // Sends the screen and the cursor to the terminal.
  void Flush();
  term::Terminal& Terminal() { return terminal_; }
  const term::ScreenBuffer& Screen() const { return screen_; }

  static TProgram* application;
  static TDeskTop* deskTop;
  static TMenuBar* menuBar;
  static TStatusLine* statusLine;
  static int appPalette;
  static uint16_t screenMode;
  static bool idleWithoutWaiting;
  // Free memory in bytes; the platform layer installs the real figure.
  static uint32_t (*freeMemory)();
  // Below this much free memory new views are refused.
  static constexpr uint32_t kLowMemorySize = 4096;

  // The mouse repeat times.
  static constexpr int kMouseRepeatDelayMs = 400;
  static constexpr int kMouseRepeatMs = 50;

 private:
  bool Translate(const term::InputEvent& in, TEvent& event);
  // Gives the menu bar, the status line and the desktop the screen's width.
  void SpanScreenWidth();
  void PlaceCursor();
  // The broadcast of the first timer that is due, rescheduled or removed.
  bool TakeDueTimer(TEvent& event);

  struct Timer {
    TimerId id;
    std::chrono::steady_clock::time_point due;
    int periodMs;
  };
  std::vector<Timer> timers_;
  TimerId lastTimerId_ = 0;

  term::Terminal& terminal_;
  term::ScreenBuffer screen_;
  std::deque<TEvent> pending_;
  TPoint mouseWhere_;
  uint8_t mouseButtons_ = 0;
  std::chrono::steady_clock::time_point mouseAutoDue_;
};

class TApplication : public TProgram {
 public:
  explicit TApplication(term::Terminal& terminal) : TProgram(terminal) {}
};
