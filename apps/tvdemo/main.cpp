// A small program on the framework: windows with text to move, resize,
// zoom and close, a menu bar and a status line. Quit with Alt+X.
#include <cstdio>
#include <memory>
#include <string>

#include "apps/tvdemo/controls_dialog.h"
#include "platform/term/terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/status_line.h"
#include "platform/tv/window.h"

namespace {

// Must differ from cmControlsDialog, which is 201, since HandleEvent tells the two apart by number
// alone.
constexpr uint16_t cmNewWindow = 200;
// Each number ties a menu item to its text in THintLine::Hint; a new one needs a case there to
// show a hint.
constexpr uint16_t hcFile = 100, hcNewWindow = 101, hcCloseItem = 102, hcExit = 103,
                   hcWindowMenu = 110, hcZoomItem = 111, hcResizeItem = 112, hcNextItem = 113,
                   hcPrevItem = 114, hcTileItem = 115, hcCascadeItem = 116;

constexpr int kTextLines = 60;

class TTextScroller : public TScroller {
 public:
  TTextScroller(const TRect& r, TScrollBar* h, TScrollBar* v, int number)
      : TScroller(r, h, v), number_(number) {
    growMode = gfGrowHiX | gfGrowHiY;
    SetLimit(72, kTextLines);
  }
  void Draw() override {
    auto color = static_cast<uint8_t>(GetColor(1));
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer b;
      // Every row is blanked first, so that short lines and rows below the text leave nothing of
      // the previous picture.
      b.MoveChar(0, ' ', color, size.x);
      int line = delta.y + y;
      if (line < kTextLines) {
        std::string text = "Window " + std::to_string(number_) + ", line " +
                           std::to_string(line + 1) +
                           ": the quick brown fox jumps over the lazy dog.";
        // The test also guards substr, which throws when the start lies beyond the end of the
        // text.
        if (delta.x < static_cast<int>(text.size())) b.MoveStr(0, text.substr(delta.x), color);
      }
      WriteLine(0, y, size.x, 1, b);
    }
  }

 private:
  int number_;
};

class TDemoApp : public TApplication {
 public:
  using TApplication::TApplication;

