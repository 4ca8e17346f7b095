/*
 * Draws the arrow button and turns a click or Down into a call of OpenDetail. The linked view is
 * focused first, and the detail opens only if it accepts the focus.
 */
#include "common/detail_button.h"

namespace {
// The colours the framework gives a history button.
const TPalette cpDetailButton = TPaletteOf("\x16\x17");
}  // namespace

TDetailButton::TDetailButton(const TRect& bounds, TView* aLink) : TView(bounds), link(aLink) {
  // Lets the button see keys the focused view left unhandled.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

void TDetailButton::Draw() {
  TDrawBuffer b;
  // The low byte, entry 2, colours the half blocks; the high byte, entry 1, colours the arrow
  // between the tildes.
  const uint16_t colors = GetColor(0x0102);
  b.MoveChar(0, ' ', static_cast<uint8_t>(colors), size.x);
  b.MoveCStr(0, "\xDE~\x19~\xDD", colors);
  WriteLine(0, 0, size.x, size.y, b);
}

const TPalette& TDetailButton::GetPalette() const { return cpDetailButton; }

void TDetailButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const bool clicked = event.what == evMouseDown;
  const bool downKey = event.what == evKeyDown && CtrlToArrow(event.keyDown.keyCode) == kbDown &&
                       link && (link->state & sfFocused);
  if (!clicked && !downKey) return;
  if (link && link->Focus()) OpenDetail();
  ClearEvent(event);
}
