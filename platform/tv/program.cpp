/*
 * Turns terminal input, timers and idle work into a single stream of events and draws the view
 * tree onto one screen buffer. Init sizes the screen and inserts the desktop, status line and menu
 * bar; Run then loops, fetching through GetEvent and dispatching through HandleEvent, with
 * EventError giving the status line a chance at what a modal view left over. Queued events go
 * ahead of terminal input, and timers come after both. The static pointers to the program and its
 * three views are shared state, set by the constructor and Init and cleared by the destructor.
 */
#include "platform/tv/program.h"

#include <algorithm>
#include <thread>

#include "platform/tv/app_palettes.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

namespace {
// Stands in until another function is installed in freeMemory; its figure is far above
// kLowMemorySize, so LowMemory stays false.
uint32_t PlentyOfMemory() { return 0x7FFFFFFF; }

// The timer due first.
template <class Timers>
auto Earliest(Timers& timers) {
  return std::min_element(timers.begin(), timers.end(),
                          [](const auto& a, const auto& b) { return a.due < b.due; });
}
}  // namespace

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
int TProgram::appPalette = apColor;
uint16_t TProgram::screenMode = smCO80;
bool TProgram::idleWithoutWaiting = false;
uint32_t (*TProgram::freeMemory)() = PlentyOfMemory;

TProgram::TProgram(term::Terminal& terminal) : terminal_(terminal) {
  application = this;
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  screenMode = terminal.HasColour() ? smCO80 : smMono;
}

TProgram::~TProgram() {
  DestroySubviews();
  CollectDestroyedViews();
  // If another program has been constructed since, the statics are its own and must be left alone.
  if (application == this) {
    application = nullptr;
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
    theTopView = nullptr;
  }
}

void TProgram::Init() {
  InitScreen();
  SetBounds(TRect(0, 0, screen_.Width(), screen_.Height()));
  clip = GetExtent();
  // Passed by value to each Init function, so each one cuts its part from the full extent and none
  // sees what another took.
  TRect r = GetExtent();
  if (auto d = InitDeskTop(r)) deskTop = Insert(std::move(d));
  if (auto s = InitStatusLine(r)) statusLine = Insert(std::move(s));
  if (auto m = InitMenuBar(r)) menuBar = Insert(std::move(m));
  SpanScreenWidth();
  Redraw();
}

void TProgram::InitScreen() {
  int rows = terminal_.Rows();
  // Caps the height but not the width: a terminal of 100 x 30 gives 100 x 25, or 100 x 30 with
  // smFont8x8. A lower terminal keeps its own row count.
  rows = std::min(rows, (screenMode & smFont8x8) ? 50 : 25);
  screen_.Resize(terminal_.Columns(), rows);
  if ((screenMode & 0xFF) != smMono) {
    ShadowSize = {(screenMode & smFont8x8) ? 1 : 2, 1};
    ShowMarkers = false;
    appPalette = (screenMode & 0xFF) == smBW80 ? apBlackWhite : apColor;
  } else {
    ShadowSize = {0, 0};
    ShowMarkers = true;
    appPalette = apMonochrome;
  }
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop(TRect r) {
  ++r.a.y;
  --r.b.y;
  return std::make_unique<TDeskTop>(r);
}

std::unique_ptr<TStatusLine> TProgram::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  auto keys = NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
               NewStatusKey("", kbF10, cmMenu,
               NewStatusKey("", kbAltF3, cmClose,
               NewStatusKey("", kbF5, cmZoom,
               NewStatusKey("", kbCtrlF5, cmResize,
               NewStatusKey("", kbF6, cmNext,
               NewStatusKey("", kbShiftF6, cmPrev)))))));
  return std::make_unique<TStatusLine>(r, NewStatusDef(0, 0xFFFF, std::move(keys)));
}

std::unique_ptr<TMenuBar> TProgram::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return std::make_unique<TMenuBar>(r, NewMenu(nullptr));
}

const TPalette& TProgram::GetPalette() const {
  switch (appPalette) {
    case apBlackWhite: return cpAppBlackWhite;
    case apMonochrome: return cpAppMonochrome;
    default: return cpAppColor;
  }
}

void TProgram::Run() {
  Execute();
  Flush();
}

// Several command changes between two idle rounds are announced by one broadcast, since only the
// flag is looked at here.
void TProgram::Idle() {
  if (statusLine) statusLine->Update();
  if (commandSetChanged) {
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    commandSetChanged = false;
  }
}