  std::unique_ptr<TMenuBar> InitMenuBar(TRect r) override {
    // Cuts the rectangle down to its top row; InitStatusLine keeps the bottom row in the same way.
    r.b.y = r.a.y + 1;
    // Each call takes the rest of the menu as its last argument, so the list is built from the end
    // but reads here in screen order. The key code makes the shortcut work, while the text beside
    // it is only shown.
    auto file = NewMenu(
        NewItem("~N~ew window", "F3", kbF3, cmNewWindow, hcNewWindow,
        NewItem("~D~ialog of controls", "F4", kbF4, cmControlsDialog, hcNoContext,
        NewItem("~C~lose", "Alt+F3", kbAltF3, cmClose, hcCloseItem,
        NewLine(
        NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit))))));
    auto window = NewMenu(
        NewItem("~Z~oom", "F5", kbF5, cmZoom, hcZoomItem,
        NewItem("~S~ize/Move", "Ctrl+F5", kbCtrlF5, cmResize, hcResizeItem,
        NewItem("~N~ext", "F6", kbF6, cmNext, hcNextItem,
        NewItem("~P~revious", "Shift+F6", kbShiftF6, cmPrev, hcPrevItem,
        NewLine(
        NewItem("~T~ile", "", 0, cmTile, hcTileItem,
        NewItem("C~a~scade", "", 0, cmCascade, hcCascadeItem))))))));
    return std::make_unique<TMenuBar>(
        r, NewMenu(NewSubMenu("~F~ile", hcFile, std::move(file),
                   NewSubMenu("~W~indow", hcWindowMenu, std::move(window)))));
  }

  class THintLine : public TStatusLine {
   public:
    using TStatusLine::TStatusLine;
    // The menu item for the dialog of controls has hcNoContext and so falls to the empty default.
    std::string Hint(uint16_t ctx) override {
      switch (ctx) {
        case hcFile: return "Windows and the end of the program";
        case hcNewWindow: return "Opens a window with some text";
        case hcCloseItem: return "Closes the active window";
        case hcExit: return "Ends the demo";
        case hcWindowMenu: return "Arranging windows";
        case hcZoomItem: return "Full size and back";
        case hcResizeItem: return "Arrows move, Shift+arrows resize, Enter ends";
        case hcNextItem: return "Brings the next window to the front";
        case hcPrevItem: return "Sends the active window to the back";
        case hcTileItem: return "Windows side by side";
        case hcCascadeItem: return "Windows overlapping, all titles in view";
        default: return "";
      }
    }
  };

  std::unique_ptr<TStatusLine> InitStatusLine(TRect r) override {
    r.a.y = r.b.y - 1;
    // The entries with empty text take no room on the line but still turn their keys into
    // commands.
    auto keys = NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                NewStatusKey("~F3~ New", kbF3, cmNewWindow,
                NewStatusKey("~Alt+F3~ Close", kbAltF3, cmClose,
                NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                NewStatusKey("", kbF5, cmZoom,
                NewStatusKey("", kbCtrlF5, cmResize,
                NewStatusKey("", kbF6, cmNext,
                NewStatusKey("", kbShiftF6, cmPrev))))))));
    // One definition spans the whole range of help contexts, so the same keys apply everywhere.
    return std::make_unique<THintLine>(r, NewStatusDef(0, 0xFFFF, std::move(keys)));
  }

  void Idle() override {
    TApplication::Idle();
    // TERM and HUP end the demo as Alt+X does.
    if (term::TakePendingTerminationSignal() != 0) PutEvent(TEvent::Command(cmQuit));
  }

  void HandleEvent(TEvent& event) override {
    // The framework's own commands are handled first; what is still a command afterwards may be
    // one of the demo's.
    TApplication::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmNewWindow) {
      NewWindow();
      ClearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmControlsDialog) {
      // Cleared before the call, because the dialog runs its own event loop and returns only when
      // it is closed.
      ClearEvent(event);
      RunControlsDialog();
    }
  }

 private:
  void NewWindow() {
    int n = ++windows_;
    // Windows step three columns right and one row down, and start over after eight: window 1 is
    // at (2, 1), window 8 at (23, 8) and window 9 at (2, 1) again.
    int offset = (n - 1) % 8;
    TRect r(2 + 3 * offset, 1 + offset, 52 + 3 * offset, 13 + offset);
    // Only 1 to 9 can be window numbers, as they are chosen with Alt and a digit. Later windows go
    // without, though their titles still count on.
    auto w = std::make_unique<TWindow>(r, "Text " + std::to_string(n), n <= 9 ? n : wnNoNumber);
    // Without this option the Tile and Cascade commands would pass the window over.
    w->options |= ofTileable;
    // The window owns both bars; the scroller gets only pointers, so the bars must exist before
    // it.
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inner = w->GetExtent();
    // Leaves the frame free: the extent of 50 by 12 becomes an interior of 48 by 10.
    inner.Grow(-1, -1);
    w->Insert(std::make_unique<TTextScroller>(inner, h, v, n));
    InsertWindow(std::move(w));
  }

  // Counts windows opened and is not lowered when one closes, so numbers are not used twice.
  int windows_ = 0;
};

}  // namespace

int main() {
  std::unique_ptr<term::Terminal> terminal = term::OpenTerminal();
  if (!terminal) {
    std::fprintf(stderr, "tvdemo: standard input and output must be a terminal\n");
    return 1;
  }
  {
    // The block destroys the app before the terminal it draws on.
    TDemoApp app(*terminal);
    app.Init();
    // Queued before Run, so the first window opens through HandleEvent just as one opened with F3
    // does.
    app.PutEvent(TEvent::Command(cmNewWindow));
    app.Run();
  }
  return 0;
}
