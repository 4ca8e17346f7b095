/*
 * Draws a button and turns mouse, key and broadcast events into its command. HandleEvent decides
 * when the button is hit and calls Press, which broadcasts the command to the owner or posts it as
 * an event. The default role moves by broadcast: SetState calls MakeDefault on a focus change, and
 * the button with bfDefault hears the message and updates its amDefault. DrawState picks the look
 * from state, amDefault and whether the button is held down.
 */
#include "platform/tv/button.h"

#include "platform/tv/group.h"
#include "platform/tv/hot_key.h"
#include "platform/tv/stream.h"

namespace {
// Shadow pieces right of and below the bar: lower half, full, upper half.
constexpr char kShadows[] = "\xDC\xDB\xDF";
// Markers that show the focused button where there is no colour.
constexpr char kMarkers[] = "[]";
const TPalette cpButton = TPaletteOf("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
}  // namespace

TButton::TButton(const TRect& bounds, std::string aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds),
      title(std::move(aTitle)),
      command(aCommand),
      flags(aFlags),
      amDefault((aFlags & bfDefault) != 0) {
  // Pre- and post-processing let the button see hot keys while another view has the focus.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

TButton::TButton(TStream& s)
    : TView(s), title(s.ReadStr()), command(s.ReadU16()), flags(s.ReadU8()), amDefault(s.ReadU8() != 0) {
  if (CommandEnabled(command))
    state &= ~sfDisabled;
  else
    state |= sfDisabled;
}

void TButton::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(title);
  s.WriteU16(command);
  s.WriteU8(flags);
  // Saved apart from flags, because a focused button without bfDefault can hold the role for a
  // while.
  s.WriteU8(amDefault ? 1 : 0);
}

const TPalette& TButton::GetPalette() const {
  return cpButton;
}

void TButton::Draw() {
  DrawState(false);
}

void TButton::DrawState(bool down) {
  // The low byte of a colour pair is the title's palette entry, the high byte the shortcut
  // letter's. Disabled wins over selected, and selected over default; the last two show only while
  // sfActive is set.
  uint16_t cButton;
  if (state & sfDisabled) {
    cButton = GetColor(0x0404);
  } else {
    cButton = GetColor(0x0501);
    if (state & sfActive) {
      if (state & sfSelected)
        cButton = GetColor(0x0703);
      else if (amDefault)
        cButton = GetColor(0x0602);
    }
  }
  auto cShadow = static_cast<uint8_t>(GetColor(8));
  int s = size.x - 1;
  int titleRow = size.y / 2 - 1;
  char below = ' ';
  TDrawBuffer b;
  for (int y = 0; y <= size.y - 2; ++y) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(cButton), size.x);
    b.PutAttribute(0, cShadow);
    int indent;
    // Pressed, the bar moves one column right: it covers columns 2 to s instead of 1 to s - 1,
    // over the place of the right shadow.
    if (down) {
      b.PutAttribute(1, cShadow);
      indent = 2;
    } else {
      b.PutAttribute(s, cShadow);
      if (!ShowMarkers) {
        b.PutChar(s, y == 0 ? kShadows[0] : kShadows[1]);
        below = kShadows[2];
      }
      indent = 1;
    }
    if (y == titleRow && !title.empty()) {
      int l = 1;
      // Centres the title: with size.x 10 and a title of length 2, s is 9 and l is 3, so the text
      // starts at column 4, or at 5 when pressed.
      if (!(flags & bfLeftJust)) l = std::max(1, (s - CStrLen(title) - 1) / 2);
      b.MoveCStr(indent + l, title, cButton);
      if (ShowMarkers && !down) {
        char mark = (state & sfSelected) ? kMarkers[0] : amDefault ? '\x10' : ' ';
        b.PutChar(1, mark);
        b.PutChar(s - 1, (state & sfSelected) ? kMarkers[1] : amDefault ? '\x11' : ' ');
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
  b.MoveChar(0, ' ', cShadow, 2);
  b.MoveChar(2, below, cShadow, s - 1);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
  TRect clickRect = GetExtent();
  // Column 0, the last column and the bottom row are not part of the raised bar, so a click there
  // is dropped.
  ++clickRect.a.x;
  --clickRect.b.x;
  --clickRect.b.y;

  if (event.what == evMouseDown) {
    TPoint mouse = MakeLocal(event.mouse.where);
    if (!clickRect.Contains(mouse)) ClearEvent(event);
  }
  if (flags & bfGrabFocus) TView::HandleEvent(event);

  switch (event.what) {
    case evMouseDown:
      if (!(state & sfDisabled)) {
        // While the mouse is tracked the last column counts too, since the pressed bar covers it.
        ++clickRect.b.x;
        bool down = false;
        do {
          TPoint mouse = MakeLocal(event.mouse.where);
          // Redraws only when the mouse crosses the edge; down ends up telling whether the button
          // was released inside.
          if (down != clickRect.Contains(mouse)) {
            down = !down;
            DrawState(down);
          }
        } while (MouseEvent(event, evMouseMove));
        if (down) {
          Press();
          DrawState(false);
        }
      }
      ClearEvent(event);
      break;
    case evKeyDown: {
      bool plain = owner && owner->phase == phaseType::phPostProcess;
      if (IsHotKey(event, HotKey(title), plain) ||
          ((state & sfFocused) && event.keyDown.charCode == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          // A disabled button stays inert; its command must not slip out.
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the button built as default answers. A focused button without the flag ignores
          // its own broadcast and sets amDefault itself in MakeDefault.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          // Equal values mean the state is out of step, such as disabled while the command is
          // enabled; otherwise no redraw is needed.
          if (((state & sfDisabled) != 0) == CommandEnabled(command)) {
            SetState(sfDisabled, !CommandEnabled(command));
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::MakeDefault(bool enable) {
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::Press() {
  // Sent before the command, so that histories can record their input before the command is acted
  // on.
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast)
    Message(owner, evBroadcast, command, this);
  else
    PutEvent(TEvent::Command(command, this));
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}