// Returns false when the input gives no event for the caller. A resize is such a case: it is
// carried out here in full and then reported as nothing.
bool TProgram::Translate(const term::InputEvent& in, TEvent& event) {
  event = TEvent();
  switch (in.kind) {
    case term::InputKind::Key:
      if (in.keyCode == 0) return false;
      event = TEvent::Key(in.keyCode, in.shiftState);
      return true;
    case term::InputKind::MouseDown:
    case term::InputKind::MouseUp:
    case term::InputKind::MouseMove: {
      event.what = in.kind == term::InputKind::MouseDown ? evMouseDown
                   : in.kind == term::InputKind::MouseUp ? evMouseUp
                                                         : evMouseMove;
      event.mouse.where = {in.x, in.y};
      event.mouse.buttons = in.buttons;
      event.mouse.doubleClick = in.doubleClick;
      // The first repeat comes after the longer delay; GetEvent sets the shorter interval from
      // then on.
      if (event.what == evMouseDown)
        mouseAutoDue_ = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(kMouseRepeatDelayMs);
      // Kept for the evMouseAuto events of GetEvent, which have no terminal input to take a
      // position from.
      mouseWhere_ = event.mouse.where;
      mouseButtons_ = in.buttons;
      return true;
    }
    case term::InputKind::WheelUp:
    case term::InputKind::WheelDown:
      event.what = evMouseWheel;
      event.mouse.where = {in.x, in.y};
      event.mouse.wheel = in.kind == term::InputKind::WheelUp ? mwUp : mwDown;
      return true;
    case term::InputKind::Resize:
      // Also after the program was stopped and continued: everything is
      // drawn anew, even at the same size.
      SetScreenMode(screenMode);
      return false;
    default:
      return false;
  }
}

// Looks for input without waiting first, so the idle work runs only when none is there. After Idle
// the queue is checked again, because idle work may have put an event there and the wait below
// could otherwise block with that event unseen. The second Flush shows what the idle work drew
// before the program goes to sleep.
void TProgram::GetEvent(TEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return;
  }
  Flush();
  term::InputEvent in;
  if (terminal_.Poll(in, 0)) {
    if (!Translate(in, event)) event.what = evNothing;
    return;
  }
  if (TakeDueTimer(event)) return;
  Idle();
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return;
  }
  Flush();
  // Nothing to do until something happens: no periodic wake-up.
  int wait = -1;
  if (idleWithoutWaiting) {
    wait = 0;
  } else if (mouseButtons_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    mouseAutoDue_ - std::chrono::steady_clock::now())
                    .count();
    // A repeat already overdue gives a negative rest, which Poll would take for an unlimited wait;
    // the clamp makes it 0.
    wait = static_cast<int>(std::clamp<long long>(left, 0, kMouseRepeatDelayMs));
  }
  // The shorter limit wins, with -1 standing for no limit: a wait of -1 and a timer in 250 ms give
  // 250, a wait of 50 and the same timer stay at 50.
  if (const int timer = MsToNextTimer(); timer >= 0 && (wait < 0 || timer < wait)) wait = timer;
  if (terminal_.Poll(in, wait)) {
    if (!Translate(in, event)) event.what = evNothing;
    return;
  }
  if (TakeDueTimer(event)) return;
  event = TEvent();
  if (mouseButtons_) {
    // The button is still held: repeat for scroll arrows and the like.
    event.what = evMouseAuto;
    event.mouse.where = mouseWhere_;
    event.mouse.buttons = mouseButtons_;
    mouseAutoDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMouseRepeatMs);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

TProgram::TimerId TProgram::SetTimer(int timeoutMs, int periodMs) {
  TimerId id = ++lastTimerId_;
  // Id 0 means no timer to callers and to IsTimerEvent, so it is never handed out.
  if (id == 0) id = ++lastTimerId_;  // after a wrap-around
  const auto due =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  timers_.push_back({id, due, std::max(periodMs, 0)});
  return id;
}

void TProgram::KillTimer(TimerId id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool TProgram::TakeDueTimer(TEvent& event) {
  const auto now = std::chrono::steady_clock::now();
  auto it = Earliest(timers_);
  // With no timers Earliest returns end(), so this test must come before it->due is read.
  if (it == timers_.end() || it->due > now) return false;
  event = TEvent();
  event.what = evBroadcast;
  event.message.command = cmTimerExpired;
  // The id itself travels in the pointer; it is compared by IsTimerEvent and must not be
  // dereferenced.
  event.message.infoPtr = reinterpret_cast<void*>(static_cast<uintptr_t>(it->id));
  if (it->periodMs > 0) {
    // From now, not from the missed time: a program held up (stopped, a
    // modal loop elsewhere) gets one event, not a burst.
    it->due = now + std::chrono::milliseconds(it->periodMs);
  } else {
    timers_.erase(it);
  }
  return true;
}

// Rounds up: with 0.4 ms left it returns 1. Rounding down would give 0, and GetEvent would spin
// without waiting until the timer was really due.
int TProgram::MsToNextTimer() const {
  if (timers_.empty()) return -1;
  const auto due = Earliest(timers_)->due;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT32_MAX));
}

bool TProgram::InputPending() {
  return application && (!application->pending_.empty() || application->terminal_.InputPending());
}

void TProgram::NapUnlessInput(int ms) {
  if (application && !application->pending_.empty()) return;
  if (application && application->terminal_.WaitForInput(ms)) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The event found is queued, not lost, and since the queue is empty at that point the order of
// input is kept. Input that gives no event is used up on the way.
bool TProgram::EventAvail() {
  if (!pending_.empty()) return true;
  term::InputEvent in;
  while (terminal_.Poll(in, 0)) {
    TEvent e;
    if (Translate(in, e)) {
      pending_.push_back(e);
      return true;
    }
  }
  return false;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    // Alt+3 gives '3', and the number 3 is sent in the pointer itself. The key is cleared only if
    // a view answered the broadcast; otherwise it goes on to the subviews as usual.
    char c = GetAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9') {
      if (Message(deskTop, evBroadcast, cmSelectWindowNum,
                  reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))))
        ClearEvent(event);
    }
  }
  // The subviews go first, so one that clears a command keeps it from the cases below.
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmQuit:
      EndModal(cmQuit);
      ClearEvent(event);
      break;
    case cmTile:
    case cmCascade:
      if (deskTop) {
        if (event.message.command == cmTile)
          deskTop->Tile(deskTop->GetExtent());
        else
          deskTop->Cascade(deskTop->GetExtent());
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

void TProgram::EventError(TEvent& event) {
  // A modal view did not want the key or click: the status line keys still
  // work, as they do on the desktop.
  if (statusLine && TopView() != this && (event.what & (evKeyDown | evMouseDown))) {
    if (event.what == evKeyDown || statusLine->ContainsMouse(event)) statusLine->HandleEvent(event);
  }
}

// A refused dialog or a missing desktop gives cmCancel with data untouched. The dialog stays owned
// here while the desktop runs it, so its data can still be read after ExecView, and it is deleted
// on return.
uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> dialog, void* data) {
  uint16_t c = cmCancel;
  dialog = ValidView(std::move(dialog));
  if (dialog && deskTop) {
    if (data) dialog->SetData(data);
    c = deskTop->ExecView(dialog.get());
    if (c != cmCancel && data) dialog->GetData(data);
  }
  return c;
}

// On success the desktop owns the window and the returned pointer is only a reference to it.
TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
  window = ValidView(std::move(window));
  if (!window || !deskTop) return nullptr;
  return deskTop->Insert(std::move(window));
}

bool TProgram::LowMemory() { return freeMemory() < kLowMemorySize; }

void TProgram::SetScreenMode(uint16_t mode) {
  screenMode = mode;
  // Must precede ChangeBounds, which takes its size from the resized buffer.
  InitScreen();
  ChangeBounds(TRect(0, 0, screen_.Width(), screen_.Height()));
  SpanScreenWidth();
  SetState(sfExposed, false);
  SetState(sfExposed, true);
  Redraw();
}

void TProgram::SpanScreenWidth() {
  // The grow modes carry only the change of size over: a view that was not
  // as wide as the screen before, or was squeezed against a screen too
  // small for it, would keep that fault through every later resize.
  for (TView* v : {static_cast<TView*>(menuBar), static_cast<TView*>(statusLine),
                   static_cast<TView*>(deskTop)}) {
    // The pointers are static, so a view may be null or belong to something other than this
    // program; its bounds would then not be measured against this size.
    if (!v || v->owner != this) continue;
    TRect r = v->GetBounds();
    if (r.a.x == 0 && r.b.x == size.x) continue;
    r.a.x = 0;
    r.b.x = size.x;
    v->Locate(r);
  }
}

// Follows the chain of current views for as long as they are focused; the last one reached decides
// the cursor. It is hidden if that view does not want it or the cell is not shown.
void TProgram::PlaceCursor() {
  TView* v = this;
  for (;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->current || !(g->current->state & sfFocused)) break;
    v = g->current;
  }
  if ((v->state & sfCursorVis) && v->CellShownAt(v->cursor.x, v->cursor.y)) {
    TPoint p = v->MakeGlobal(v->cursor);
    terminal_.SetCursor(p.x, p.y, true, (v->state & sfCursorIns) != 0);
  } else {
    terminal_.SetCursor(0, 0, false, false);
  }
}

void TProgram::Flush() {
  PlaceCursor();
  terminal_.Update(screen_);
}
